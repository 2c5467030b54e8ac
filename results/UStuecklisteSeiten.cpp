#include "UStuecklisteSeiten.h"

#include <cstdlib>

namespace {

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

std::vector<TStuecklisteArtikel> StuecklisteInAnzeigefolge(const TStuecklisteData& Liste)
{
    TStuecklisteSort wurzel(QString(), 0, 0);
    Liste.BuildSortTree(wurzel);
    std::vector<TStuecklisteArtikel> zeilen;
    for (int satz : wurzel.GetSatzNrList()) {
        const int index = Liste.IndexOfSatzNr(satz);
        if (index >= 0)
            zeilen.push_back(Liste.GetArtikel(index));
    }
    return zeilen;
}

QString BestellStueckzahlText(const TStuecklisteArtikel& Row, int AnzahlTrassen)
{
    if (Row.UserDef || AnzahlTrassen == 0)
        return QString::number(Row.Stueckzahl + Row.StueckDifferenz);
    QString s = QString::number(AnzahlTrassen) + QStringLiteral(" x ") + QString::number(Row.Stueckzahl / AnzahlTrassen);
    if (Row.StueckDifferenz > 0)
        s += QStringLiteral(" + ") + QString::number(Row.StueckDifferenz);
    else if (Row.StueckDifferenz < 0)
        s += QStringLiteral(" - ") + QString::number(std::abs(Row.StueckDifferenz));
    return s;
}

std::unique_ptr<THtmlFile> HtmlBestellTabelle(const TStuecklisteData& Liste, const QString& Caption)
{
    std::vector<TStuecklisteArtikel> zeilen;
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
    pos = 0;
    for (const TStuecklisteArtikel& a : zeilen) {
        auto z = Vorlage(QStringLiteral("tbBSListeVPEZeile.tpl.htm"));
        Wert(*z, "vPos", QString::number(++pos));
        Wert(*z, "vArtNr", HtmlText(a.ArtNr));
        Wert(*z, "vBezeichnung", HtmlText(a.Bezeichnung));
        Wert(*z, "vInhaltVPE", a.StueckProPckg == 0 ? QString() : QString::number(a.StueckProPckg) + QStringLiteral(" Stk."));
        Wert(*z, "vAnzahlVPE", a.Stueckzahl == 0 || a.StueckProPckg == 0
                                   ? QString()
                                   : QString::number((a.Stueckzahl + a.StueckDifferenz + a.StueckProPckg - 1) / a.StueckProPckg));
        vpeZeilen.Append(*z);
    }
    vpe->InsertAt(QStringLiteral("tbBSListeVPEZeile"), vpeZeilen);

    einzel->Append(*vpe);
    return einzel;
}
