#pragma once
// TFormObjektinspektor: one of the long-lived forms created at start. Its panel is docked
// into the main window at the first show.

#include "base/ui/StartForm.h"


class TFormObjektinspektor : public TStartForm {
    Q_OBJECT
public:
    explicit TFormObjektinspektor(QWidget* parent = nullptr);
    ~TFormObjektinspektor() override;

    QWidget* PanelObjektinspektor = nullptr;
    // The project and catalogue bars of the left panel; the main window
    // frees them while it closes, when all forms still exist.
    QWidget* InspectorBarProjekt = nullptr;
    QWidget* InspectorBarKatalog = nullptr;
};

extern TFormObjektinspektor* FormObjektinspektor;
