#pragma once
// TFormauswahlMontageschiene: the rail dialog. It chooses the rail or threaded
// rod of a fixing or beam and the angles or claws of its two ends; the choice
// rules live in TSchienenAuswahl. Created once at start.
//
// Use: Init(...) with the caller's records, ShowModal() (1 = OK, 2 = Cancel;
// Cancel restores the records), then on OK the Get routines of the records
// that were passed.

#include "catalogue/SchienenAuswahl.h"
#include "catalogue/SchienenPruefung.h"

#include <QDialog>
#include <array>

class KvHtmlComboBox;
class QCheckBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class QGroupBox;
class QPushButton;
class QToolButton;

class TFormauswahlMontageschiene : public QDialog {
    Q_OBJECT
public:
    explicit TFormauswahlMontageschiene(QWidget* parent = nullptr);
    ~TFormauswahlMontageschiene() override;

    // Trasse: the live check of the configured object, or nullptr (no check
    // display, as for the defaults of a new route).
    void Init(TSchieneDaten* Schiene, TGewindestabDaten* Gewindestab, TWinkelDaten* Winkel1, TWinkelDaten* Winkel2,
              TSchraubeDaten* Klaue1, TSchraubeDaten* Klaue2, ISchienenPruefung* Trasse = nullptr);
    int ShowModal();

    void GetSchiene(TSchieneDaten& d);
    void GetWinkel1(TWinkelDaten& d) { auswahl_.GetWinkel1(d); }
    void GetWinkel2(TWinkelDaten& d) { auswahl_.GetWinkel2(d); }
    void GetKlaue1(TSchraubeDaten& d) { auswahl_.GetKlaue1(d); }
    void GetKlaue2(TSchraubeDaten& d) { auswahl_.GetKlaue2(d); }
    void GetGewindestab(TGewindestabDaten& d) { auswahl_.GetGewindestab(d); }
    void GetScrewPackageAnchor(TScrewPackageAnchor& d) { auswahl_.GetScrewPackageAnchor(d); }

    void Translate();
    const TSchienenAuswahl& Auswahl() const { return auswahl_; }
    // Forgets the live check given to Init (its owner ends the exchange).
    void PruefungLoesen() { pruefung_ = nullptr; }
    // What the check display shows now.
    const TPruefAnzeige& Pruefanzeige() const { return pruefAnzeige_; }

    // Escape and the window's close button cancel like ButtonCancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void anzeigen();
    void bildZeichnen();
    void abbrechen();
    void pruefen();
    void pruefungZeigen();
    template <class F>
    void ausfuehren(F&& f);

    TSchienenAuswahl auswahl_;
    QTabWidget* pageControl_ = nullptr;
    QWidget* tabBefestigung_ = nullptr;
    KvHtmlComboBox* comboSchienen_ = nullptr;
    QLabel* bild_ = nullptr;
    QLabel* laenge_ = nullptr;
    QCheckBox* symmetrie_ = nullptr;
    std::array<KvHtmlComboBox*, 2> winkel_{};
    std::array<KvHtmlComboBox*, 2> anordnung_{};
    std::array<QLabel*, 2> labelSchluss_{};
    std::array<QLabel*, 2> panel_{};
    std::array<QRadioButton*, 2> form_{};
    std::array<QRadioButton*, 2> kraft_{};
    std::array<QGroupBox*, 2> enden_{};
    QLabel* oeffnungCap_ = nullptr;
    QLabel* oeffnung_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* help_ = nullptr;
    QToolButton* info_ = nullptr;
    ISchienenPruefung* pruefung_ = nullptr;
    TPruefAnzeige pruefAnzeige_;
    QGroupBox* pruefBox_ = nullptr;
    QLabel* capZulaessig_ = nullptr;
    QLabel* capVorhanden_ = nullptr;
    // deflection, stress, support 1, support 2: caption, permitted, actual
    std::array<QLabel*, 4> pruefCap_{};
    std::array<QLabel*, 4> pruefZul_{};
    std::array<QLabel*, 4> pruefVorh_{};
    QLabel* pruefFehler_ = nullptr;
};

extern TFormauswahlMontageschiene* FormauswahlMontageschiene;
