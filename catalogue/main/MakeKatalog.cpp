// Build step: writes the catalogue file from the product definitions and,
// when it does not exist yet, the user file with its empty tables.
//   kv_makecatalogue <definitions folder> <texts folder> <Kolvanti.db> [<KolvantiUser.db>]

#include "KatalogGenerator.h"
#include "KatalogSchema.h"
#include "KvDatabase.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4 || args.size() > 5) {
        std::fprintf(stderr, "usage: kv_makecatalogue <definitions> <texts> <Kolvanti.db> [<KolvantiUser.db>]\n");
        return 2;
    }
    try {
        KatalogGenerator::Build(args[1], args[2], args[3]);
        if (args.size() == 5 && !QFileInfo::exists(args[4])) {
            // Opening the alias creates the user file with its tables.
            KvDatabase::DefineAlias(QStringLiteral("kv-build"), args[3], args[4], &KatalogSchema::CreateUserTables);
            KvDatabase::Connection(QStringLiteral("kv-build"));
            KvDatabase::RemoveAlias(QStringLiteral("kv-build"));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kv_makecatalogue: %s\n", e.what());
        return 1;
    }
    return 0;
}
