/*
 * Shows a modal grid in which the user ticks what to print, with one row per route and a last row
 * for the project. The ticks live in FRaster and the table only displays them: FillGrid loads the
 * raster from the options and builds the cells, ZeigeRaster copies its state into them, and
 * HakenGeaendert carries a user's tick back. Execute fills, shows and reads in that order, so the
 * options are written only after OK. FZeige is set while code changes cells, so that these changes
 * are not taken for user input.
 */
#include "results/ui/UPrintSelect.h"

#include "common/KvHelp.h"
#include "common/MessageVarnik.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kHilfe = 113;
constexpr int kSpalten[4] = {175, 80, 80, 80};

// Joins two texts as centred lines of rich text. A table item would show the tags as they are, so
// FillGrid puts the result in a label.
QString Kopf(int a, int b)
{
    return QStringLiteral("<P align=\"center\">") + ErgebnisText(a) + QStringLiteral("<BR>") + ErgebnisText(b)
        + QStringLiteral("</P>");
}

} // namespace

TFormPrintSelect::TFormPrintSelect(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormPrintSelect"));
    setWindowTitle(QStringLiteral("Ausdruck auswählen"));
    setModal(true);

    StringGridPrintData = new QTableWidget(this);
    StringGridPrintData->setObjectName(QStringLiteral("StringGridPrintData"));
    StringGridPrintData->setColumnCount(4);
    StringGridPrintData->horizontalHeader()->hide();
    StringGridPrintData->verticalHeader()->hide();
    for (int c = 0; c < 4; ++c)
        StringGridPrintData->setColumnWidth(c, kSpalten[c]);
    StringGridPrintData->verticalHeader()->setDefaultSectionSize(21);
    StringGridPrintData->setWordWrap(true);
    StringGridPrintData->setAlternatingRowColors(true);
    StringGridPrintData->setSelectionMode(QAbstractItemView::NoSelection);
    StringGridPrintData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridPrintData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The horizontal scroll bar is off, so the width must hold all columns: 175 + 3 * 80 = 415
    // pixels, plus both frame edges and room for a vertical scroll bar.
    StringGridPrintData->setFixedWidth(kSpalten[0] + kSpalten[1] + kSpalten[2] + kSpalten[3] + 2 * StringGridPrintData->frameWidth()
                                       + StringGridPrintData->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    StringGridPrintData->setWhatsThis(QString::number(kHilfe));
    setProperty("helpContext", kHilfe);

    SpeedButtonOK = new QPushButton(QStringLiteral("Druckvorschau"), this);
    SpeedButtonOK->setObjectName(QStringLiteral("SpeedButtonOK"));
    SpeedButtonOK->setDefault(true);
    SpeedButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    SpeedButtonAbbrechen->setObjectName(QStringLiteral("SpeedButtonAbbrechen"));
    SpeedButtonHilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    SpeedButtonHilfe->setObjectName(QStringLiteral("SpeedButtonHilfe"));

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(SpeedButtonOK);
    knoepfe->addWidget(SpeedButtonAbbrechen);
    knoepfe->addWidget(SpeedButtonHilfe);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StringGridPrintData);
    layout->addLayout(knoepfe);

    connect(SpeedButtonOK, &QPushButton::clicked, this, [this] { SpeedButtonOKClick(); });
    connect(SpeedButtonAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButtonHilfe, &QPushButton::clicked, this, [] { ShowHelpContext(kHilfe); });
    connect(StringGridPrintData, &QTableWidget::cellClicked, this,
            [this](int row, int col) { StringGridPrintDataClickCell(row, col); });
    connect(StringGridPrintData, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { HakenGeaendert(i); });
}

// FillGrid calls this before it titles the rows, since the last row takes ProjektCaption. The
// captions set in the constructor last only until then.
void TFormPrintSelect::Translate()
{
    ProjektCaption = ErgebnisText(796);
    setWindowTitle(ErgebnisText(805));
    SpeedButtonOK->setText(ErgebnisText(806));
    SpeedButtonAbbrechen->setText(ErgebnisText(807));
    SpeedButtonHilfe->setText(ErgebnisText(808));
}

bool TFormPrintSelect::Execute(TPrintOption* Options)
{
    if (!Options)
        return false;
    FillGrid(*Options);
    if (exec() != QDialog::Accepted)
        return false;
    ReadGrid(*Options);
    return true;
}

void TFormPrintSelect::FillGrid(const TPrintOption& Options)
{
    StringGridPrintData->setUpdatesEnabled(false);
    Translate();
    FRaster.FillGrid(Options);
    // Setting flags on an item already in the table emits itemChanged, so HakenGeaendert has to be
    // off while the cells are built.
    FZeige = true;
    StringGridPrintData->clearContents();
    StringGridPrintData->setRowCount(FRaster.RowCount());
    const QString koepfe[4] = {QString(), Kopf(797, 798), Kopf(799, 800), Kopf(801, 802)};
    for (int c = 0; c < 4; ++c) {
        auto* label = new QLabel(koepfe[c]);
        label->setTextFormat(Qt::RichText);
        label->setAlignment(Qt::AlignCenter);
        // Lets a click on the label through to the table, whose cellClicked then reports row 0.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        StringGridPrintData->setItem(0, c, new QTableWidgetItem);
        StringGridPrintData->item(0, c)->setFlags(Qt::ItemIsEnabled);
        StringGridPrintData->setCellWidget(0, c, label);
    }
    StringGridPrintData->setRowHeight(0, 40);
    for (int r = 1; r < FRaster.RowCount(); ++r) {
        StringGridPrintData->setRowHeight(r, 21);
        // With a row count of 5, rows 1 to 3 take Trassen[0] to Trassen[2] and row 4 takes
        // ProjektCaption.
        const QString titel = r < FRaster.RowCount() - 1 ? Options.Trassen[std::size_t(r - 1)].Name : ProjektCaption;
        auto* t = new QTableWidgetItem(titel);
        t->setFlags(Qt::ItemIsEnabled);
        StringGridPrintData->setItem(r, 0, t);
        for (int c = 1; c < 4; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            if (c == 1 && r < FRaster.RowCount() - 1 && !FRaster.Cell(1, r).HatBox) {
                item->setText(ErgebnisText(360));
                item->setFlags(Qt::ItemIsEnabled);
            } else {
                item->setFlags(Qt::ItemIsEnabled);
            }
            StringGridPrintData->setItem(r, c, item);
        }
    }
    FZeige = false;
    ZeigeRaster();
    StringGridPrintData->setCurrentItem(nullptr);
    StringGridPrintData->setUpdatesEnabled(true);
    const int hoehe = 40 + 21 * (FRaster.RowCount() - 1) + 2 * StringGridPrintData->frameWidth();
    // Five rows need 40 + 4 * 21 = 124 pixels plus the frame. The minimum stops growing at 400;
    // further rows are reached by scrolling.
    StringGridPrintData->setMinimumHeight(std::min(hoehe, 400));
    adjustSize();
}

void TFormPrintSelect::ZeigeRaster()
{
    FZeige = true;
    for (int r = 1; r < FRaster.RowCount(); ++r)
        for (int c = 1; c < 4; ++c) {
            QTableWidgetItem* item = StringGridPrintData->item(r, c);
            if (!item || !FRaster.Cell(c, r).HatBox)
                continue;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(FRaster.Cell(c, r).Haken ? Qt::Checked : Qt::Unchecked);
        }
    FZeige = false;
}

// Mind the argument order of the raster: CanEditCell takes row then column, SetChecked and Cell
// take column then row.
void TFormPrintSelect::HakenGeaendert(QTableWidgetItem* Item)
{
    if (FZeige || !Item)
        return;
    if (FRaster.CanEditCell(Item->row(), Item->column()))
        FRaster.SetChecked(Item->column(), Item->row(), Item->checkState() == Qt::Checked);
}

void TFormPrintSelect::ReadGrid(TPrintOption& Options) const
{
    FRaster.ReadGrid(Options);
}

// Only clicks in the heading row or the first column count here; a check box elsewhere reports
// through itemChanged. The raster decides what such a click changes, so the whole grid is shown
// again.
void TFormPrintSelect::StringGridPrintDataClickCell(int Row, int Col)
{
    if (Row != 0 && Col != 0)
        return;
    FRaster.ClickCell(Row, Col);
    ZeigeRaster();
}

void TFormPrintSelect::SpeedButtonOKClick()
{
    // Without a tick the message appears and the dialog stays open, so OK cannot end it with
    // nothing chosen.
    if (!FRaster.AnyChecked()) {
        TranslatedMessageDlg(ErgebnisText(803) + QLatin1Char(' ') + ErgebnisText(804), TMsgDlgType::mtError,
                             {TMsgDlgBtn::mbOK}, 0);
        return;
    }
    accept();
}

void InstallPrintSelect()
{
    SetDruckAuswahl([](TPrintOption& Options) {
        // Each call gets a dialog of its own, and a cancelled one passes false on to the caller.
        TFormPrintSelect form(QApplication::activeWindow());
        return form.Execute(&Options);
    });
}
