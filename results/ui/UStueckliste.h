#pragma once
// TFormStueckliste: the parts-list view shown on the route page's parts-list
// tab. It exists only while that tab is shown for an active route. It shows
// the active route's assembly list or order list as a tree and carries the
// list's commands: generate for a number of identical routes, article
// pictures, expand and collapse, export, clear, and for the order list add
// and remove an article and change its count.

#include "results/UStuecklisteAnsicht.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QModelIndex;
class QToolButton;
class QTreeView;
class TKvTable;
class TStuecklisteData;
struct TStuecklisteArtikel;

// --- Seams the program installs at start ----------------------------------------------

// The active route's list of the kind (0 assembly, 1 order); nullptr while
// there is no active route. Asked at every use: a route may be freed or
// replaced in between.
using TStuecklisteQuelle = TStuecklisteData* (*)(int Typ);
extern TStuecklisteQuelle StuecklisteDerAktivenTrasse;

// The add-article dialog: shows it modally for the view (Owner) and on OK
// fills Artikel (a row of the user's additions) and returns true; on cancel
// returns false and leaves Artikel as it was. Empty while no dialog is
// installed; the add command is then disabled.
using TStuecklisteArtikelHinzufuegen = bool (*)(QWidget* Owner, TStuecklisteArtikel& Artikel);
extern TStuecklisteArtikelHinzufuegen StuecklisteArtikelHinzufuegen;

class TFormStueckliste : public QWidget {
    Q_OBJECT
public:
    explicit TFormStueckliste(QWidget* parent = nullptr);
    ~TFormStueckliste() override;

    // Shows the active route's assembly list (0) or order list (1); any
    // other kind raises "Typ der Stückliste noch nicht hinterlegt".
    void ShowStueckliste(int tabIndex);

    // The list shown (asked from the active route), nullptr without one.
    TStuecklisteData* Liste() const;
    int Typ() const { return FTyp; }
    // The shown list has been generated.
    bool IsVorhanden() const;

    // The commands.
    void ButtonGenerateClick();
    void ToolButtonWithImagesClick();
    void ToolButtonExpandClick();
    void ToolButtonCollapseClick();
    void ToolButtonExportClick();
    void ToolButtonClearStueliClick();
    void ToolButtonAddClick();
    void ToolButtonDelClick();
    void ToolButtonEditCountClick();

    void Translate();

    // The panel the route page places into its parts-list tab control.
    QWidget* PanelStueckliste = nullptr;
    QWidget* ToolBar1 = nullptr;
    QLabel* LabelCapAnzahlTrassen = nullptr;
    QLabel* LabelAnzahlTrassen = nullptr;
    QToolButton* ToolButtonGenerate = nullptr;
    QToolButton* ToolButtonWithImages = nullptr;
    QToolButton* ToolButtonExpand = nullptr;
    QToolButton* ToolButtonCollapse = nullptr;
    QToolButton* ToolButtonExport = nullptr;
    QToolButton* ToolButtonClearStueli = nullptr;
    QToolButton* ToolButtonAdd = nullptr;
    QToolButton* ToolButtonDel = nullptr;
    QToolButton* ToolButtonEditCount = nullptr;
    QLabel* HTMLLabelNoStueli = nullptr;
    // The tree grid over the parts-list table.
    QTreeView* TreeStueckliste = nullptr;
    TStuecklisteModell* ModellStueckliste = nullptr;
    TKvTable* TableStueli = nullptr;

private:
    // ShowStueckliste; TabelleAktuell: the caller has just written the
    // shown list into the open table, which then holds its rows already.
    void Zeigen(int tabIndex, bool TabelleAktuell);
    // TabelleGelesen: the caller has just read the table, so it is not
    // read again.
    void BuildColumns(bool TabelleGelesen = false);
    void ShowAnzahl(bool Zeigen);
    void UpdateButtons();
    void LoadPictures();
    // The selected row, invalid when none.
    QModelIndex Auswahl() const;
    QString Bilderordner() const;

    int FTyp = StuecklisteMontage;
};

// The view while one exists, empty otherwise.
extern QPointer<TFormStueckliste> FormStueckliste;
