/*
 * Implements the lookup of interfaces by identifier, copying between structure objects, and the
 * rod record of the intermediate supports. QueryInterface compares the identifier with a fixed
 * list of interfaces and lets dynamic_cast decide whether the object has the one that matches.
 * Assign hands the work to the source's AssignTo, whose base version throws.
 */
#include "model/UInterfaces.h"

#include "platform/KvError.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

// The sizes are compared first because std::equal would otherwise read past the end of a shorter
// b.
bool SameIid(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

// The fold tries the types in order until one is found. The result points to the shared virtual
// base IInterface, so a caller needs dynamic_cast to reach the interface itself.
template <class... I>
IInterface* FindInterface(TNonRefcountInterfacedObject* object, std::string_view iid)
{
    IInterface* found = nullptr;
    ((found == nullptr && SameIid(iid, I::IID) ? (found = static_cast<IInterface*>(dynamic_cast<I*>(object)), 0) : 0),
     ...);
    return found;
}

std::string ClassName(const TNonRefcountInterfacedObject* object)
{
    if (!object)
        return "nil";
    const char* mangled = typeid(*object).name();
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

}  // namespace

void TNonRefcountInterfacedObject::Assign(const TNonRefcountInterfacedObject* Source)
{
    if (!Source)
        throw EKolvanti("Cannot assign a nil to a " + ClassName(this));
    Source->AssignTo(this);
}

void TNonRefcountInterfacedObject::AssignTo(TNonRefcountInterfacedObject* Dest) const
{
    throw EKolvanti("Cannot assign a " + ClassName(this) + " to a " + ClassName(Dest));
}

// An interface missing from this list is answered with E_NOINTERFACE even if the object implements
// it, so new ones must be added here.
std::int32_t TNonRefcountInterfacedObject::QueryInterface(std::string_view iid, IInterface** obj)
{
    IInterface* found = FindInterface<IInterface, IBefSchiene, IBefWinkel, IBefKlaue, IBefGewindestab, IBefAnkermutter,
                                      IBefAnker, IBefestigung1, IBefestigung2, IBefestigungselement, IRahmen,
                                      EditLaenge, IBearbeiten, IZiehen, IBemassung, IZwischenauflager, IDuplikat,
                                      IPositionierung>(this, iid);
    if (obj)
        *obj = found;
    return found ? S_OK : E_NOINTERFACE;
}

TZwischenauflGewinde::TZwischenauflGewinde(TNonRefcountInterfacedObject* Owner) : TBasicZwischenauflager(Owner)
{
    FGewindestab.Gewinde_M = 8;  // M8 until the fixing fills the record
}

TGewindestabDaten& TZwischenauflGewinde::GetGewindestabDaten()
{
    // Refreshed on each call, so a length written through the returned reference lasts only until
    // the next call. Without an owner that supports EditLaenge the stored length stays.
    if (auto* Laenge = Supports<EditLaenge>(Owner()))
        FGewindestab.Laenge = Laenge->GetLaenge();
    return FGewindestab;
}
