#pragma once
// Fixture of the report tests: a private program folder holding a copy of
// the shipped templates, English texts by number, and a route source whose
// governing result is a hand-made frame calculated with the real library.

#include "calc/Calcuvar.h"
#include "common/LanguageTextFile.h"
#include "common/TYPEDEFQV.h"
#include "results/UErgebnisObj.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace reporttest {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A rail record of a 41 x 41 profile.
inline TSchieneDaten Schiene(int Laenge, const char* Bezeichnung = "MS 41/41 <2,5> & Co")
{
    TSchieneDaten s;
    s.Bezeichnung.SetText(QString::fromUtf8(Bezeichnung));
    s.Laenge_mm = 6000;
    s.Laenge = Laenge;
    s.Eigengewicht_m = 9.6;  // kg per catalogue length: 1.6 kg/m
    s.Traegheitsmoment_Y = 90000.0;
    s.Traegheitsmoment_Z = 100000.0;
    s.Widerstandsmoment_Y = 4000.0;
    s.Widerstandsmoment_Z = 4800.0;
    s.Flaeche_A = 300.0;
    s.E_Modul = 210000.0;
    s.Schub_Modul_G = 81000.0;
    s.Zulaessige_spanung_zug = 160.0;
    s.Zulaessige_spannung_druck = 140.0;
    return s;
}

inline TGewindestabDaten Gewindestab(int M, int Laenge)
{
    TGewindestabDaten g;
    g.Bezeichnung.SetText(QStringLiteral("Gewindestange M%1").arg(M));
    g.Laenge_mm = 1000;
    g.Laenge = Laenge;
    g.Gewinde_M = M;
    g.Eigengewicht = 0.5;
    g.Zulaessige_spanung_zug = 240.0;
    g.Zulaessige_spannung_druck = 0.0;
    return g;
}

inline t_Querschnitt Querschnitt(const TSchieneDaten& s)
{
    t_Querschnitt q;
    q.Traegheitsmoment_Y = s.Traegheitsmoment_Y;
    q.Traegheitsmoment_Z = s.Traegheitsmoment_Z;
    q.Widerstandsmoment_Y = s.Widerstandsmoment_Y;
    q.Widerstandsmoment_Z = s.Widerstandsmoment_Z;
    q.Flaeche_A = s.Flaeche_A;
    q.E_Modul = s.E_Modul;
    q.Schub_Modul_G = s.Schub_Modul_G;
    q.Zulaessige_Spannung_Zug = s.Zulaessige_spanung_zug;
    q.Zulaessige_Spannung_Druck = s.Zulaessige_spannung_druck;
    q.Hoehe = 41.3;
    return q;
}

// The two posts of a frame, hinged at their tops.
inline t_array_Stiel ZweiStiele(double Laenge, const t_Querschnitt& Q)
{
    t_array_Stiel stiele(2);
    for (std::size_t i = 0; i < 2; ++i) {
        stiele[i].Laenge = Laenge;
        stiele[i].Querschnitt = Q;
        stiele[i].Links = i == 0 ? 1 : 0;
        stiele[i].Lager = {{0, 0.0}};
    }
    return stiele;
}

// A route as the result pages see it.
class TestQuelle : public IErgebnisQuelle {
public:
    t_Gesamtbefestigung G;
    int Index = 0;
    TSchieneDaten TraegerSchieneDaten = Schiene(1200);
    TSchieneDaten StielSchieneDaten = Schiene(1000);
    TGewindestabDaten StabDaten = Gewindestab(10, 1000);
    bool StielMitSchiene = true;
    bool ZwAnStab = false;
    std::vector<int> Zw;
    std::vector<TAnschlussNachweis> Anschluesse;
    double Abstand = 0.0;
    TAnker* AnkerZeiger = nullptr;
    QString Fehler;  // why the anchor check cannot be made
    TDeckblattDaten DeckblattDaten;

    const t_Gesamtbefestigung& Ergebnis() const override { return G; }
    int TrassenIndex() const override { return Index; }
    const TSchieneDaten* TraegerSchiene(int) const override { return &TraegerSchieneDaten; }
    // The connections with the verdict a beam gives them (its connection
    // moment is not part of its check).
    std::vector<TAnschlussNachweis> TraegerAnschluesse(int) const override
    {
        std::vector<TAnschlussNachweis> out = Anschluesse;
        for (TAnschlussNachweis& a : out)
            a.Urteil = AnschlussUrteil(a.LastLaengs, a.LastQuer, 0.0, 0.0, a.ZulLaengs, a.ZulQuer);
        return out;
    }
    bool TraegerHatZwischenauflager(int) const override { return !Zw.empty(); }
    const TSchieneDaten* StielSchiene() const override { return StielMitSchiene ? &StielSchieneDaten : nullptr; }
    const TGewindestabDaten* StielGewindestab() const override { return StielMitSchiene ? nullptr : &StabDaten; }
    std::vector<TAnschlussNachweis> PostAnschluesse;
    std::vector<TAnschlussNachweis> StielAnschluesse(int) const override { return PostAnschluesse; }
    // The verdicts the status bar would give, from the hand-made result:
    // the beam against its rail's permitted stress and the deflection of a
    // rail on two supports over its length (or its governing field), the
    // post's stresses against the post rail's (or rod's) permitted stress.
    TTraegerUrteil TraegerUrteil(int i) const override
    {
        const t_Traeger& T = G.Traeger.at(std::size_t(i));
        const t_Ergebnis& E = T.Ergebnis;
        TTraegerUrteil U;
        U.Spannung = Nachweis(E.MaxBiegespannung, TraegerSchieneDaten.Zulaessige_spanung_zug);
        const bool Feld = E.Massgebend.FeldStuetzweite > 0.0;
        U.Stuetzweite = Feld ? E.Massgebend.FeldStuetzweite : T.Laenge;
        U.Grenze = DurchbiegSchiene();
        U.Durchbiegung = Nachweis(Feld ? E.Massgebend.FeldDurchbiegung : E.MaxDurchbiegung, U.Stuetzweite * U.Grenze);
        return U;
    }
    TStielUrteil StielUrteil(int i) const override
    {
        const t_Ergebnis& E = G.Stiele.at(std::size_t(i)).Ergebnis;
        const double Zul = StielMitSchiene ? StielSchieneDaten.Zulaessige_spanung_zug : StabDaten.Zulaessige_spanung_zug;
        const double N = E.MaxNormalspannung, B = E.MaxBiegespannung;
        const double K = E.Massgebend.KombinierteSpannung != 0.0 ? E.Massgebend.KombinierteSpannung
                                                                 : (N < 0 ? -1.0 : 1.0) * (std::fabs(N) + std::fabs(B));
        return {Nachweis(N, Zul), Nachweis(B, Zul), Nachweis(K, Zul)};
    }
    // The buckling and wall-rail verdicts a test sets (default: no
    // compression, no wall rail).
    TKnickUrteil Knicken;
    std::optional<TWandschieneUrteil> WandschieneUrteil;
    TKnickUrteil StielKnickUrteil() const override { return Knicken; }
    std::optional<TWandschieneUrteil> Wandschiene() const override { return WandschieneUrteil; }
    double AuflagerAbstand() const override { return Abstand; }
    std::vector<int> ZwischenauflagerListe() const override { return Zw; }
    bool HatZwischenauflagerInterface() const override { return true; }
    bool ZwischenauflagerAnGewindestab() const override { return ZwAnStab; }
    const TGewindestabDaten* ZwischenauflagerGewindestab() const override { return &StabDaten; }
    double DurchbiegSchiene() const override { return 1.0 / 200; }
    double DurchbiegKonsole() const override { return 1.0 / 150; }
    TAnker* Anker() const override { return AnkerZeiger; }
    QString AnkerFehler() const override { return Fehler; }
    TDeckblattDaten Deckblatt() const override { return DeckblattDaten; }
};

// Two posts of 1000 mm on rails with three beams of 1200 mm at 200, 400 and
// 600 mm, each carrying pipes and its self weight, calculated.
inline std::unique_ptr<TestQuelle> DreiEbenenRahmen()
{
    auto q = std::make_unique<TestQuelle>();
    const t_Querschnitt rail = Querschnitt(q->TraegerSchieneDaten);
    t_Gesamtbefestigung& G = q->G;
    G.StatischesSystem = 0;
    G.Stiele = ZweiStiele(1000.0, rail);
    const double q0 = 9.6 * 10 / 6.0;  // N/m
    for (double hoehe : {200.0, 400.0, 600.0}) {
        t_Traeger T;
        T.Laenge = 1200.0;
        T.Querschnitt = rail;
        T.Typ = 3;
        T.Position = hoehe;
        for (int k = 0; k < 4; ++k)
            T.Punktlasten.push_back({150.0 + k * 300.0, 400.0 + 100.0 * k, 0, 0.0});
        T.Streckenlasten = {{0.0, 1200.0, q0}};
        G.Traeger.push_back(T);
    }
    BemessungskonzeptKolvanti(G);
    return q;
}

// One beam of 2000 mm on an intermediate support at 1000 mm hung on an M10
// rod, below two posts; calculated.
inline std::unique_ptr<TestQuelle> TraegerMitZwischenauflager()
{
    auto q = std::make_unique<TestQuelle>();
    q->TraegerSchieneDaten = Schiene(2000);
    q->Zw = {1000};
    q->ZwAnStab = true;
    const t_Querschnitt rail = Querschnitt(q->TraegerSchieneDaten);
    t_Gesamtbefestigung& G = q->G;
    G.StatischesSystem = 1;
    G.Stiele = ZweiStiele(800.0, rail);
    t_Traeger T;
    T.Laenge = 2000.0;
    T.Querschnitt = rail;
    T.Typ = 3;
    T.Position = 300.0;
    T.Lager = {{0, 1000.0}};
    T.Punktlasten = {{500.0, 600.0, 0, 0.0}, {1500.0, 600.0, 0, 0.0}};
    T.Streckenlasten = {{0.0, 999.9995, 16.0}, {1000.0005, 2000.0, 16.0}};
    G.Traeger.push_back(T);
    BemessungskonzeptKolvanti(G);
    return q;
}

// A private program folder with the shipped templates and English texts.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(programm_.isValid());
        alterPfad_ = ProgrammPfad;
        ProgrammPfad = programm_.path() + QLatin1Char('/');
        QDir().mkpath(THTMLErgebnis::GetHtmlDir());
        const QDir vorlagen(QStringLiteral(KV_SOURCE_DIR "/data/HTML"));
        for (const QString& name : vorlagen.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(vorlagen.filePath(name), THTMLErgebnis::GetHtmlDir() + name));
        const LanguageTextFile texte = ReadLanguageTextFile(QStringLiteral(KV_SOURCE_DIR "/data/texts/LG01_GB.txt"));
        SetErgebnisTextQuelle([texte](int nr) {
            const auto it = texte.texts.find(nr);
            return it == texte.texts.end() ? QString::number(nr) + QLatin1Char('?') : it->second;
        });
        QLocale::setDefault(QLocale::c());
    }
    void TearDown() override
    {
        SetErgebnisTextQuelle({});
        ProgrammPfad = alterPfad_;
        QLocale::setDefault(QLocale::c());
    }
    static QString HtmlDir() { return THTMLErgebnis::GetHtmlDir(); }
    static QString Lies(const QString& datei)
    {
        THtmlFile f;
        f.LoadFromFile(datei);
        return f.Text();
    }

private:
    QTemporaryDir programm_;
    QString alterPfad_;
};

}  // namespace reporttest
