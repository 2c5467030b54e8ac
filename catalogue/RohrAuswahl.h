#pragma once
// The choice logic of the pipe dialog, free of widgets: the catalogue lists
// of pipe makers, pipe sizes, insulations and their thicknesses, clamps,
// screws and threaded pins, the filling and the clamp position, the span and
// the extra weight as typed, the load computation with its result texts,
// status pictures and hints, and the copy of the chosen rows into the
// caller's record. The form shows this state and forwards the user's
// actions; the structure objects use the same class without a window to
// rebuild records (quiet mode).
//
// The lists are built from the data module's datasets (QueryRohreHersteller,
// QueryRohre, QueryRohrschelle, QuerySchraube, QueryGewinde, TableDaemmung,
// TableDaemmungDicke); every value that reaches a statement is bound.

#include "catalogue/SchienenAuswahl.h"
#include "catalogue/UKatalogDaten.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// What the dialog needs of the beam that carries the clamp.
struct TRohrKontext {
    bool MitTraeger = false;          // false: no owner (rebuild while a project loads)
    std::int32_t SchienenFlags = 0;   // Flags of the beam's rail, refreshed by the beam
    double MaxStuetzweite = 0.0;      // largest span of the pipes of the beam's fixing (m), 0 without
};

// Sliding-element condition on the screws for a beam side: 0 none, 1 only
// screws with, 2 only screws without sliding element.
int SchiebeelementBedingung(const TRohrKontext& Kontext, int Position);

// Inch size as shown in the size list: 1.25 -> "1 1/4", 0.5 -> " 1/2".
QString ZollText(double Zoll);

class TRohrAuswahl {
public:
    // Texts by number kept for items, hints and messages; Translate fills
    // them in the current language.
    struct TTexte {
        QString KeineDicken;        // 169
        QString Dicke, DickeMm;     // 170, 171
        QString OhneDaemmung;       // 172
        QString KeineSchelle;       // 173
        QString Schraube, Schelle;  // 176, 177
        QString EigenesGewinde;     // 180
        QString RohreVon, Rohrschellen, Schrauben, Rohre;  // 206, 207, 208, 216
        QString DaemmungOhne, DaemmungKopf;                // 209, 210
        QString Bezeichnung, Hersteller, Material, DickeZeile, Baustoffklasse, Druckspannung;  // 116, 211..215
        QString ZulLastKopf;        // 663 + " <BR>"
        QString ArtNr;              // 369
        QString GeometriePruefen;   // 858
        QString ZulLastHint;        // 372
        // Messages of the input checks and of empty lists.
        QString KeineZahl, NichtNegativ, SpanneZuGross, GewichtZuGross;  // 1050..1053
        QString KeinRohrImLand, KeinRohrDesHerstellers;                 // 1054, 1055
    };

    TRohrAuswahl();

    // Empty-list reports (first the message, then the statement text); none
    // = silent.
    TAuswahlMeldung Meldung;
    // Quiet mode: Init becomes a pure lookup by the record's keys.
    bool OhneAnzeige = false;

    void Translate();
    const TTexte& Texte() const { return texte_; }

    // Loads the lists for a record; `Position` is the side of the beam (2 or 3).
    void Init(const TRohrbefestigungDaten& Daten, const TRohrKontext& Kontext, int Position);
    // Completes the working copy from the choices and copies it out. A part
    // whose list is empty keeps what the record held.
    void GetRohrDaten(TRohrbefestigungDaten& Daten);

    // --- user actions
    void HerstellerWaehlen(int Index);
    void RohrgroesseWaehlen(int Index);
    void DaemmungWaehlen(int Index);
    void DaemmDickeWaehlen(int Index);
    void SchelleWaehlen(int Index);
    void SchraubeWaehlen(int Index);
    void GewindestiftWaehlen(int Index);
    void FuellungUmschalten();
    void SetWassergefuellt(bool Wasser);     // the menu items
    void SchelleAufRohrUmschalten();
    void SetSchelleAufRohr(bool AufRohr);    // the menu items
    // Typed texts; checked, the last valid value is kept on an error.
    void SetStuetzweiteText(const QString& Text);
    void SetZusatzgewichtText(const QString& Text);
    // The span status button: a span above the catalogue span or not
    // positive becomes the catalogue span.
    void StuetzweiteKorrigieren();

    // --- what the form shows
    const TAuswahlListe& Hersteller() const { return hersteller_; }
    const TAuswahlListe& Rohre() const { return rohre_; }
    const TAuswahlListe& Daemmungen() const { return daemmung_; }
    const TAuswahlListe& DaemmDicken() const { return dicken_; }
    const TAuswahlListe& Schellen() const { return schellen_; }
    const TAuswahlListe& Schrauben() const { return schrauben_; }
    const TAuswahlListe& Gewindestifte() const { return stifte_; }

    const TRohrbefestigungDaten& Daten() const { return daten_; }
    bool Initialisiert() const { return initialisiert_; }
    bool FuellungEnabled() const { return fuellungEnabled_; }
    bool Wassergefuellt() const { return daten_.Rohr.Wassergefuellt; }
    bool SchelleAufRohr() const { return daten_.Schelle_auf_Rohr; }
    bool MitDaemmung() const { return daten_.Daemmung.Vorhanden; }
    bool StiftEnabled() const { return stifte_.Enabled; }

    const QString& StuetzweiteText() const { return spanneText_; }
    const QString& ZusatzgewichtText() const { return zusatzText_; }
    // Empty when the typed value is valid.
    const QString& StuetzweiteFehler() const { return spanneFehler_; }
    const QString& ZusatzgewichtFehler() const { return zusatzFehler_; }
    // Empty when the choice is complete.
    const QString& AuswahlFehler() const { return auswahlFehler_; }
    bool OkErlaubt() const;

    // Results of the load computation.
    double GewichtProMeter() const { return gm_; }
    double GewichtSpanne() const { return g_; }
    double Last() const { return daten_.Last; }
    double ZulLast() const { return zulLast_; }
    double KatalogSpanne() const { return daten_.Rohr.Stuetzeweite_Katalog_m; }
    // Label texts: two decimals, the locale's separator, with the unit.
    // Whether span and extra weight hold valid values: only then are the
    // weight of a span, the load and its check a result.
    bool ErgebnisGueltig() const;
    // What the span weight and the load show without a valid result.
    static inline const QString KeinErgebnis = QStringLiteral("\u2013");
    QString GewichtProMeterText() const;
    QString GewichtSpanneText() const;
    QString LastText() const;
    QString ZulLastText() const;
    QString KatalogSpanneText() const;
    // Status pictures: true = passed.
    bool StuetzweiteOK() const { return spanneOK_; }
    bool LastOK() const { return lastOK_; }
    bool GeometrieOK() const { return geometrieOK_; }

    // Hints (HTML).
    const QString& HinweisHersteller() const { return hintHersteller_; }
    const QString& HinweisDaemmung() const { return hintDaemmung_; }
    const QString& HinweisSchelle() const { return hintSchelle_; }
    const QString& HinweisSchraube() const { return hintSchraube_; }
    const QString& HinweisZulLast() const { return hintZulLast_; }
    const QString& HinweisGeometrie() const { return hintGeometrie_; }

    // The picture of pipe, insulation and filling (file name in the folder
    // image1 of the program folder).
    QString Bilddatei() const;
    // The file of a state: insulation chosen or not, clamp on the pipe or on
    // the insulation (ignored without insulation), water-filled or empty.
    static QString Bilddatei(bool daemmung, bool schelleAufRohr, bool wasser);
    // Outer diameter and wall of the current pipe row, the insulation
    // thickness label (empty without insulation).
    QString AussenText() const { return aussenText_; }
    QString WandText() const { return wandText_; }
    QString DickeText() const;

    // The largest catalogue span of all pipes (m); a typed span above it is
    // refused.
    double GroessteKatalogSpanne() { return maxKatalogSpanne(); }

    // The statements of the lists (tests and messages).
    static QStringList HerstellerSQL();
    static QStringList RohreSQL();
    static QStringList SchellenSQL(int Schiebeelement);
    static QStringList SchraubenSQL(int Schiebeelement);
    static QStringList GewindestiftSQL();

private:
    struct TStand {
        TRohrbefestigungDaten Daten;
        bool Vollstaendig = false;
    };
    void laden(const TRohrbefestigungDaten& Daten);
    TStand sichern() const;
    void zurueck(const TStand& Alt);
    void fillHersteller();
    void fillRohrgroessen();
    void fillDaemmung();
    bool fillDaemmungDicke();
    bool fillRohrschellen();
    void fillSchrauben();
    void fillGewindestifte();
    void herstellerChange();
    bool rohrgroesseChange();
    bool daemmungChange();
    void daemmungDickeChange();
    void rohrschelleChange();
    void schraubeChange();
    void gewindestiftChange();
    void lastBerechnen();
    void berechneDaemmGewicht();
    void updateHints();
    void meldung(const QString& Text, const QString& Sql) const;
    double spanne() const;
    double maxKatalogSpanne();

    TTexte texte_;
    TRohrbefestigungDaten daten_{};
    TRohrKontext kontext_;
    int position_ = 2;
    int bedingung_ = 0;
    double dichte_ = 0.0;          // density of the chosen insulation, kg/m3
    bool kette_ = false;           // refills select and run the next handler
    bool stumm_ = false;           // no messages (going back to a valid choice)

    TAuswahlListe hersteller_;
    TAuswahlListe rohre_;
    TAuswahlListe daemmung_;
    TAuswahlListe dicken_;
    TAuswahlListe schellen_;
    TAuswahlListe schrauben_;
    TAuswahlListe stifte_;
    // Which dataset rows belong to the current choice (a list may be empty).
    bool rohrGueltig_ = false;
    bool schelleGueltig_ = false;
    bool schraubeGueltig_ = false;
    bool stiftGueltig_ = false;

    bool initialisiert_ = false;
    bool fuellungEnabled_ = true;

    QString spanneText_, zusatzText_;
    QString spanneFehler_, zusatzFehler_, auswahlFehler_;
    double spanneWert_ = 0.0;     // last valid span typed (0 = catalogue span)
    double zusatzWert_ = 0.0;     // last valid extra weight (kg)
    double maxKatalogSpanne_ = -1.0;

    double gm_ = 0.0, g_ = 0.0, zulLast_ = 0.0;
    bool spanneOK_ = true, lastOK_ = true, geometrieOK_ = true;
    QString hintHersteller_, hintDaemmung_, hintSchelle_, hintSchraube_, hintZulLast_, hintGeometrie_;
    QString aussenText_, wandText_;
};
