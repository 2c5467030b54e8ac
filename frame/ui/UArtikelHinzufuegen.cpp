/*
 * Lets the user choose an article into a local record and copies it to the row only after OK, so a
 * cancel leaves the row unchanged; Kuerzen runs last, on the filled row.
 */
#include "frame/ui/UArtikelHinzufuegen.h"

#include "catalogue/ui/UAddArticle.h"
#include "results/UStuecklisteData.h"

bool KatalogArtikelHinzufuegen(QWidget* owner, TStuecklisteArtikel& artikel)
{
    TArtikelWahl wahl;
    if (!ArtikelHinzufuegenDialog(owner, wahl))
        return false;
    artikel.ArtNr = wahl.ArtNr;
    artikel.ArtNrArt = static_cast<quint8>(wahl.ArtNrArt);
    artikel.Bezeichnung = wahl.Bezeichnung;
    artikel.Stueckzahl = wahl.Stueckzahl;
    artikel.Hint = wahl.Hint;
    artikel.Typ = wahl.Typ;
    artikel.ArtikelTyp = wahl.ArtikelTyp;
    artikel.UserDef = wahl.UserDef;
    artikel.StueckProPckg = wahl.StueckProPckg;
    artikel.Kuerzen();
    return true;
}
