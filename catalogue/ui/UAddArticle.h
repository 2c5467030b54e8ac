#pragma once
// TFormAddArticle: the dialog with which the user adds a catalogue article
// to a parts list by hand. Five tabs choose the kind (pipe clamps, screws,
// rails and angles, threaded rods and pins, further articles); the user picks
// a family and an article, sees its description, pictures and drawings, and
// enters the count. One dialog per use.

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTabBar;
class QTableWidget;
class QTextEdit;
class QToolButton;
class TKvDataSet;
class TKvQuery;
class TKvTable;

// The parts-list row the dialog fills on OK.
struct TArtikelWahl {
    QString ArtNr;              // at most 10 characters
    int ArtNrArt = 1;           // 3 on the tab further articles, 1 on the others
    QString Bezeichnung;        // at most 150 characters
    int Stueckzahl = 1;
    QString Hint;               // at most 100 characters
    QString Typ;                // "ARTIKEL"
    QString ArtikelTyp;         // group text of the tab, at most 50 characters
    bool UserDef = true;
    int StueckProPckg = 0;
};

class TFormAddArticle : public QDialog {
    Q_OBJECT
public:
    // `textTabelle` and `lgArtTabelle` are the product-text and article-text
    // tables of the current language; `land` the project's country code
    // (1..13) whose articles are offered.
    TFormAddArticle(QWidget* owner, const QString& textTabelle, const QString& lgArtTabelle, int land);
    ~TFormAddArticle() override;

    // Shows the dialog modally; on OK fills `artikel` and returns true,
    // otherwise leaves it as it was and returns false.
    bool Execute(TArtikelWahl& artikel);

    void Translate();
    void TabControlArtikelChange();

    QTabBar* TabControlArtikel = nullptr;
    QSplitter* SplitterGrids = nullptr;
    QTableWidget* DBGridFam = nullptr;
    QTableWidget* DBGridArtikel = nullptr;
    QLabel* LabelCapProdBeschr = nullptr;
    QTextEdit* DBMemo1 = nullptr;
    QGroupBox* GroupBoxProdPic = nullptr;
    QLabel* ImageProdukt = nullptr;
    QToolButton* ButtonBildZurueck = nullptr;
    QToolButton* ButtonBildVor = nullptr;
    QLabel* DBMemo2 = nullptr;
    QGroupBox* GroupBoxZeichnung = nullptr;
    QLabel* ImageDrawing = nullptr;
    QToolButton* ButtonZeichnungZurueck = nullptr;
    QToolButton* ButtonZeichnungVor = nullptr;
    QLabel* DBMemo3 = nullptr;
    QLabel* LabelEditCaption = nullptr;
    QSpinBox* EditZahl = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonHelp = nullptr;

    TKvQuery* QueryFam = nullptr;
    TKvQuery* QueryArtikel = nullptr;
    TKvTable* TableImageProdukt = nullptr;
    TKvTable* TableImageDrawing = nullptr;
    TKvTable* TableProduktText = nullptr;
    TKvTable* TableProduktImgText = nullptr;
    TKvTable* TableDrawingImgText = nullptr;

    // The picture files shown now (empty when none).
    const QString& AktProduktBild() const { return m_aktProduktBild; }
    const QString& AktZeichnung() const { return m_aktZeichnung; }
    // How often a picture was loaded (for tests of the reload rule).
    int BildLadungen() const { return m_bildLadungen; }

private:
    void DataSourceImageDataChange();
    void BildLaden(QLabel* image, const QString& dateiname);
    void FamilienZeigen();
    void ArtikelZeigen();
    void TexteZeigen();

    QString m_bildOrdner;
    QString m_aktProduktBild;
    QString m_aktZeichnung;
    QString m_textTabelle;
    QString m_lgArtTabelle;
    int m_land = 1;
    QString m_text762, m_text763;
    int m_bildLadungen = 0;
    bool m_fuellend = false;
    QMetaObject::Connection m_famLink;
};

// Shows the dialog for one use with the tables of the current language and
// the catalogue lists' country; true with `artikel` filled on OK.
bool ArtikelHinzufuegenDialog(QWidget* owner, TArtikelWahl& artikel);
