#pragma once
// TFormSelectLand: the country of the product range, asked for a new project.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class TFormSelectLand : public QDialog {
    Q_OBJECT
public:
    explicit TFormSelectLand(QWidget* parent = nullptr);
    ~TFormSelectLand() override;

    // Shows the dialog, preselecting `country` unless it is 0. On return
    // `country` holds the selected code (0 when none is selected); true when
    // the dialog ended with OK.
    static bool Execute(int& country, QWidget* parent = nullptr);

    // Selects a code; a code outside 1..13 leaves the list without selection.
    void SelectCode(int code);
    // The code of the selected item, 0 when none is selected.
    int SelectedCode() const;
    void ButtonOKClick();

    QLabel* LabelBeschreibung = nullptr;
    QComboBox* ComboBoxLand = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;

private:
    void UpdateOk();
};

// The name of a country code in the current language; raises
// EKolvanti("Das Land ist nicht hinterlegt") for a code outside 1..13.
QString LandName(int code);
