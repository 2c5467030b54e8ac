/*
 * Builds the options dialog with its three tabs and the colour buttons on one of them, and moves
 * values between the global settings and the controls. Fill reads the globals into the controls,
 * the user edits there, and Apply writes the temp folder and the colours back; the parameter line
 * goes its own way through ButtonOKClick. Until Apply runs, a changed colour lives in its button
 * alone. Buttons and colour globals are matched by an Einstellungen tag number, which Picker turns
 * into a button.
 */
#include "frame/ui/UEinstellungen.h"

#include "platform/KvCanvas.h"
#include "common/KvHelp.h"
#include "common/NuvradoTools.h"
#include "common/ui/NuvradoToolsUi.h"
#include "base/SmallDialogs.h"
#include "base/Sprachauswahl.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// The menu opens at once on a press, so the button has no click action of its own. Both choices
// stay without text until SetChoiceTexts fills them.
TColorPickerButton::TColorPickerButton(int tag, QWidget* parent) : QToolButton(parent), m_tag(tag)
{
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* menu = new QMenu(this);
    DefaultChoice = menu->addAction(QString());
    CustomChoice = menu->addAction(QString());
    setMenu(menu);
    // The button does not know its default colour: it reports its tag, and the dialog answers with
    // SetSelectedColor. The custom choice below is settled here without the dialog.
    connect(DefaultChoice, &QAction::triggered, this, [this] { emit defaultSelected(m_tag); });
    connect(CustomChoice, &QAction::triggered, this, [this] {
        const QColor c = QColorDialog::getColor(ColorToQColor(m_color), this);
        // A cancelled colour dialog returns an invalid colour; the old one then stays.
        if (c.isValid())
            SetSelectedColor(QColorToColor(c));
    });
    // Draws the icon for the starting value 0, so there is a swatch before the first
    // SetSelectedColor.
    UpdateSwatch();
}

void TColorPickerButton::SetSelectedColor(TColor color)
{
    m_color = color;
    UpdateSwatch();
}

void TColorPickerButton::SetChoiceTexts(const QString& custom, const QString& fallback)
{
    CustomChoice->setText(custom);
    DefaultChoice->setText(fallback);
}

void TColorPickerButton::SetCaption(const QString& caption)
{
    m_caption = caption;
    setText(caption);
}

void TColorPickerButton::UpdateSwatch()
{
    QPixmap pm(32, 14);
    pm.fill(ColorToQColor(m_color));
    QPainter p(&pm);
    p.setPen(Qt::black);
    // An outline drawn with a one-pixel pen reaches one pixel beyond the rectangle's width and
    // height. The 32 x 14 area is therefore cut to 31 x 13, or the right and bottom edges would
    // fall outside the pixmap.
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    // Painting must be finished before the pixmap is handed to the icon.
    p.end();
    setIcon(QIcon(pm));
    setIconSize(pm.size());
}

TFormEinstellungen::TFormEinstellungen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormEinstellungen"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setProperty("helpContext", 149);
    resize(375, 245);
    auto* layout = new QVBoxLayout(this);

    // The order of the addTab calls gives the tabs the indexes 0, 1 and 2 that Translate uses for
    // their titles. A tab inserted in between shifts them.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);

    TabSheetAllgemein = new QWidget(PageControl1);
    TabSheetAllgemein->setObjectName(QStringLiteral("TabSheetAllgemein"));
    auto* general = new QVBoxLayout(TabSheetAllgemein);
    LabelDirectory = new QLabel(TabSheetAllgemein);
    general->addWidget(LabelDirectory);
    auto* dirRow = new QHBoxLayout;
    DirectoryEdit = new QLineEdit(TabSheetAllgemein);
    DirectoryEdit->setObjectName(QStringLiteral("DirectoryEdit"));
    LabelDirectory->setBuddy(DirectoryEdit);
    dirRow->addWidget(DirectoryEdit, 1);
    DirectoryButton = new QToolButton(TabSheetAllgemein);
    DirectoryButton->setText(QStringLiteral("..."));
    dirRow->addWidget(DirectoryButton);
    general->addLayout(dirRow);
    general->addStretch(1);
    PageControl1->addTab(TabSheetAllgemein, QString());
    connect(DirectoryButton, &QToolButton::clicked, this, [this] {
        // Browsing starts in the folder now in the edit, or in TempDir when the edit is empty. The
        // chosen folder goes into the edit alone, and a cancelled dialog returns an empty string,
        // which leaves the edit as it was.
        const QString start = DirectoryEdit->text().isEmpty() ? TempDir : DirectoryEdit->text();
        const QString folder = QFileDialog::getExistingDirectory(this, m_folderDialogTitle, start);
        if (!folder.isEmpty())
            DirectoryEdit->setText(folder);
    });

    TabSheetColor = new QWidget(PageControl1);
    TabSheetColor->setObjectName(QStringLiteral("TabSheetColor"));
    auto* colours = new QVBoxLayout(TabSheetColor);
    // Adds a colour button below the previous ones and routes its default choice to the dialog.
    // The captures by reference hold because the lambda is called just within this constructor.
    auto picker = [&](const char* name, int tag) {
        auto* b = new TColorPickerButton(tag, TabSheetColor);
        b->setObjectName(QString::fromLatin1(name));
        colours->addWidget(b);
        connect(b, &TColorPickerButton::defaultSelected, this, &TFormEinstellungen::ColorPickerButtonDefaultSelect);
        return b;
    };
    // The call order is the order on the tab from top to bottom. It may differ from the tag order,
    // since Picker finds buttons by tag and not by position.
    ColorPickerButtonBackground = picker("ColorPickerButtonBackground", Einstellungen::ctBackground);
    ColorPickerButtonSelektion = picker("ColorPickerButtonSelektion", Einstellungen::ctSelektion);
    ColorPickerButtonFehler = picker("ColorPickerButtonFehler", Einstellungen::ctFehler);
    ColorPickerButtonZeichnung = picker("ColorPickerButtonZeichnung", Einstellungen::ctZeichnung);
    ColorPickerButtonBemassung = picker("ColorPickerButtonBemassung", Einstellungen::ctBemassung);
    colours->addStretch(1);
    PageControl1->addTab(TabSheetColor, QString());

    TabSheetDebug = new QWidget(PageControl1);
    TabSheetDebug->setObjectName(QStringLiteral("TabSheetDebug"));
    auto* debug = new QVBoxLayout(TabSheetDebug);
    LabelDebugCaption = new QLabel(TabSheetDebug);
    LabelDebugCaption->setObjectName(QStringLiteral("LabelDebugCaption"));
    debug->addWidget(LabelDebugCaption);
    LabelDebugParameter = new QLabel(TabSheetDebug);
    LabelDebugParameter->setObjectName(QStringLiteral("LabelDebugParameter"));
    debug->addWidget(LabelDebugParameter);
    EditParameter = new QLineEdit(TabSheetDebug);
    EditParameter->setObjectName(QStringLiteral("EditParameter"));
    LabelDebugParameter->setBuddy(EditParameter);
    debug->addWidget(EditParameter);
    debug->addStretch(1);
    PageControl1->addTab(TabSheetDebug, QString());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    buttons->addWidget(ButtonOK);
    BitBtnCancel = new QPushButton(this);
    BitBtnCancel->setObjectName(QStringLiteral("BitBtnCancel"));
    buttons->addWidget(BitBtnCancel);
    BitBtnHelp = new QPushButton(this);
    BitBtnHelp->setObjectName(QStringLiteral("BitBtnHelp"));
    buttons->addWidget(BitBtnHelp);
    layout->addLayout(buttons);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormEinstellungen::ButtonOKClick);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtnHelp, &QPushButton::clicked, this, &TFormEinstellungen::BitBtnHelpClick);

    // FormCreate
    FixFormFontForDpi(this);
    // Has to follow the creation of the tabs and controls, because Translate uses their pointers
    // without checking them.
    Translate();
}

TFormEinstellungen::~TFormEinstellungen() = default;

// Sets texts and leaves entered values alone, so it can run again on an existing dialog. The OK
// button is not included, as its text is fixed in the constructor.
void TFormEinstellungen::Translate()
{
    setWindowTitle(GetText(353));
    PageControl1->setTabText(0, GetText(354));
    PageControl1->setTabText(1, GetText(355));
    PageControl1->setTabText(2, GetText(356));
    LabelDirectory->setText(GetText(357));
    m_folderDialogTitle = GetText(460);
    ColorPickerButtonBackground->SetCaption(GetText(358));
    ColorPickerButtonSelektion->SetCaption(GetText(359));
    ColorPickerButtonFehler->SetCaption(GetText(360));
    ColorPickerButtonZeichnung->SetCaption(GetText(361));
    ColorPickerButtonBemassung->SetCaption(GetText(362));
    // Picker's result is used unchecked, so each number from ctZeichnung to ctFehler needs a
    // button in Picker's list. The same holds for the loops in Fill and Apply.
    for (int tag = Einstellungen::ctZeichnung; tag <= Einstellungen::ctFehler; ++tag)
        Picker(tag)->SetChoiceTexts(GetText(461), GetText(462));
    LabelDebugCaption->setText(GetText(363));
    LabelDebugParameter->setText(GetText(364));
    BitBtnCancel->setText(GetText(23));
    BitBtnHelp->setText(GetText(20));
}

// Compares the tag with those of the five buttons and returns nullptr when none carries it.
TColorPickerButton* TFormEinstellungen::Picker(int tag) const
{
    for (TColorPickerButton* b : {ColorPickerButtonZeichnung, ColorPickerButtonBemassung, ColorPickerButtonSelektion,
                                  ColorPickerButtonBackground, ColorPickerButtonFehler})
        if (b->Tag() == tag)
            return b;
    return nullptr;
}

// Overwrites the controls, so edits not yet applied are lost. SetSelectedColor also redraws the
// swatches.
void TFormEinstellungen::Fill()
{
    EditParameter->setText(SwitchString);
    DirectoryEdit->setPlaceholderText(Einstellungen::TempDirPlaceholder());
    DirectoryEdit->setText(TempDir);
    for (int tag = Einstellungen::ctZeichnung; tag <= Einstellungen::ctFehler; ++tag)
        Picker(tag)->SetSelectedColor(*Einstellungen::ColorGlobal(tag));
}

void TFormEinstellungen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loads the globals on showing, so edits left from a cancelled run do not reappear when the
    // same dialog object is shown again.
    Fill();
}

// Leaves out the parameter line, which ButtonOKClick handles. The Cancel button goes straight to
// reject, so neither method runs and the globals keep their values.
void TFormEinstellungen::Apply()
{
    TempDir = Einstellungen::TempDirFromEdit(DirectoryEdit->text());
    for (int tag = Einstellungen::ctZeichnung; tag <= Einstellungen::ctFehler; ++tag)
        *Einstellungen::ColorGlobal(tag) = Picker(tag)->SelectedColor();
}

void TFormEinstellungen::ButtonOKClick()
{
    // The parameter line takes effect before accept ends the dialog, and so ahead of an Apply made
    // on the OK result.
    Einstellungen::ApplyParameterLine(EditParameter->text());
    accept();
}

void TFormEinstellungen::ColorPickerButtonDefaultSelect(int tag)
{
    // The default colour goes into the button and not yet into the global, so Cancel still
    // discards it. A tag without a button is ignored.
    if (TColorPickerButton* b = Picker(tag))
        b->SetSelectedColor(Einstellungen::DefaultColor(tag));
}

void TFormEinstellungen::BitBtnHelpClick()
{
    // The same number as the helpContext property set in the constructor; the two have to be
    // changed together.
    ShowHelpContext(149);
}
