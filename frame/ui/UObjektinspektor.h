#pragma once
// TFormObjektinspektor: the left panel of the main window. Its catalogue tab
// lists the catalogue groups and their families; its project tab offers the
// commands, the routes of the open project, the export panels and the help
// topics. The panel also chooses the page of the right-hand side: the
// catalogue tab shows the product catalogue, the project tab the page shown
// there last (project data or route).

#include "base/ui/StartForm.h"
#include "frame/ui/KvPanelLeiste.h"

#include <QString>

#include <cstdint>

class QFrame;
class QTabWidget;

class TFormObjektinspektor : public TStartForm {
    Q_OBJECT
public:
    explicit TFormObjektinspektor(QWidget* parent = nullptr); // FormCreate
    ~TFormObjektinspektor() override;

    // Captions in the current language; rebuilds the catalogue bar.
    void Translate();
    // The route list of the project bar from the open project.
    void RefreshTrassen();

    void InspectorBarProjektPanelOpen(int Panel);
    void InspectorBarProjektItemClick(int Panel, int Item);
    void InspectorBarKatalogItemClick(int Panel, int Item);
    void InspectorBarKatalogPanelOpen(int Panel);
    // Opens the panel of a catalogue group and marks its item `Eintrag`
    // as the one shown (the catalogue browser's reset and search hits).
    void KatalogBarZeigen(int Gruppe, int Eintrag);
    void PageControlObjektinspektorChange();
    // Message 1037, posted by a click in the project bar: unmarks every item
    // except the route list's.
    void IntAuswahlAufheben();
    // The project tab with the route list open and the route page shown
    // (after a new route or when a project is shown).
    void ProjektTabTrassenZeigen();

    // The notebook page shown last from the project tab.
    const QString& GetProjektSeite() const { return ProjektSeite; }
    // Panel and item of the catalogue entry clicked last.
    static int GetKatalogGruppe();
    static int GetKatalogEintrag();

    QFrame* PanelObjektinspektor = nullptr;
    QTabWidget* PageControlObjektinspektor = nullptr;
    QWidget* TabSheetKolvanti = nullptr;
    QWidget* TabSheetProjekt = nullptr;
    // The project and catalogue bars; the main window frees them while it
    // closes, when all forms still exist.
    TKvPanelLeiste* InspectorBarProjekt = nullptr;
    TKvPanelLeiste* InspectorBarKatalog = nullptr;

private:
    // Art 0: a catalogue panel with the caption; Art 1: an item of the last
    // panel with the picture `Bild` of the image list.
    void AddKatalogEintrag(std::uint8_t Art, const QString& Caption, int Bild = -1);
    void SelectKatalogEintrag();
    void SetProjektSeite(const QString& Name);

    QString ProjektSeite;
};

extern TFormObjektinspektor* FormObjektinspektor;
