#pragma once
// TFormInputZahl: the number input that structure objects and the parts list
// use to edit one integer. The caller creates it, sets texts, range and
// value, shows it modally and reads the value on OK.

#include "base/ui/GanzzahlFeld.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

class TFormInputZahl : public QDialog {
    Q_OBJECT
public:
    explicit TFormInputZahl(QWidget* parent = nullptr);
    ~TFormInputZahl() override;

    void SetEditCaption(const QString& caption);
    // The trimmed text; an empty description hides its label.
    void SetBeschreibung(const QString& text);
    QString GetBeschreibung() const;
    void SetMinValue(int value);
    void SetMaxValue(int value);
    int GetMinValue() const;
    int GetMaxValue() const;
    void SetValue(int value);
    int GetValue() const;
    void UpdateHint();
    void Translate();

    QWidget* PanelBeschreibung = nullptr;
    QLabel* LabelBeschreibung = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* LabelEditCaption = nullptr;
    TGanzzahlFeld* EditZahl = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* BitBtn2 = nullptr;
};

// Lets the drawing objects' number input (IZahlEingabe) use this dialog.
void InstallZahlEingabe();
