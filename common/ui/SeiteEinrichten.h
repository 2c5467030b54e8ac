#pragma once
// The page set-up dialog: paper size and orientation, nothing else. It is
// reached from the main window's page set-up and from the print preview;
// the choice is stored (common/SeitenEinrichtung.h) and used by the next
// print.

#include "common/SeitenEinrichtung.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QDialogButtonBox;
class QPrinter;
class QRadioButton;

class TFormSeiteEinrichten : public QDialog {
    Q_OBJECT
public:
    // `Formate` are the paper sizes offered; `Seite` is the choice shown first
    // (its size is added when it is not among them).
    TFormSeiteEinrichten(QWidget* Parent, const QList<QPageSize>& Formate, const TSeitenEinrichtung& Seite);

    TSeitenEinrichtung Auswahl() const;

    QComboBox* ComboBoxPapier = nullptr;
    QRadioButton* RadioButtonHoch = nullptr;
    QRadioButton* RadioButtonQuer = nullptr;
    QDialogButtonBox* Knoepfe = nullptr;
};

// The paper sizes a printer offers: those of the system printer it prints
// on, else (a PDF file, or a printer that names none) the usual sheets.
QList<QPageSize> SeitenFormate(const QPrinter* Drucker);

// Shows the dialog for the stored choice (or, with a printer, for that
// printer's current page) and, on OK, stores the choice and applies it to
// the printer. True on OK.
bool SeiteEinrichten(QWidget* Parent, QPrinter* Drucker = nullptr);

// Gives a printer the stored page set-up.
void SeiteAnwenden(QPrinter& Drucker, const TSeitenEinrichtung& Seite);
