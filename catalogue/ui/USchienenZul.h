#pragma once
// TFormSchienenConfig: the two permitted-deflection ratios of the open
// project, one for beams and one for cantilevers. Created for one use.

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TGanzzahlFeld;

class TFormSchienenConfig : public QDialog {
    Q_OBJECT
public:
    explicit TFormSchienenConfig(QWidget* parent = nullptr);

    // The project's ratios (DurchbiegSchiene, DurchbiegKonsole); none given
    // returns false without showing anything. On OK both are written back and
    // true is returned; Cancel leaves them unchanged.
    bool Execute(double* DurchbiegSchiene, double* DurchbiegKonsole);
    void Translate();

private:
    struct Gruppe {
        QGroupBox* box = nullptr;
        std::array<QRadioButton*, 4> knopf{};
        TGanzzahlFeld* def = nullptr;
    };
    void laden(Gruppe& g, double verhaeltnis);
    static double lesen(const Gruppe& g);
    // OK: a "1 /" choice needs a whole number from 1 to 999 in its field;
    // otherwise a message says so and the dialog stays open.
    void okClick();

    QLabel* cap_ = nullptr;
    Gruppe traeger_;
    Gruppe kragarm_;
    QPushButton* ok_ = nullptr;
    QPushButton* abbrechen_ = nullptr;
};
