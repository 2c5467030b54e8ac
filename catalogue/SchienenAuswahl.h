#pragma once
// The choice logic of the rail dialog and of the intermediate-support dialog,
// free of widgets: the catalogue lists of rails, threaded rods, angles and
// claws, the rules that tie the two ends together, the arrangement codes and
// the copy of the chosen rows into the caller's records. The forms show these
// lists and forward the user's clicks; the structure objects use the same
// classes without a window to rebuild records.

#include "catalogue/UKatalogDaten.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class TKvQuery;

// One combo box as the forms show it: HTML items, a parallel list of keys
// (article numbers, for claws "ArtNr,SchraubeGewindeNr"), the selection and
// the enabled state.
struct TAuswahlListe {
    QStringList Items;
    QStringList Keys;
    int ItemIndex = -1;
    bool Enabled = true;
    QString Hint;

    QString Text() const { return ItemIndex >= 0 && ItemIndex < Items.size() ? Items[ItemIndex] : QString(); }
    QString Key() const { return ItemIndex >= 0 && ItemIndex < Keys.size() ? Keys[ItemIndex] : QString(); }
    void Clear()
    {
        Items.clear();
        Keys.clear();
        ItemIndex = -1;
    }
    // The item with the given text when it is still there, else item 0.
    void SelectText(const QString& text)
    {
        const int i = Items.indexOf(text);
        ItemIndex = i >= 0 ? i : (Items.isEmpty() ? -1 : 0);
    }
};

// The state of one radio button as the form shows it.
struct TAuswahlRadio {
    bool Visible = true;
    bool Enabled = true;
    bool Checked = false;
};

// Receives the reports of empty lists (first the message, then the SQL text);
// the forms show each in a message box.
using TAuswahlMeldung = std::function<void(const QString&)>;

namespace KatalogAuswahl {
// The country number used for the catalogue lists; defaults to the stored
// country of the program settings.
int Land();
void SetLand(int land);

// The threaded-rod list: rods of at least `laenge` mm, active, of the
// country, no fitting articles, with a claw package for their thread. Fills
// `liste` (items and article numbers, keeping the selected text) and returns
// the row count; an empty result is reported through `meldung`.
int GewindeListeFuellen(TKvQuery* query, int laenge, TAuswahlListe& liste, const TAuswahlMeldung& meldung);

// The grey, disabled form of an item.
QString Grau(const QString& item);
} // namespace KatalogAuswahl

class TSchienenAuswahl {
public:
    TSchienenAuswahl();

    TAuswahlMeldung Meldung;   // empty-list reports; none = silent

    // Loads the lists for the caller's records (nullptr where absent). Exactly
    // one of Schiene and Gewindestab; the dialog edits claws when Klaue1 is
    // given, else angles when Winkel1 is given. Records are edited in place.
    void Init(TSchieneDaten* Schiene, TGewindestabDaten* Gewindestab, TWinkelDaten* Winkel1, TWinkelDaten* Winkel2,
              TSchraubeDaten* Klaue1, TSchraubeDaten* Klaue2);

    // User actions (what the form's events forward).
    void SchieneWaehlen(int itemIndex);
    void WinkelWaehlen(int nr, int itemIndex);
    void AnordnungWaehlen(int nr, int itemIndex);
    void SchlussWaehlen(int nr, bool kraftschluss);
    void SymmetrieSetzen(bool checked);
    // Cancel: every given record gets back what it held at Init.
    void Abbrechen();

    // The results; each clears the initialised state and refills the record
    // from the catalogue row of its choice.
    void GetSchiene(TSchieneDaten& d);
    void GetWinkel1(TWinkelDaten& d) { GetWinkel(1, d); }
    void GetWinkel2(TWinkelDaten& d) { GetWinkel(2, d); }
    void GetKlaue1(TSchraubeDaten& d) { GetKlaue(1, d); }
    void GetKlaue2(TSchraubeDaten& d) { GetKlaue(2, d); }
    void GetGewindestab(TGewindestabDaten& d);
    void GetScrewPackageAnchor(TScrewPackageAnchor& d);

    // What the form shows.
    const TAuswahlListe& Schienen() const { return schienen_; }
    const TAuswahlListe& Winkel(int nr) const { return winkel_[idx(nr)]; }
    const TAuswahlListe& Anordnung(int nr) const { return anordnung_[idx(nr)]; }
    const TAuswahlRadio& Formschluss(int nr) const { return form_[idx(nr)]; }
    const TAuswahlRadio& Kraftschluss(int nr) const { return kraft_[idx(nr)]; }
    bool SymmetrieEnabled() const { return symEnabled_; }
    bool SymmetrieChecked() const { return symChecked_; }
    bool LabelGrau(int nr) const { return labelGrau_[idx(nr)]; }
    const QString& PanelText(int nr) const { return panel_[idx(nr)]; }
    bool Initialisiert() const { return initialisiert_; }
    bool FuerGewindestab() const { return gewindestab_ != nullptr; }
    bool MitKlauen() const { return klaue_[0] != nullptr; }
    bool MitWinkeln() const { return !MitKlauen() && winkel_r_[0] != nullptr; }
    // The openings of the rail (bits of Flags) as text; text 850 when none.
    QString Oeffnungen() const;
    // The records as given to Init.
    TSchieneDaten* SchieneRecord() const { return schiene_; }
    TGewindestabDaten* GewindestabRecord() const { return gewindestab_; }
    TWinkelDaten* WinkelRecord(int nr) const { return winkel_r_[idx(nr)]; }

    // The rail statement of the list (for the form's message and the tests).
    static QStringList SchienenSQL(bool ohneKonsolen);
    static QStringList WinkelSQL();
    static QStringList KlauenSQL();

private:
    static int idx(int nr);
    void GetWinkel(int nr, TWinkelDaten& d);
    void GetKlaue(int nr, TSchraubeDaten& d);
    void schienenListeFuellen();
    void winkelListen();
    void klauenListen();
    void keinWinkel(int nr);
    void anordnungFuellen(int nr);
    void hinweiseAktualisieren();
    bool schieneFlag(const char* feld) const;
    bool symAktiv() const { return symChecked_ && symEnabled_; }
    void meldung(const QString& text, const TKvQuery* query) const;
    bool klaueLocate(int nr);

    TSchieneDaten* schiene_ = nullptr;
    TGewindestabDaten* gewindestab_ = nullptr;
    std::array<TWinkelDaten*, 2> winkel_r_{};
    std::array<TSchraubeDaten*, 2> klaue_{};
    TSchieneDaten schieneKopie_{};
    TGewindestabDaten gewindestabKopie_{};
    std::array<TWinkelDaten, 2> winkelKopie_{};
    std::array<TSchraubeDaten, 2> klaueKopie_{};

    TAuswahlListe schienen_;
    std::array<TAuswahlListe, 2> winkel_;
    std::array<TAuswahlListe, 2> anordnung_;
    std::array<TAuswahlRadio, 2> form_;
    std::array<TAuswahlRadio, 2> kraft_;
    std::array<bool, 2> labelGrau_{};
    std::array<QString, 2> panel_;
    bool symEnabled_ = false;
    bool symChecked_ = false;
    bool initialisiert_ = false;
};

// The intermediate-support dialog's choice: the two distances and the rod.
class TZwischenauflagerAuswahl {
public:
    TAuswahlMeldung Meldung;

    // Distances of the supports (read only), the rod record (nullptr = none)
    // and the available length in mm.
    void Init(const std::array<std::int32_t, 2>& Positionen, TGewindestabDaten* Gewindestab, int Laenge);
    void GewindeWaehlen(int itemIndex);
    void SetAbstand(int nr, int wert);   // nr 0 or 1; clamped to 0..Maximum
    int Abstand(int nr) const { return abstand_[nr == 0 ? 0 : 1]; }
    int Maximum() const { return maximum_; }
    QString AbstandHint() const;
    const TAuswahlListe& Gewinde() const { return gewinde_; }
    bool MitGewindestab() const { return gewindestab_ != nullptr; }

    std::array<std::int32_t, 2> GetPositionen() const;
    void GetGewindestab(TGewindestabDaten& d);
    // Cancel: the rod record gets back what it held before Init.
    void Abbrechen();

private:
    TGewindestabDaten* gewindestab_ = nullptr;
    TGewindestabDaten kopie_{};
    TAuswahlListe gewinde_;
    std::array<int, 2> abstand_{};
    int maximum_ = 0;
};

// The permitted-deflection ratios: which choice shows a ratio and what a
// choice stores. Choices 0..2 are 1/150, 1/200, 1/250; 3 is 1/n.
namespace Durchbiegung {
struct TWahl {
    int Knopf = 3;
    int N = 300;
};
TWahl WahlFuer(double verhaeltnis);
double VerhaeltnisFuer(const TWahl& wahl);
} // namespace Durchbiegung
