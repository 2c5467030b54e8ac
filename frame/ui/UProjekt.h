#pragma once
// TFormProjekt: one of the long-lived forms created at start. Its panel is docked
// into the main window at the first show.

#include "base/ui/StartForm.h"

#include <QScrollArea>

#include <cstdint>

class TProjektData;
class TProjektSeite;


class TFormProjekt : public TStartForm {
    Q_OBJECT
public:
    explicit TFormProjekt(QWidget* parent = nullptr);
    ~TFormProjekt() override;

    // The page's copy of the open project's data (none: cleared data).
    void SetProjektData(const TProjektData* Data);
    // The country of the page's project data.
    std::uint8_t getLand() const;
    void Translate();

    QScrollArea* ScrollBoxBeschreibungProjekt = nullptr;
    TProjektSeite* Seite = nullptr;
};

extern TFormProjekt* FormProjekt;
