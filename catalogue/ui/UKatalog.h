#pragma once
// TFormKatalog: one of the long-lived forms created at start. Its panel is docked
// into the main window at the first show.

#include "base/ui/StartForm.h"


class TFormKatalog : public TStartForm {
    Q_OBJECT
public:
    explicit TFormKatalog(QWidget* parent = nullptr);
    ~TFormKatalog() override;

    // Shows the family `eintrag` of the catalogue group `gruppe`, as the
    // left panel's catalogue bar numbers them.
    void ShowGruppe(int gruppe, int eintrag);

    QWidget* PanelKatalog = nullptr;
};

extern TFormKatalog* FormKatalog;
