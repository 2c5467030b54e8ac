// The shared library as the main program sees it: one visible symbol of our
// own, and its exceptions reach the caller.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "tests/calc/CalcRahmen.h"
#include "platform/KvError.h"
#include "common/TypeDefXH.h"

namespace {

const std::string Bibliothek = std::string(KV_PROGRAM_DIR) + "/libCalcuvar.so";

// Dynamic symbols the library defines (mangled names).
std::vector<std::string> DefinierteSymbole() {
    std::vector<std::string> namen;
    const std::string cmd = "nm -D --defined-only '" + Bibliothek + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    if (!pipe) return namen;
    char zeile[4096];
    while (std::fgets(zeile, sizeof zeile, pipe.get())) {
        std::string z(zeile);
        while (!z.empty() && (z.back() == '\n' || z.back() == '\r')) z.pop_back();
        // "<address> <type> <name>"
        const auto a = z.find(' ');
        const auto b = a == std::string::npos ? a : z.find(' ', a + 1);
        if (b != std::string::npos) namen.push_back(z.substr(b + 1));
    }
    return namen;
}

// Template code of the standard library that the compiler instantiated
// (including its vtables, type infos, guards and local statics), sanitizer
// hooks and the linker's own symbols.
bool VonDerLaufzeit(const std::string& n) {
    static const std::regex standard("^_Z(T[VIS]|GV)?Z?N?K?(St|9__gnu_cxx)");
    if (std::regex_search(n, standard)) return true;
    for (const char* p : {"__asan", "__ubsan", "__sanitizer", "_init", "_fini", "_edata", "_end", "__bss_start"})
        if (n.rfind(p, 0) == 0) return true;
    return false;
}

}  // namespace

TEST(Export, NurBemessungskonzeptKolvantiIstSichtbar) {
    const std::vector<std::string> namen = DefinierteSymbole();
    ASSERT_FALSE(namen.empty()) << "nm gave nothing for " << Bibliothek;
    int export_gefunden = 0;
    for (const std::string& n : namen) {
        if (n == "BemessungskonzeptKolvanti") ++export_gefunden;
        else EXPECT_TRUE(VonDerLaufzeit(n)) << "visible symbol of our own: " << n;
    }
    EXPECT_EQ(export_gefunden, 1);
}

TEST(Export, AufrufUeberDieBibliothek) {
    void* h = dlopen(Bibliothek.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << dlerror();
    using Fn = void (*)(t_Gesamtbefestigung&);
    auto f = reinterpret_cast<Fn>(dlsym(h, "BemessungskonzeptKolvanti"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(dlsym(h, "_ZN8calcuvar8SpeicherEv"), nullptr);

    t_Gesamtbefestigung G;
    G.Traeger.push_back(calctest::Traeger(2000.0, {calctest::Punkt(1000.0, 1000.0)}));
    f(G);
    EXPECT_DOUBLE_EQ(G.Traeger[0].Ergebnis.Querkraft.front().Y, 500.0);

    // The library's exception is caught by its type here.
    G.StatischesSystem = 6;
    try {
        f(G);
        ADD_FAILURE() << "exception expected";
    } catch (const EKolvanti& e) {
        EXPECT_STREQ(e.what(), "statisches System noch nicht hinterlegt");
    }
    dlclose(h);
}
