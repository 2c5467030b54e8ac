// Build step: writes the catalogue file from the product definitions and,
// when it does not exist yet, the user file with its empty tables.
//   kv_makecatalogue [--bilder <pictures folder>] <definitions folder> <texts folder>
//                    <Kolvanti.db> [<KolvantiUser.db>]

#include "catalogue/KatalogGenerator.h"
#include "catalogue/KatalogSchema.h"
#include "platform/KvDatabase.h"

#include <QGuiApplication>
#include <QFileInfo>
#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    // Pictures are drawn with fonts: a GUI application (offscreen) is needed.
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString bilder;
    if (args.size() >= 2 && args[0] == QStringLiteral("--bilder")) {
        bilder = args[1];
        args = args.mid(2);
    }
    if (args.size() < 3 || args.size() > 4) {
        std::fprintf(stderr, "usage: kv_makecatalogue [--bilder <dir>] <definitions> <texts> <Kolvanti.db> "
                             "[<KolvantiUser.db>]\n");
        return 2;
    }
    try {
        KatalogGenerator::Build(args[0], args[1], args[2], bilder);
        if (args.size() == 4 && !QFileInfo::exists(args[3])) {
            // Opening the alias creates the user file with its tables.
            KvDatabase::DefineAlias(QStringLiteral("kv-build"), args[2], args[3], &KatalogSchema::CreateUserTables);
            KvDatabase::Connection(QStringLiteral("kv-build"));
            KvDatabase::RemoveAlias(QStringLiteral("kv-build"));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kv_makecatalogue: %s\n", e.what());
        return 1;
    }
    return 0;
}
