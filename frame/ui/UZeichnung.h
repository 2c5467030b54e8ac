#pragma once
// TFormZeichnung: the drawing window. It holds the open project; the main
// window reaches the project only through the operations below.

#include "frame/ui/StartForm.h"

class QScrollArea;

class TFormZeichnung : public TStartForm {
    Q_OBJECT
public:
    explicit TFormZeichnung(QWidget* parent = nullptr);
    ~TFormZeichnung() override;

    // --- the open project, as closing the program needs it -------------------
    // A project exists.
    bool HatProjekt() const;
    // Number of routes of the open project (0 without a project).
    int ProjektTrassenAnzahl() const;
    // Frees the open project; afterwards there is none.
    void ProjektFreigeben();
    // Redraw request (flags: 1 no recalculation, 2 recalculate during a drag,
    // 4 drop the selection, 8 hide the add-pipe buttons).
    void Neuzeichnen(int flags);

    QWidget* PanelZeichnung = nullptr;
    QScrollArea* ScrollBox = nullptr;
    QWidget* PanelBox = nullptr;
};

extern TFormZeichnung* FormZeichnung;
