#pragma once
// TFormRohr: the pipe dialog. It chooses the pipe (maker and size), its
// filling, the insulation and its thickness, the clamp position, the clamp,
// the screw and the threaded pin, the span and an extra weight, and shows the
// weights, the load, the permitted load and the catalogue span with their
// status pictures. The choice logic lives in TRohrAuswahl; the form shows its
// state and forwards the user's actions. Created once at start and kept.
//
// Use: Init(record, context, side); exec() (1 = OK, 2 = Cancel); on OK
// GetRohrDaten. With OhneAnzeige set, Init and GetRohrDaten rebuild a record
// without showing anything.

#include "catalogue/RohrAuswahl.h"

#include <QDialog>
#include <QPixmap>

class KvHtmlComboBox;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;

class TFormRohr : public QDialog {
    Q_OBJECT
public:
    explicit TFormRohr(QWidget* parent = nullptr);
    ~TFormRohr() override;

    void Init(const TRohrbefestigungDaten& Daten, const TRohrKontext& Kontext, int Position);
    void GetRohrDaten(TRohrbefestigungDaten& Daten) { auswahl_.GetRohrDaten(Daten); }
    void SetOhneAnzeige(bool ohne) { auswahl_.OhneAnzeige = ohne; }
    bool OhneAnzeige() const { return auswahl_.OhneAnzeige; }
    // 1 on OK, 2 on Cancel.
    int ShowModal();

    void Translate();
    const TRohrAuswahl& Auswahl() const { return auswahl_; }

    // The status pictures (0 passed, 1 failed) and the images of the fill
    // and clamp-position buttons.
    static QPixmap StatusBild(bool bestanden);

    QTabWidget* PageControl = nullptr;
    QWidget* TabSheetRohre_Schellen = nullptr;
    KvHtmlComboBox* HTMLComboBoxRohrhersteller = nullptr;
    KvHtmlComboBox* HTMLComboBoxRohrgroesse = nullptr;
    KvHtmlComboBox* HTMLComboBoxDaemmung = nullptr;
    KvHtmlComboBox* HTMLComboBoxDaemmungDicke = nullptr;
    KvHtmlComboBox* HTMLComboBoxRohrschelle = nullptr;
    KvHtmlComboBox* HTMLComboBoxSchraube = nullptr;
    KvHtmlComboBox* HTMLComboBoxGewindestift = nullptr;
    QToolButton* ToolButtonRohrgefuelltmit = nullptr;
    QAction* Gasgefuellt = nullptr;
    QAction* Wassergefuellt = nullptr;
    QToolBar* ToolBarDaemmung = nullptr;
    QToolButton* ToolButtonDaemmung = nullptr;
    QAction* Schelle_auf_Daemmung_setzen = nullptr;
    QAction* Schelle_auf_Rohr_setzen = nullptr;
    QLabel* ImageBefestigung = nullptr;
    QLabel* DBTextRohrAussen = nullptr;
    QLabel* DBTextWandst = nullptr;
    QLabel* LabelDicke_Daemmung = nullptr;
    QLineEdit* EditStuetzweite = nullptr;
    QToolButton* SpeedButtonStatusStuetzeweite = nullptr;
    QLabel* LabelFehlerStuetzweite = nullptr;
    QLineEdit* Editzusatzgewicht = nullptr;
    QLabel* LabelFehlerZusatzgewicht = nullptr;
    QLabel* LabelCaptionStuetzweite = nullptr;
    QLabel* LabelCaptionZusatzgewicht = nullptr;
    QLabel* LabelCaptionGewicht_pro = nullptr;
    QLabel* LabelCaptionSum_Gewicht = nullptr;
    QLabel* LabelCaptionLast = nullptr;
    QLabel* LabelCaptionZul_Last = nullptr;
    QLabel* LabelCaptionZulStuetzweite = nullptr;
    QLabel* LabelGewicht_pro_Meter = nullptr;
    QLabel* LabelSum_Gewicht = nullptr;
    QLabel* LabelLast = nullptr;
    QLabel* LabelZul_Last = nullptr;
    QLabel* LabelZul_Stuetzweite = nullptr;
    QLabel* ImageStatusLast = nullptr;
    QLabel* ImageGeometrie = nullptr;
    QLabel* ImageGeometrieOK = nullptr;
    QLabel* LabelAuswahlFehler = nullptr;
    QPushButton* SpeedButtonOK = nullptr;
    QPushButton* SpeedButtonAbbrechen = nullptr;
    QPushButton* SpeedButtonHilfe = nullptr;

private:
    void anzeigen();
    void bildAnzeigen();
    template <class F>
    void ausfuehren(F&& f);

    TRohrAuswahl auswahl_;
    QLineEdit* tippt_ = nullptr;  // the edit whose text change is being handled
};

// Qt's tooltips show rich text but know no indent tag: the indents of the
// hints become blanks.
QString TooltipHtml(const QString& hint);

extern TFormRohr* FormRohr;
