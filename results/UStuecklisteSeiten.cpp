/*
 * Fills HTML templates with the rows of a parts list and joins them into an assembly page, an
 * order page for one route or an order page for the whole project. StuecklisteInAnzeigefolge
 * supplies the rows in display order; filled row templates are collected in one THtmlFile, which
 * is then inserted at a placeholder of its table. HtmlBestellTabelle builds the order tables for
 * both order pages. Wert hands values on as they are, so callers run free text through HtmlText
 * first.
 */
#include "results/UStuecklisteSeiten.h"

#include <cstdlib>

namespace {

// Loads the template anew on each call, so a row or table starts with its placeholders unfilled
// and the caller owns the object.
std::unique_ptr<THtmlFile> Vorlage(const QString& Name)
{
    auto f = std::make_unique<THtmlFile>();
    f->LoadFromFile(THTMLErgebnis::GetHtmlDir() + Name);
    return f;
}

void Text(THtmlFile& f, const char* Name, int Nr)
{
    f.ReplaceValue(QString::fromLatin1(Name), ErgebnisText(Nr), true);
}

void Wert(THtmlFile& f, const char* Name, const QString& Value)
{
    f.ReplaceValue(QString::fromLatin1(Name), Value, true);
}

} // namespace

// The sort tree yields record numbers only; each is looked up in the list and the row found is
// copied into the result.
std::vector<TStuecklisteArtikel> StuecklisteInAnzeigefolge(const TStuecklisteData& Liste)
{
    TStuecklisteSort wurzel(QString(), 0, 0);
    Liste.BuildSortTree(wurzel);
    std::vector<TStuecklisteArtikel> zeilen;
    for (int satz : wurzel.GetSatzNrList()) {
        const int index = Liste.IndexOfSatzNr(satz);
        // A record number with a negative index gives no row, so the result can be shorter than
        // the number list.
        if (index >= 0)
            zeilen.push_back(Liste.GetArtikel(index));
    }
    return zeilen;
}

QString BestellStueckzahlText(const TStuecklisteArtikel& Row, int AnzahlTrassen)
{
    // Also keeps the division below from dividing by zero. A user's row with 5 pieces and a
    // correction of 2 gives "7", however many routes there are.
    if (Row.UserDef || AnzahlTrassen == 0)
        return QString::number(Row.Stueckzahl + Row.StueckDifferenz);
    // Integer division: 12 pieces on 3 routes give "3 x 4". The product equals the count only if
    // Stueckzahl is a multiple of the number of routes.
    QString s = QString::number(AnzahlTrassen) + QStringLiteral(" x ") + QString::number(Row.Stueckzahl / AnzahlTrassen);
    // The correction applies to the whole count, not to one route: 12 pieces, 3 routes and -2 give
    // "3 x 4 - 2". The sign is in the joined text, so the amount is added without its own; 0 adds
    // nothing.
    if (Row.StueckDifferenz > 0)
        s += QStringLiteral(" + ") + QString::number(Row.StueckDifferenz);
    else if (Row.StueckDifferenz < 0)
        s += QStringLiteral(" - ") + QString::number(std::abs(Row.StueckDifferenz));
    return s;
}

std::unique_ptr<THtmlFile> HtmlBestellTabelle(const TStuecklisteData& Liste, const QString& Caption)
{
    std::vector<TStuecklisteArtikel> zeilen;
    // Both tables run over this one filtered vector, so a position number means the same article
    // in both.
    for (const TStuecklisteArtikel& a : StuecklisteInAnzeigefolge(Liste))
        if (a.ParentNr != 0)
            zeilen.push_back(a);
    const int trassen = Liste.GetAnzahlTrassen();

    auto einzel = Vorlage(QStringLiteral("tbBestellStListeEinzel.tpl.htm"));
    Wert(*einzel, "sEinzeln", ErgebnisText(899) + QLatin1Char(' ') + Caption + QStringLiteral(":<br>") + ErgebnisText(900));
    Text(*einzel, "sPos", 901);
    Text(*einzel, "sArtNr", 902);
    Text(*einzel, "sBezeichnung", 903);
    Text(*einzel, "sStueckzahl", 904);
    Text(*einzel, "sAnzahl", 905);
    Wert(*einzel, "sStueck", QStringLiteral("&nbsp;<br>") + ErgebnisText(906));
    Text(*einzel, "sGesamtStk", 907);
    THtmlFile einzelZeilen;
    int pos = 0;
    for (const TStuecklisteArtikel& a : zeilen) {
        auto z = Vorlage(QStringLiteral("tbBSListeEinzelZeile.tpl.htm"));
        Wert(*z, "vPos", QString::number(++pos));
        Wert(*z, "vArtNr", HtmlText(a.ArtNr));
        Wert(*z, "vBezeichnung", HtmlText(a.Bezeichnung));
        Wert(*z, "vStueckzahl", BestellStueckzahlText(a, trassen));
        // The corrected total as one number, beside the breakdown in vStueckzahl: 12 pieces with
        // -2 give 10.
        Wert(*z, "vAnzahl", QString::number(a.Stueckzahl + a.StueckDifferenz));
        einzelZeilen.Append(*z);
    }
    einzel->InsertAt(QStringLiteral("tbBSListeEinzelZeile"), einzelZeilen);

    auto vpe = Vorlage(QStringLiteral("tbBestellStListeVPE.tpl.htm"));
    Wert(*vpe, "sVerpackungseinheiten", ErgebnisText(899) + QLatin1Char(' ') + Caption + QStringLiteral(":<br>") + ErgebnisText(908));
    Text(*vpe, "sPos", 886);
    Text(*vpe, "sArtNr", 887);
    Text(*vpe, "sBezeichnung", 888);
    Text(*vpe, "sInhalt", 909);
    Text(*vpe, "sAnzahl", 910);
    Text(*vpe, "sIVPE", 911);
    Text(*vpe, "sAVPE", 911);
    THtmlFile vpeZeilen;
    // Counting starts again at 1 to match the positions of the first table.
    pos = 0;
    for (const TStuecklisteArtikel& a : zeilen) {
        auto z = Vorlage(QStringLiteral("tbBSListeVPEZeile.tpl.htm"));
        Wert(*z, "vPos", QString::number(++pos));
        Wert(*z, "vArtNr", HtmlText(a.ArtNr));
        Wert(*z, "vBezeichnung", HtmlText(a.Bezeichnung));
        Wert(*z, "vInhaltVPE", a.StueckProPckg == 0 ? QString() : QString::number(a.StueckProPckg) + QStringLiteral(" Stk."));
        // Rounds up to whole packages: 12 pieces plus a correction of 1 at 10 per package give (13
        // + 9) / 10 = 2. A package size of 0 leaves the cell blank and avoids a division by zero.
        Wert(*z, "vAnzahlVPE", a.Stueckzahl == 0 || a.StueckProPckg == 0
                                   ? QString()
                                   : QString::number((a.Stueckzahl + a.StueckDifferenz + a.StueckProPckg - 1) / a.StueckProPckg));
        vpeZeilen.Append(*z);
    }
    vpe->InsertAt(QStringLiteral("tbBSListeVPEZeile"), vpeZeilen);

    einzel->Append(*vpe);
    return einzel;
}

namespace {

// Druck picks which half of the template stays; exactly one of the two removals runs.
std::unique_ptr<THtmlFile> Seite(const QString& Name, bool Druck)
{
    auto f = Vorlage(Name);
    if (Druck)
        f->RemoveScreen();
    else
        f->RemovePrint();
    return f;
}

void Kopf(THtmlFile& f, const QString& Bezeichnung, int AnzahlTrassen)
{
    Text(f, "sStueckliste", 882);
    Wert(f, "sBezeichnungSt", HtmlText(Bezeichnung));
    Text(f, "sAnzahlTrassen", 883);
    Wert(f, "vAnzahl", QString::number(AnzahlTrassen));
    Text(f, "sStueck", 884);
}

} // namespace

// Walks the rows once and relies on their order: a top-level row opens a table, and the rows after
// it belong to that table until the next top-level row.
std::unique_ptr<THtmlFile> HtmlMontageSt(const TStuecklisteData& Liste, const QString& Bezeichnung, bool Druck)
{
    auto seite = Seite(QStringLiteral("MontageSt.tpl.htm"), Druck);
    const int trassen = Liste.GetAnzahlTrassen();
    Kopf(*seite, Bezeichnung, trassen);
    Text(*seite, "sMaterialEinzel", 885);

    THtmlFile tabellen;
    std::unique_ptr<THtmlFile> tabelle;
    THtmlFile zeilen;
    // Finishes the open table: puts in its rows, adds it to the page's tables and empties zeilen
    // so that the rows do not turn up again in the next table. Does nothing before the first
    // heading.
    const auto schliessen = [&] {
        if (!tabelle)
            return;
        tabelle->InsertAt(QStringLiteral("tbMSListeZeile"), zeilen);
        tabellen.Append(*tabelle);
        tabelle.reset();
        zeilen.Clear();
    };
    // Runs on across all tables of the page and is raised by inner headings only.
    int pos = 0;
    for (const TStuecklisteArtikel& a : StuecklisteInAnzeigefolge(Liste)) {
        if (a.ParentNr == 0) {
            schliessen();
            tabelle = Vorlage(QStringLiteral("tbMontageStListe.tpl.htm"));
            Wert(*tabelle, "sCaptionTab", HtmlText(a.ArtikelTyp));
            Text(*tabelle, "sPos", 886);
            Text(*tabelle, "sArtNr", 887);
            Text(*tabelle, "sBezeichnung", 888);
            Text(*tabelle, "sStueckzahl", 889);
            Text(*tabelle, "sLaenge", 890);
            Text(*tabelle, "sAnzahl", 891);
            Wert(*tabelle, "sStueck", QStringLiteral("&nbsp;<br>") + ErgebnisText(892));
            Wert(*tabelle, "sEinzelm", ErgebnisText(893) + QStringLiteral("<br>mm"));
            Text(*tabelle, "sGesamtStk", 894);
        } else if (a.ArtNr.isEmpty()) {
            auto z = Vorlage(QStringLiteral("tbMSListeZeile2.tpl.htm"));
            Wert(*z, "vPos", QString::number(++pos));
            Wert(*z, "vArtNr", QString());
            Wert(*z, "vBezeichnung", HtmlText(a.ArtikelTyp));
            zeilen.Append(*z);
        } else {
            auto z = Vorlage(QStringLiteral("tbMSListeZeile.tpl.htm"));
            Wert(*z, "vPos", QString());
            Wert(*z, "vArtNr", HtmlText(a.ArtNr));
            Wert(*z, "vBezeichnung", HtmlText(a.Bezeichnung));
            QString stueck;
            // The user's correction StueckDifferenz plays no part here, unlike in
            // BestellStueckzahlText: 12 pieces on 3 routes give "3 x 4" and a total of 12. A count
            // of 0 leaves the cell blank.
            if (a.Stueckzahl != 0)
                // without a number of routes the count stands alone
                stueck = trassen > 0 ? QString::number(trassen) + QStringLiteral(" x ") + QString::number(a.Stueckzahl / trassen)
                                     : QString::number(a.Stueckzahl);
            Wert(*z, "vStueckzahl", stueck);
            Wert(*z, "vLaenge", a.Laenge == 0 ? QString() : QString::number(a.Laenge));
            Wert(*z, "vAnzahl", a.Stueckzahl == 0 ? QString() : QString::number(a.Stueckzahl));
            zeilen.Append(*z);
        }
    }
    // No heading follows the last table, so it is closed here; without this call it would be lost.
    schliessen();
    seite->InsertAt(QStringLiteral("tbMontageStListe"), tabellen);
    return seite;
}

// Caption goes through HtmlText here because HtmlBestellTabelle inserts it as HTML. Without
// MitKopf the bare tables are returned, and Bezeichnung and Druck have no effect.
std::unique_ptr<THtmlFile> HtmlBestellSt(const TStuecklisteData& Liste, const QString& Bezeichnung, const QString& Caption,
                                         bool MitKopf, bool Druck)
{
    auto tabellen = HtmlBestellTabelle(Liste, HtmlText(Caption));
    if (!MitKopf)
        return tabellen;
    auto seite = Seite(QStringLiteral("BestellSt.tpl.htm"), Druck);
    Kopf(*seite, Bezeichnung, Liste.GetAnzahlTrassen());
    seite->InsertAt(QStringLiteral("tbBestellStListe"), *tabellen);
    return seite;
}

std::unique_ptr<THtmlFile> HtmlBestellGesamtSt(const QString& ProjektBezeichnung, const std::vector<TBestellTrasse>& Trassen)
{
    auto seite = Vorlage(QStringLiteral("BestellGesamtSt.tpl.htm"));
    Text(*seite, "sStueckliste", 882);
    Wert(*seite, "sBezeichnungSt", HtmlText(ProjektBezeichnung));

    THtmlFile tabellen;
    THtmlFile anzahlen;
    std::vector<const TStuecklisteData*> listen;
    for (std::size_t i = 0; i < Trassen.size(); ++i) {
        const TBestellTrasse& t = Trassen[i];
        // A route without a list gets neither tables nor a count row and stays out of the merged
        // list.
        if (!t.Liste)
            continue;
        // The number comes from the place in Trassen, so skipped routes leave a gap: with the
        // second list null, the captions carry 1 and 3.
        const QString nr = QLatin1Char(' ') + QString::number(i + 1) + QStringLiteral(" - ") + HtmlText(t.Caption);
        tabellen.Append(*HtmlBestellTabelle(*t.Liste, ErgebnisText(895) + nr));
        listen.push_back(t.Liste);
        auto z = Vorlage(QStringLiteral("tbBSAnzahl.tpl.htm"));
        Text(*z, "sAnzahlTrassen", 896);
        Wert(*z, "vTrasseBezeichnung", ErgebnisText(897) + nr);
        Wert(*z, "vAnzahl", QString::number(t.Liste->GetAnzahlTrassen()));
        Text(*z, "sStueck", 884);
        anzahlen.Append(*z);
    }
    seite->InsertAt(QStringLiteral("tbBSAnzahl"), anzahlen);
    // gesamt owns the merged list and has to live until its tables are built in the next
    // statement.
    const std::unique_ptr<TStuecklisteBestellData> gesamt = ProjektBestellliste(listen);
    tabellen.Append(*HtmlBestellTabelle(*gesamt, ErgebnisText(898) + QStringLiteral(" - ") + HtmlText(ProjektBezeichnung)));
    seite->InsertAt(QStringLiteral("tbBestellStListe"), tabellen);
    return seite;
}
