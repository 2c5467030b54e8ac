#pragma once
// TFormAuswahlMontageart: asks for the name, the building section and the
// mounting type of a new route and has the drawing window create it.

#include <QDialog>

#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
struct TTrassenart;

class TFormAuswahlMontageart : public QDialog {
    Q_OBJECT
public:
    // Modal results.
    static constexpr int ErgebnisOK = 1;
    static constexpr int ErgebnisAbbrechen = 2;
    static constexpr int HelpContext = 143;

    explicit TFormAuswahlMontageart(QWidget* parent = nullptr);
    ~TFormAuswahlMontageart() override;

    // Captions in the current language.
    void Translate();
    // Leaves only the clicked route-type button down.
    void SpeedButtonClick(QToolButton* Button);
    // Checks the inputs and has the drawing window create the route.
    void SpeedButtonOKClick();
    void SpeedButtonHilfeClick();

    // The offered buttons in the order they are offered.
    const std::vector<QToolButton*>& AngeboteneKnoepfe() const { return m_angeboten; }
    // The route-type button of an object name (also a hidden one), or nullptr.
    QToolButton* Knopf(const QString& Name) const;
    // The offered button that is down, or nullptr.
    QToolButton* GedrueckterKnopf() const;

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* EditBezeichnung = nullptr;
    QLabel* LabelBauteilCap = nullptr;
    QLineEdit* EditBauteil = nullptr;
    QGroupBox* GroupBoxTrassenarten = nullptr;
    QGroupBox* GroupBoxDeckenmontageMontageschiene = nullptr;
    QGroupBox* GroupBoxDeckenmontageeinfach = nullptr;
    QGroupBox* GroupBoxBoden_Wandmontage = nullptr;
    QGroupBox* GroupBoxWandmontage = nullptr;
    QPushButton* SpeedButtonOK = nullptr;
    QPushButton* SpeedButtonAbbrechen = nullptr;
    QPushButton* SpeedButtonHilfe = nullptr;

protected:
    // Centred over the main window.
    void showEvent(QShowEvent* Event) override;

public slots:
    // Cancel, Escape and closing the window end with modal result 2.
    void reject() override;

private:
    struct TKnopf {
        QToolButton* Button;
        const TTrassenart* Art;
    };
    std::vector<TKnopf> m_knoepfe;          // every route-type button
    std::vector<QToolButton*> m_angeboten;  // the offered ones, in order
};

// The dialog of the main window's new-route action: created, shown modally
// over the parent and freed. The modal result.
int NeueTrasseAuswaehlen(QWidget* parent);
