#pragma once
// TFormTrasse: the route page with its tabs: the active route's description,
// the drawing, the anchors, the results and the parts lists. The page keeps a
// copy of the active route's data; the description tab edits it and hands
// every change to the route. The parts-list view exists only while the
// parts-list tab is shown for an active route.

#include "base/ui/StartForm.h"

#include <QPointer>

class QLabel;
class QScrollArea;
class QTabBar;
class QTabWidget;
class TProjektData;
class TProjektSeite;

// A tab page that shows a red centred notice while none of its other
// children is visible (the notice lies under the docked view).
class TNotizSeite : public QWidget {
    Q_OBJECT
public:
    explicit TNotizSeite(QWidget* Parent = nullptr);
    QPointer<QLabel> Notiz;

protected:
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    void NotizAnpassen();
};

class TFormTrasse : public TStartForm {
    Q_OBJECT
public:
    explicit TFormTrasse(QWidget* parent = nullptr); // FormCreate
    ~TFormTrasse() override;                         // FormDestroy

    // Copies the active route's data (none: clears it) and shows it.
    void SetProjektData(const TProjektData* Data);
    // The shown tab follows the active route.
    void RefreshPage();
    void PageControlTrasseChange();
    void TabControlStuecklisteChange();
    void Translate();
    void ShowData();
    void ReadForm();
    const TProjektData& GetProjektData() const;

    QTabWidget* PageControlTrasse = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheetZeichnung = nullptr;
    QWidget* TabSheetAnker = nullptr;
    TNotizSeite* TabSheetErgebnis = nullptr;
    QWidget* TabSheetStueliTrasse = nullptr;

    // Description tab.
    QScrollArea* ScrollBox1 = nullptr;
    TProjektSeite* Beschreibung = nullptr;

    // Parts-list tab: the two list tabs over the view's area.
    QTabBar* TabControlStueckliste = nullptr;
    TNotizSeite* StuecklisteFlaeche = nullptr;

    QLabel* HTMLabelNoErgebnis = nullptr;
    QLabel* HTMLabelNoStueckliste = nullptr;

private:
    void StuecklisteFreigeben(bool MitProtokoll);
    bool m_ende = false;
};

extern TFormTrasse* FormTrasse;
