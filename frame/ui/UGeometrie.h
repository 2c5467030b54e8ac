#pragma once
// TFormGeometrie: the right part of the main window, a header strip with the
// update and language commands over a notebook with the pages
// "Produktkatalog", "Trasse" and "Projekt".

#include "base/ui/StartForm.h"

class QLabel;
class QStackedWidget;
class QToolButton;

class TFormGeometrie : public TStartForm {
    Q_OBJECT
public:
    explicit TFormGeometrie(QWidget* parent = nullptr);
    ~TFormGeometrie() override;

    // Shows the notebook page of that name; an unknown name changes nothing.
    void ShowPage(const QString& name);
    // The name of the page shown.
    QString ActivePage() const;

    QWidget* PanelGeometrie = nullptr;
    QWidget* Panel1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QLabel* Image1 = nullptr;
    QStackedWidget* NotebookMain = nullptr;
    QWidget* PanelKatalog = nullptr;
    QWidget* PanelTrasse = nullptr;
    QWidget* PanelProjekt = nullptr;
};

extern TFormGeometrie* FormGeometrie;
