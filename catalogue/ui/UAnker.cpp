/*
 * Shows the anchors suitable for the current fixing with their utilisation and verdict, and passes
 * the user's choice to the anchor pool. RefreshAnker is the entry: it has the pool configured,
 * lets Aufbauen fill the grid or show a message, and then writes the line for the rod anchor.
 * Clicks in the grid and on the automatic button go straight to the pool, which holds the
 * selection. What is shown at the moment is remembered in FMeldung, FLabelText and the two counts,
 * so that Translate can write it again in another language.
 */
#include "catalogue/ui/UAnker.h"

#include "base/MainStart.h"
#include "base/Sprachauswahl.h"
#include "base/ui/ULogo.h"
#include "catalogue/UAnkerPool.h"
#include "catalogue/UDBModul.h"
#include "common/MenuBilder.h"
#include "common/ui/KvHtmlHintUi.h"
#include "common/ui/NuvradoToolsUi.h"
#include "platform/KvError.h"
#include "platform/KvNumbers.h"

#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

// The page now in use: set by the constructor and cleared by the destructor.
TFormAnker* FormAnker = nullptr;

namespace {

// The page's pictures: 0 anchor passes, 1 anchor fails (the program's tick
// and cross), 2 the automatic choice.
QIcon BildZeichnen(int Nr)
{
    if (Nr == 0)
        return QIcon(QPixmap::fromImage(MenuBild(157)));
    if (Nr == 1)
        return QIcon(QPixmap::fromImage(MenuBild(156)));
    QImage b = MenuBild(155);  // an anchor in concrete
    // A painter needs a real image to draw on, so a missing picture is replaced by a transparent
    // 16 x 16 one and the letter A still appears.
    if (b.isNull()) {
        b = QImage(16, 16, QImage::Format_ARGB32);
        b.fill(Qt::transparent);
    }
    QPainter p(&b);
    p.setPen(QColor(0x00, 0x00, 0xC0));
    QFont f = p.font();
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(7, 7, 9, 9), Qt::AlignCenter, QStringLiteral("A"));
    return QIcon(QPixmap::fromImage(b));
}

// A utilisation as the page writes it: percent with two decimals and the
// system's separator; a value that is not finite is "-".
QString Prozent(double Ausnutzung)
{
    // Infinity and NaN have no useful percentage. A finite 0.8734 becomes 87.34 %, with the point
    // replaced by the system's separator.
    if (!std::isfinite(Ausnutzung))
        return QStringLiteral("-");
    QString s = QString::number(Ausnutzung * 100.0, 'f', 2);
    s.replace(QLatin1Char('.'), SystemDecimalSeparator());
    return s + QStringLiteral(" %");
}

// The pass or fail picture centred at the top of its cell.
class TBildMitte : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Changes only where the icon sits; the base class has already filled in the rest from the
    // item, and painting stays with it.
    void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override
    {
        QStyledItemDelegate::initStyleOption(Option, Index);
        Option->decorationAlignment = Qt::AlignHCenter | Qt::AlignTop;
        Option->decorationPosition = QStyleOptionViewItem::Top;
    }
};

} // namespace

TFormAnker::TFormAnker(QWidget* parent) : TStartForm(parent)
{
    FormAnker = this;
    setObjectName(QStringLiteral("FormAnker"));
    for (int i = 0; i < 3; ++i)
        FBilder[i] = BildZeichnen(i);
    PanelAnker = new QWidget(this);
    PanelAnker->setObjectName(QStringLiteral("PanelAnker"));
    auto* layout = new QVBoxLayout(PanelAnker);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PanelCaption = new QLabel(PanelAnker);
    PanelCaption->setObjectName(QStringLiteral("PanelCaption"));
    PanelCaption->setAlignment(Qt::AlignCenter);
    PanelCaption->setWordWrap(true);

    ToolBar = new QToolBar(PanelAnker);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setMovable(false);
    ToolBar->setIconSize(QSize(16, 16));
    ToolButtonAutoSelect = new QToolButton(ToolBar);
    ToolButtonAutoSelect->setObjectName(QStringLiteral("ToolButtonAutoSelect"));
    ToolButtonAutoSelect->setCheckable(true);
    ToolButtonAutoSelect->setChecked(true);
    ToolButtonAutoSelect->setIcon(FBilder[2]);
    ToolBar->addWidget(ToolButtonAutoSelect);
    ToolBar->addSeparator();
    LabelAnkerCap = new QLabel(ToolBar);
    LabelAnkerCap->setObjectName(QStringLiteral("LabelAnkerCap"));
    LabelAnkerCap->setTextFormat(Qt::RichText);
    ToolBar->addWidget(LabelAnkerCap);

    StringGridAnker = new QTableWidget(0, 4, PanelAnker);
    StringGridAnker->setObjectName(QStringLiteral("StringGridAnker"));
    StringGridAnker->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGridAnker->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGridAnker->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridAnker->setAlternatingRowColors(true);
    StringGridAnker->verticalHeader()->hide();
    StringGridAnker->verticalHeader()->setDefaultSectionSize(18);
    StringGridAnker->setIconSize(QSize(16, 16));
    const int breiten[] = {64, 195, 115, 65};
    for (int i = 0; i < 4; ++i)
        StringGridAnker->setColumnWidth(i, breiten[i]);
    // The view does not take ownership of a column delegate, so the grid is passed as its parent
    // and deletes it.
    StringGridAnker->setItemDelegateForColumn(3, new TBildMitte(StringGridAnker));

    LabelStabanker = new QLabel(PanelAnker);
    LabelStabanker->setObjectName(QStringLiteral("LabelStabanker"));
    LabelStabanker->setTextFormat(Qt::RichText);
    LabelStabanker->setWordWrap(true);
    LabelStabanker->setContentsMargins(4, 4, 4, 4);

    // Caption and grid have the same stretch because they take turns: one is hidden while the
    // other is shown, and the visible one gets the space.
    layout->addWidget(PanelCaption, 1);
    layout->addWidget(ToolBar);
    layout->addWidget(StringGridAnker, 1);
    layout->addWidget(LabelStabanker);
    ToolBar->hide();
    StringGridAnker->hide();
    LabelStabanker->hide();

    // Both signals come from user action alone. clicked is not sent by setChecked, and cellClicked
    // is not sent by selectRow, so Aufbauen can set the button and the row without writing a
    // choice back to the pool.
    connect(ToolButtonAutoSelect, &QToolButton::clicked, this, [this] { ToolButtonAutoSelectClick(); });
    connect(StringGridAnker, &QTableWidget::cellClicked, this, [this](int row, int) { StringGridAnkerClickCell(row); });
    SetDockControl(PanelAnker);

    // FormCreate
    FixFormFontForDpi(this);
    LogoStep(lsAnker);
    Translate();
    if (FormLG)
        FormLG->SetTranslateTarget(TTranslateTarget::Anker, this, [this] { Translate(); });
}

TFormAnker::~TFormAnker()
{
    // A page created later may have taken over the pointer; then it must not be cleared by the
    // older one.
    if (FormAnker == this)
        FormAnker = nullptr;
}

TAnkerPool* TFormAnker::Pool() { return DatMod ? DatMod->AnkerPool() : nullptr; }

void TFormAnker::Translate()
{
    FTextAnzahl = GetText(722);
    FTextKeineTrasse = GetText(723);
    FTextKeinAnker = GetText(724);
    ToolButtonAutoSelect->setToolTip(
        HtmlHintRichText(GetText(725) + QStringLiteral("<br>") + GetText(726) + QStringLiteral("<br>") + GetText(727)));
    StringGridAnker->setHorizontalHeaderLabels({GetText(728), GetText(729), GetText(730), GetText(731)});
    // the message or count shown now in the new language
    if (FMeldung == 723)
        PanelCaption->setText(FTextKeineTrasse);
    else if (FMeldung == 724)
        PanelCaption->setText(FTextKeinAnker);
    // FLabelText is empty until a count has been shown and again after an error, so no count is
    // written in those states.
    if (!FLabelText.isEmpty())
        ZeigeAnzahl(FBestanden, FGeeignet);
    // isHidden looks at the label's own state, so this also works while the whole page is not
    // visible. The line is built anew, including its checks.
    if (!LabelStabanker->isHidden())
        StabankerZeigen();
}

// False when there is no pool, no configuration callback, or the callback itself refuses. Aufbauen
// relies on a true result, because it dereferences the pool without a test.
bool TFormAnker::InitAnkerPool()
{
    TAnkerPool* pool = Pool();
    return pool && FKonfiguration && FKonfiguration(*pool);
}

void TFormAnker::ListeVerbergen(int Meldung)
{
    ToolBar->hide();
    StringGridAnker->hide();
    FMeldung = Meldung;
    PanelCaption->setText(Meldung == 723 ? FTextKeineTrasse : Meldung == 724 ? FTextKeinAnker : QString());
    PanelCaption->show();
}

// P is the number that pass and S the number that are suitable, so P must be counted within S.
// With P = 3 and S = 8 the label shows 3 beside the tick and 5 beside the cross.
void TFormAnker::ZeigeAnzahl(int P, int S)
{
    FBestanden = P;
    FGeeignet = S;
    FLabelText = QStringLiteral("%1:     %2 x <IMG src=\"idx:0\">     %3 x <IMG src=\"idx:1\">")
                     .arg(FTextAnzahl)
                     .arg(P)
                     .arg(S - P);
    // the page's pictures 0 and 1 are the program's tick and cross
    QString anzeige = FLabelText;
    // The closing quote belongs to the search text: after the first replacement the label contains
    // idx:157 followed by a quote, which the search for idx:1 and a quote does not hit.
    anzeige.replace(QStringLiteral("idx:0\""), QStringLiteral("idx:157\""));
    anzeige.replace(QStringLiteral("idx:1\""), QStringLiteral("idx:156\""));
    // HTML folds runs of spaces into one, so the five spaces become four non-breaking ones and a
    // normal one.
    anzeige.replace(QStringLiteral("     "), QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp; "));
    LabelAnkerCap->setText(HtmlHintRichText(anzeige));
}

void TFormAnker::FehlerZeigen(const QString& Meldung)
{
    ToolBar->hide();
    StringGridAnker->hide();
    // Aufbauen may have failed halfway through the rows; emptying the grid leaves no partial list
    // behind.
    StringGridAnker->setRowCount(0);
    FMeldung = 0;
    FLabelText.clear();
    PanelCaption->setText(Meldung);
    PanelCaption->show();
}

void TFormAnker::StabankerZeigen()
{
    // Without a callback a default TStabanker is used, and Vorhanden decides whether there is a
    // line at all.
    const TStabanker S = FStabanker ? FStabanker() : TStabanker{};
    if (!S.Vorhanden) {
        LabelStabanker->hide();
        LabelStabanker->clear();
        return;
    }
    // its figures at its governing point, its verdict over both rods; a
    // check that cannot be made fails
    QString Text = QStringLiteral("<b>") + GetText(1731).toHtmlEscaped() + QStringLiteral(":</b> ");
    // Starts as failed, and only a completed NachweisOK can change that. A missing anchor, an
    // error text or an exception therefore ends with the cross.
    bool Bestanden = false;
    QString Meldung = S.Fehler;
    if (Meldung.isEmpty() && S.Anker) {
        try {
            TAnker& A = *S.Anker;
            int k = A.MassgebenderLastfall();
            // With no governing load case reported, the figures are taken from load case 2.
            if (k < 0)
                k = 2;
            // Forces are divided by 1000 for display in kN, so 5230 appears as 5.23. The whole
            // expression is evaluated before it is appended: if one of the figures throws, Text
            // still holds just the heading and the message follows it.
            Text += A.Bezeichnung.toHtmlEscaped() + QStringLiteral(" (") + A.ArtNr.toHtmlEscaped()
                    + QStringLiteral("), N = ") + FloatToStrFixed(A.NMax(k) / 1000.0, 2, SystemDecimalSeparator(), 7)
                    + QStringLiteral(" kN / ") + FloatToStrFixed(A.NRd(k) / 1000.0, 2, SystemDecimalSeparator(), 7)
                    + QStringLiteral(" kN: ") + Prozent(A.MaxAusnutzung());
            Bestanden = A.NachweisOK();
        } catch (const EKolvanti& e) {
            Meldung = QString::fromUtf8(e.what());
        }
    } else if (Meldung.isEmpty()) {
        // No anchor and no error text: the line says that there is no anchor and gets the cross.
        Text += GetText(724).toHtmlEscaped();
    }
    if (!Meldung.isEmpty()) {
        Text += Meldung.toHtmlEscaped();
        Bestanden = false;
    }
    Text += QStringLiteral(" <IMG src=\"idx:") + QString::number(Bestanden ? 157 : 156) + QStringLiteral("\">");
    // The verdict is also kept as a property, so it can be read without searching the label's HTML
    // for the picture number.
    LabelStabanker->setProperty("bestanden", Bestanden);
    LabelStabanker->setText(HtmlHintRichText(Text));
    LabelStabanker->show();
}

void TFormAnker::RefreshAnker()
{
    // The anchors the route's connection does not support, or loads the
    // checks cannot take, are shown as the page's message: a check that
    // cannot be made is not passed.
    try {
        // Without a configured fixing neither the list nor the rod line makes sense, so both are
        // hidden and the method ends here. After an error in the list, by contrast, the rod line
        // is still written, since it has its own source and its own check.
        if (!InitAnkerPool()) {
            ListeVerbergen(723);
            LabelStabanker->hide();
            return;
        }
        Aufbauen();
    } catch (const EKolvanti& e) {
        FehlerZeigen(QString::fromUtf8(e.what()));
    }
    StabankerZeigen();
}

void TFormAnker::Aufbauen()
{
    TAnkerPool& pool = *Pool();
    FAufbau = true;
    StringGridAnker->setUpdatesEnabled(false);
    // Its destructor switches painting back on and clears FAufbau on every way out, including an
    // exception from a check. Otherwise the grid would stay frozen and clicks would be ignored.
    const struct Wieder {
        TFormAnker* f;
        ~Wieder()
        {
            f->StringGridAnker->setUpdatesEnabled(true);
            f->FAufbau = false;
        }
    } wieder{this};

    const int S = pool.Count(AnkerFilterGeeignet);
    // Both flags together, so P is a subset of S and the difference is the number that fail.
    const int P = pool.Count(AnkerFilterGeeignet | AnkerFilterNachweisOK);
    if (S == 0) {
        StringGridAnker->setRowCount(0);
        ListeVerbergen(724);
    } else {
        FMeldung = 0;
        PanelCaption->hide();
        ToolBar->show();
        StringGridAnker->show();
        StringGridAnker->clearSelection();
        StringGridAnker->setRowCount(S);
        int zeile = 0;
        // The pool keeps the search position between FindFirst and FindNext, so the loop body must
        // not start another search. The test against S keeps the row inside the grid, which was
        // sized from the earlier count.
        for (TAnker* a = pool.FindFirst(AnkerFilterGeeignet); a && zeile < S; a = pool.FindNext(AnkerFilterGeeignet)) {
            // Both results are fetched before any cell item is created, so an exception from a
            // check leaves no item without an owner.
            const double u = a->MaxAusnutzung();
            const bool ok = a->NachweisOK();
            auto* nr = new QTableWidgetItem(a->ArtNr);
            auto* bez = new QTableWidgetItem(a->Bezeichnung);
            auto* aus = new QTableWidgetItem(Prozent(u));
            aus->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            auto* bild = new QTableWidgetItem(FBilder[ok ? 0 : 1], QString());
            bild->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
            // Stores the verdict as data beside the icon, where it can be read back as a bool.
            bild->setData(Qt::UserRole, ok);
            StringGridAnker->setItem(zeile, 0, nr);
            StringGridAnker->setItem(zeile, 1, bez);
            StringGridAnker->setItem(zeile, 2, aus);
            StringGridAnker->setItem(zeile, 3, bild);
            ++zeile;
        }
        // Possible only now that the rows exist, because the row is found by its article number.
        ZeileWaehlen(pool.GetSelectedAnker());
        ToolButtonAutoSelect->setChecked(pool.GetAutoSelect());
    }
    ZeigeAnzahl(P, S);
}

// Clears first, so an empty number or one that is not in the list leaves no row selected.
void TFormAnker::ZeileWaehlen(const QString& ArtNr)
{
    StringGridAnker->clearSelection();
    for (int i = 0; i < StringGridAnker->rowCount(); ++i) {
        const QTableWidgetItem* it = StringGridAnker->item(i, 0);
        if (it && it->text() == ArtNr) {
            StringGridAnker->selectRow(i);
            return;
        }
    }
}

void TFormAnker::ToolButtonAutoSelectClick()
{
    TAnkerPool* pool = Pool();
    if (!pool)
        return;
    // The button has already changed when clicked arrives, so this is the new state: checked means
    // that the user has just turned the automatic choice on.
    if (ToolButtonAutoSelect->isChecked()) {
        pool->SetAutoSelect(true);
        // the route's fixing forgets the user's choice too, so that it does
        // not come back when the route is made active again
        pool->SetSelectedAnker(QString());
        // Read back from the pool after the reset, so the grid marks the anchor the pool now
        // reports and not the row clicked before.
        ZeileWaehlen(pool->GetSelectedAnker());
        return;
    }
    // Turning the automatic choice off makes the marked row the user's own choice. The grid allows
    // one selected row, so the loop runs at most once, and with no row marked the pool is left as
    // it is. Column 0 holds the article number.
    for (const QModelIndex& i : StringGridAnker->selectionModel()->selectedRows(0))
        pool->SetSelectedAnker(i.data().toString());
}

void TFormAnker::StringGridAnkerClickCell(int Row)
{
    TAnkerPool* pool = Pool();
    const QTableWidgetItem* it = StringGridAnker->item(Row, 0);
    // Ignored without a pool, for a row without an item, and while Aufbauen is filling the grid.
    if (!pool || !it || FAufbau)
        return;
    pool->SetSelectedAnker(it->text());
    // A choice by hand ends the automatic one on the button as well; setChecked does not send
    // clicked, so the handler above does not run.
    ToolButtonAutoSelect->setChecked(false);
}
