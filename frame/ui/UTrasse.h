#pragma once
// TFormTrasse: the route page with its tabs (description, drawing, anchors,
// results, parts list).

#include "base/ui/StartForm.h"

class QTabWidget;

class TFormTrasse : public TStartForm {
    Q_OBJECT
public:
    explicit TFormTrasse(QWidget* parent = nullptr);
    ~TFormTrasse() override;

    QTabWidget* PageControlTrasse = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheetZeichnung = nullptr;
    QWidget* TabSheetAnker = nullptr;
    QWidget* TabSheetErgebnis = nullptr;
    QWidget* TabSheetStueliTrasse = nullptr;
};

extern TFormTrasse* FormTrasse;
