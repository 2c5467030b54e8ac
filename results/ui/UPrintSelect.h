#pragma once
// The dialog in which the user chooses, route by route, what to print.

#include "results/UPrintObj.h"

#include <QDialog>

class QPushButton;
class QTableWidget;
class QTableWidgetItem;

class TFormPrintSelect : public QDialog {
public:
    explicit TFormPrintSelect(QWidget* owner = nullptr);

    // False at once without options; else fills the grid, shows the dialog
    // modally and on OK stores the choices.
    bool Execute(TPrintOption* Options);

    void FillGrid(const TPrintOption& Options);
    void ReadGrid(TPrintOption& Options) const;
    void Translate();

    // Grid and button handlers.
    void StringGridPrintDataClickCell(int Row, int Col);
    void SpeedButtonOKClick();

    QTableWidget* StringGridPrintData = nullptr;
    QPushButton* SpeedButtonOK = nullptr;
    QPushButton* SpeedButtonAbbrechen = nullptr;
    QPushButton* SpeedButtonHilfe = nullptr;
    QString ProjektCaption;

    const TDruckauswahlRaster& Raster() const { return FRaster; }

private:
    void ZeigeRaster();
    void HakenGeaendert(QTableWidgetItem* Item);

    TDruckauswahlRaster FRaster;
    bool FZeige = false;
};

// Plugs the dialog in as the print run's choice.
void InstallPrintSelect();
