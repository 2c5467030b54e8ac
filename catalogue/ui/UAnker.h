#pragma once
// TFormAnker: the anchor tab of the route page. It lists the catalogue's
// anchors that fit the active route's fixing with their utilisation and a
// pass or fail picture, counts those that pass, and lets the user pick one
// or leave the choice to the program. Before each display the anchor pool
// is configured from the active route through the page's configuration
// service, which the program installs at start.

#include "base/ui/StartForm.h"

#include <QIcon>
#include <QString>

#include <functional>

class QLabel;
class TAnker;
class QTableWidget;
class QToolBar;
class QToolButton;
class TAnkerPool;

class TFormAnker : public TStartForm {
    Q_OBJECT
public:
    explicit TFormAnker(QWidget* parent = nullptr);
    ~TFormAnker() override;

    // Configures the pool for the active route; false when there is no
    // project or no active route. Raises the configuration messages.
    using TKonfiguration = std::function<bool(TAnkerPool& Pool)>;
    void SetKonfiguration(TKonfiguration K) { FKonfiguration = std::move(K); }

    // The ceiling anchor of the active route's intermediate rods when they
    // hang on anchors of their own (a rail frame's): the chosen anchor in a
    // pool of its own, its anchor points 2 and 3 loaded with the rods'
    // tensions, or the message why it cannot be checked.
    struct TStabanker {
        bool Vorhanden = false;
        TAnker* Anker = nullptr;   // none when no anchor fits the rods' thread
        QString Fehler;
    };
    using TStabankerQuelle = std::function<TStabanker()>;
    void SetStabankerQuelle(TStabankerQuelle Q) { FStabanker = std::move(Q); }

    // Rebuilds the page for the active route.
    void RefreshAnker();
    // The pool as the active route needs it; false without one.
    bool InitAnkerPool();
    void Translate();

    void ToolButtonAutoSelectClick();
    void StringGridAnkerClickCell(int Row);

    // The anchor pool the page shows (the data module's); nullptr without one.
    static TAnkerPool* Pool();

    // The text of the count label in the program's small HTML.
    QString LabelText() const { return FLabelText; }

    QWidget* PanelAnker = nullptr;
    QLabel* PanelCaption = nullptr;    // the page's message while the list is hidden
    QToolBar* ToolBar = nullptr;
    QToolButton* ToolButtonAutoSelect = nullptr;
    QLabel* LabelAnkerCap = nullptr;
    QTableWidget* StringGridAnker = nullptr;
    // The rods' own ceiling anchor with its load and verdict; hidden when
    // the route's rods hang on none of their own.
    QLabel* LabelStabanker = nullptr;

private:
    void ZeileWaehlen(const QString& ArtNr);
    // Hides list and toolbar and shows text 723 or 724 instead.
    void ListeVerbergen(int Meldung);
    // Hides list and toolbar and shows why the anchors cannot be checked.
    void FehlerZeigen(const QString& Meldung);
    void StabankerZeigen();
    // Fills the list from the configured pool; raises the pool's messages.
    void Aufbauen();
    // The count label: P anchors pass of S.
    void ZeigeAnzahl(int P, int S);

    TKonfiguration FKonfiguration;
    TStabankerQuelle FStabanker;
    QIcon FBilder[3];         // pass, fail, automatic choice
    QString FTextAnzahl;      // 722
    QString FTextKeineTrasse; // 723
    QString FTextKeinAnker;   // 724
    QString FLabelText;
    int FMeldung = 723;   // the message shown instead of the list (0: none)
    int FBestanden = 0;
    int FGeeignet = 0;
    bool FAufbau = false;
};

extern TFormAnker* FormAnker;
