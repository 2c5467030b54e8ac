#pragma once
// TFormStueliExport: writes the parts list that the parts-list view shows
// into a spreadsheet file (an Office Open XML workbook, ".xlsx"), row for
// row as the view's tree holds it, and opens the file when asked. The view
// creates the dialog for each export, hands it its tree and whether the
// picture column is shown, runs it and frees it.

#include "results/UStueliExportDaten.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeView;

class TFormStueliExport : public QDialog {
    Q_OBJECT
public:
    explicit TFormStueliExport(QWidget* parent = nullptr);
    ~TFormStueliExport() override;

    // Runs the dialog modally.
    int Execute();
    void Translate();

    // The sheet from Grid: the header row, then the rows.
    void WriteHeader();
    void WriteRows();

    void EditExportFileChange();
    void ButtonOKClick();
    // Lets the user choose the file.
    void ButtonDateiClick();

    // The view's tree (not owned), set before the dialog runs.
    QPointer<QTreeView> Grid;
    // The tree's last column is the picture column (not exported).
    bool WithImages = false;

    QLabel* LabelExportFile = nullptr;
    QLineEdit* EditExportFile = nullptr;
    QToolButton* ButtonDatei = nullptr;
    QCheckBox* CheckBoxShowFile = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;
    QPushButton* ButtonHilfe = nullptr;
    // The rows to write.
    TStueliExportBlatt StringGridExport;

private:
    // The file name with the default extension when it has none.
    QString DateiName() const;
};
