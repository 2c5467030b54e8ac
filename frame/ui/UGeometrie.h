#pragma once
// TFormGeometrie: the right part of the main window, a header strip over a
// notebook with the pages "Produktkatalog", "Trasse" and "Projekt".

#include "base/ui/StartForm.h"

class QStackedWidget;

class TFormGeometrie : public TStartForm {
    Q_OBJECT
public:
    explicit TFormGeometrie(QWidget* parent = nullptr);
    ~TFormGeometrie() override;

    // Shows the notebook page of that name.
    void ShowPage(const QString& name);

    QWidget* PanelGeometrie = nullptr;
    QWidget* Panel1 = nullptr;
    QStackedWidget* NotebookMain = nullptr;
    QWidget* PanelKatalog = nullptr;
    QWidget* PanelTrasse = nullptr;
    QWidget* PanelProjekt = nullptr;
};

extern TFormGeometrie* FormGeometrie;
