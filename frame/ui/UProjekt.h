#pragma once
// TFormProjekt: one of the long-lived forms created at start. Its panel is docked
// into the main window at the first show.

#include "frame/ui/StartForm.h"

#include <QScrollArea>


class TFormProjekt : public TStartForm {
    Q_OBJECT
public:
    explicit TFormProjekt(QWidget* parent = nullptr);
    ~TFormProjekt() override;

    QScrollArea* ScrollBoxBeschreibungProjekt = nullptr;
};

extern TFormProjekt* FormProjekt;
