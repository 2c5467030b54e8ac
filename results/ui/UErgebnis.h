#pragma once
// The result view: one tab per calculated member of a route (beams, posts,
// intermediate supports hung on threaded rods) and, below it, one tab per
// result type (system, diagrams, statics, fixing). Selecting a tab writes
// the page from the templates when its file does not exist yet and shows it.
//
// Init is called with the route after every calculation, when the active
// route changes, when the anchor choice changes, and with none for a new
// project; it deletes the generated pages, so a recalculated route never
// shows a stale page or diagram. A page once shown is kept as a document
// until then (or until the language changes, or its file changes), so that
// a tab shown again does not build the page again.

#include "results/UErgebnisQuelle.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <QDateTime>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class QTabBar;
class QTextBrowser;
class QTextDocument;

class TFormErgebnis : public QWidget {
    Q_OBJECT
public:
    explicit TFormErgebnis(QWidget* parent = nullptr);
    ~TFormErgebnis() override;

    // Shows the results of the route (none: hides the tabs). The route must
    // stay valid until the next Init.
    void Init(const IErgebnisQuelle* Trasse);

    // Shows the page of the selected element and result type, writing it
    // first when needed. Also called when the route page's results tab is
    // selected.
    void TabControlErgebnisChange();

    // The captions of both tab rows in the current language, keeping the
    // selection (the page hosting the view calls it on a change of language).
    // Pages already written are written again in the new language.
    void Translate();

    // Whether the route page shows its results tab now (the page of the
    // selected tab is then shown at once); shown when not set.
    void SetErgebnisTabSichtbar(std::function<bool()> Sichtbar) { FErgebnisTabSichtbar = std::move(Sichtbar); }
    // Shows the error of a page that could not be written; a message box
    // when not set.
    void SetFehlerAnzeige(std::function<void(const QString&)> Anzeige) { FFehlerAnzeige = std::move(Anzeige); }

    // One entry per element tab: 0 beam, 1 post, 2 intermediate support,
    // and the member's index from 0.
    struct TElement {
        std::uint8_t Art = 0;
        int Index = 0;
    };
    std::vector<TElement> Elemente;

    // The controls (tests and the print action look at them).
    QWidget* TabControlTraeger = nullptr;  // holds both tab rows and the view
    QTabBar* ElementTabs = nullptr;
    QTabBar* TabControlErgebnistyp = nullptr;
    QTextBrowser* HTMLViewerErgebnis = nullptr;

    // The page file shown last (empty when none).
    QString AngezeigteSeite() const { return FAngezeigteSeite; }

private:
    void BuildTabs();
    void ZeigeSeite(const QString& Datei);
    void ZeigeFehler(const QString& Text);
    // Drops the kept pages; the view shows an empty document.
    void SeitenVerwerfen();

    const IErgebnisQuelle* FTrasse = nullptr;
    QString FAngezeigteSeite;
    // The pages shown since the last Init, by file, with the file's time
    // and size when it was read; owned by the form, not by the browser.
    struct TSeite {
        QTextDocument* Dokument = nullptr;
        QDateTime Geaendert;
        qint64 Groesse = -1;
    };
    std::map<QString, TSeite> FSeiten;
    // The document shown when there is no page; the browser deletes no
    // document it is handed, so none is made per change.
    QTextDocument* FLeer = nullptr;
    void LeerZeigen();
    bool FAufbau = false;
    std::function<bool()> FErgebnisTabSichtbar;
    std::function<void(const QString&)> FFehlerAnzeige;
};

// The one result view of the main program, set by its creator.
extern QPointer<TFormErgebnis> FormErgebnis;
