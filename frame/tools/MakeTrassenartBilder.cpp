// Draws the pictures of the route-type buttons into a folder: the offered
// types from a new route of each type on the given catalogue, drawn by the
// route's own drawing code, the others as simple sketches.
//   MakeTrassenartBilder <catalogue database> <folder>
#include "catalogue/KatalogSchema.h"
#include "catalogue/SchienenAuswahl.h"
#include "catalogue/UDBModul.h"
#include "common/TYPEDEFQV.h"
#include "frame/KatalogOhneAnzeige.h"
#include "frame/UTrassenarten.h"
#include "platform/KvDatabase.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <stdexcept>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: MakeTrassenartBilder <catalogue database> <folder>\n");
        return 2;
    }
    const QString Katalog = QString::fromLocal8Bit(argv[1]);
    const QString Ordner = QString::fromLocal8Bit(argv[2]);
    try {
        InitTypeDefQV(QString());
        // the user tables go to a scratch file, never into the program folder
        QTemporaryDir Temp;
        if (!Temp.isValid())
            throw std::runtime_error("no temporary folder");
        const QString Alias = QStringLiteral("KolvantiData");
        KvDatabase::DefineAlias(Alias, Katalog, Temp.filePath(QStringLiteral("KolvantiUser.db")),
                                &KatalogSchema::CreateUserTables);
        int Ergebnis = 0;
        {
            TDatMod Modul;
            Modul.SetSprache(QStringLiteral("D"));
            DatMod = &Modul;
            KatalogAuswahl::SetLand(1);
            KatalogDialogeOhneAnzeigeRegistrieren();
            if (!TrassenartBilderSchreiben(Ordner, TrassenartBildVorgaben())) {
                std::fprintf(stderr, "MakeTrassenartBilder: cannot write into %s\n", argv[2]);
                Ergebnis = 1;
            }
            DatMod = nullptr;
        }
        KvDatabase::RemoveAlias(Alias);
        return Ergebnis;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "MakeTrassenartBilder: %s\n", e.what());
        return 1;
    }
}
