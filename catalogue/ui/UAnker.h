#pragma once
// TFormAnker: one of the long-lived forms created at start. Its panel is docked
// into the main window at the first show.

#include "base/ui/StartForm.h"


class TFormAnker : public TStartForm {
    Q_OBJECT
public:
    explicit TFormAnker(QWidget* parent = nullptr);
    ~TFormAnker() override;

    QWidget* PanelAnker = nullptr;
};

extern TFormAnker* FormAnker;
