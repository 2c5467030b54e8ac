#pragma once
// TFormKatalog: the catalogue browser. One of the long-lived forms created at
// start; its panel is docked into the right-hand "Produktkatalog" page at the
// first show. The upper grid lists the articles of the family chosen in the
// left panel's catalogue bar, the lower page describes the current article
// (texts, data, pictures). A search field finds articles by number or name.

#include "base/ui/StartForm.h"

#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QSplitter;
class QTableWidget;
class QTextBrowser;
class QToolButton;
struct TKatalogFund;

class TFormKatalog : public TStartForm {
    Q_OBJECT
public:
    explicit TFormKatalog(QWidget* parent = nullptr);
    ~TFormKatalog() override;

    // Shows the family `eintrag` of the catalogue group `gruppe`, as the
    // left panel's catalogue bar numbers them (panel index, item index).
    void ShowGruppe(int gruppe, int eintrag);
    // Keeps the texts of the current language and goes back to the first
    // family.
    void Translate();
    // Builds the page of the current article when its number differs from
    // the one shown.
    void BuildKatalogseite();

    // Finds the next article matching the search field and shows it; false
    // when none matches.
    bool Suchen();

    // The catalogue bar shows and marks an item (group, item), through the
    // seam KatalogBar(); without a bar nothing happens.
    void KatalogBarZeigen(int gruppe, int eintrag);

    QWidget* PanelKatalog = nullptr;
    QLineEdit* EditSuche = nullptr;
    QToolButton* ButtonSuche = nullptr;
    QLabel* LabelSuche = nullptr;
    QLabel* LabelSucheErgebnis = nullptr;
    QSplitter* ElSplitter1 = nullptr;
    QTableWidget* DBAdvStringGridKatalog = nullptr;
    QTextBrowser* HTMLViewerKatalogseite = nullptr;

    // The article number of the page shown (at most 10 characters).
    const QString& LetzteArtNr() const { return m_letzteArtNr; }
    // How often the page was built (for tests of the rebuild rule).
    int SeitenAufbauten() const { return m_seitenAufbauten; }

private:
    void KatalogZuruecksetzen();
    void SpaltenAufbauen(int gruppe);
    void GridFuellen();
    void GridZeileWaehlen();
    void DataSourceKatProduktmasterDataChange();

    QString m_letzteArtNr;
    int m_seitenAufbauten = 0;
    bool m_fuellend = false;
    QString m_letzteSuche;
    int m_sucheIndex = -1;
};

extern TFormKatalog* FormKatalog;

// What the browser asks of the catalogue bar that lists its groups and
// families: show the panel of group `gruppe` and mark its item `eintrag`
// (after a reset and at a search hit). The left panel installs it while it
// exists.
struct TKatalogBar {
    std::function<void(int gruppe, int eintrag)> Zeigen;
};
TKatalogBar& KatalogBar();
