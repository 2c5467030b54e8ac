#include "frame/ui/UMain.h"

#include "DatenAlias.h"
#include "common/ui/KvApplication.h"
#include "MainStart.h"
#include "NuvradoTools.h"
#include "common/ui/NuvradoToolsUi.h"
#include "RegistryAdvanced.h"
#include "SmallDialogs.h"
#include "TYPEDEFQV.h"
#include "catalogue/ui/UAnker.h"
#include "catalogue/ui/UKatalog.h"
#include "frame/ui/UGeometrie.h"
#include "frame/ui/ULogo.h"
#include "frame/ui/UObjektinspektor.h"
#include "frame/ui/UProjekt.h"
#include "frame/ui/UTrasse.h"
#include "frame/ui/UZeichnung.h"
#include "results/ui/UErgebnis.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>

TMainForm* MainForm = nullptr;

namespace {

constexpr int HintPauseMainProgram = 100000;

// The settings section that keeps the folders of the database aliases.
const QString AliasSection = QStringLiteral("Alias");

TAliasHooks AliasHooks(QWidget* parent)
{
    TAliasHooks h;
    h.ReadAliasPath = [](const QString& alias) -> std::optional<QString> {
        TRegistryAdvanced reg(AliasSection);
        const QString path = reg.ReadStr(alias);
        if (path.isEmpty())
            return std::nullopt;
        return path;
    };
    h.WriteAliasPath = [](const QString& alias, const QString& folder) {
        TRegistryAdvanced reg(AliasSection);
        reg.WriteStr(alias, folder);
    };
    h.OpenCatalogue = [](const QString& folder) { return CatalogueTableReadable(folder); };
    h.Text = [](int nr) { return TranslatedText(nr); };
    h.ShowMessage = [parent](const QString& message) {
        QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), message, QMessageBox::Ok, parent);
        box.exec();
    };
    h.ChooseFolder = [parent](const QString& start) {
        return QFileDialog::getExistingDirectory(parent, QString(), start,
                                                 QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    };
    h.ShowFatal = [parent](const QString& message) {
        QMessageBox box(QMessageBox::Information, QCoreApplication::applicationName(), message, QMessageBox::Ok,
                        parent);
        box.exec();
    };
    return h;
}

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    MainForm = this;
    setObjectName(QStringLiteral("MainForm"));
    setMinimumSize(640, 480);

    ElSplitter1 = new QSplitter(Qt::Horizontal, this);
    ElSplitter1->setObjectName(QStringLiteral("ElSplitter1"));
    ElSplitter1->setChildrenCollapsible(false);
    PanelObjektinspektor = new QWidget(ElSplitter1);
    PanelObjektinspektor->setObjectName(QStringLiteral("PanelObjektinspektor"));
    PanelObjektinspektor->setMinimumWidth(100);
    PanelMain = new QWidget(ElSplitter1);
    PanelMain->setObjectName(QStringLiteral("PanelMain"));
    PanelMain->setMinimumWidth(200);
    ElSplitter1->addWidget(PanelObjektinspektor);
    ElSplitter1->addWidget(PanelMain);
    ElSplitter1->setStretchFactor(0, 0);
    ElSplitter1->setStretchFactor(1, 1);
    ElSplitter1->setSizes({185, MainFormStartWidth - 185});
    setCentralWidget(ElSplitter1);
    StatusBarMain = statusBar();
    StatusBarMain->setObjectName(QStringLiteral("StatusBarMain"));
    BuildMenus();

    // FormCreate
    FixFormFontForDpi(this);
    StartFlags = TStartFlags();
    LogoStep(lsHauptformular);
    const std::optional<QString> alias = InitDataAlias(ProgrammPfad, AliasHooks(FormLogo));
    if (!alias)
        throw EStartAbbruch();
    DatenPfad = *alias;
    SetHintHidePause(HintPauseMainProgram);
    LogoStep(lsDatenmodul);
    LogoStep(lsDatenmodulKatalog);
    LogoStep(lsSprachmodul);
}

TMainForm::~TMainForm()
{
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::BuildMenus()
{
    auto action = [this](const char* name, const QString& caption) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    ActionNewProjekt = action("ActionNewProjekt", QStringLiteral("Projekt"));
    ActionNewTrasse = action("ActionNewTrasse", QStringLiteral("Trasse"));
    ActionLoad = action("ActionLoad", QStringLiteral("Öffnen..."));
    ActionSave = action("ActionSave", QStringLiteral("Speichern"));
    ActionSaveAs = action("ActionSaveAs", QStringLiteral("Speichern unter..."));
    ActionNuvrado = action("ActionNuvrado", QStringLiteral("Update"));
    ActionSprachauswahl = action("ActionSprachauswahl", QStringLiteral("Sprache"));
    ActionPrint = action("ActionPrint", QStringLiteral("Drucken"));
    ActionSchieneZul = action("ActionSchieneZul", QStringLiteral("Zulässige Werte"));
    ActionTrasseDel = action("ActionTrasseDel", QStringLiteral("Trasse löschen"));
    ActionTrasseCopy = action("ActionTrasseCopy", QStringLiteral("Trasse duplizieren"));

    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    FileMenu = bar->addMenu(QStringLiteral("Datei"));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    menuNeu = FileMenu->addMenu(QStringLiteral("Neu"));
    menuNeu->setObjectName(QStringLiteral("menuNeu"));
    menuNeu->addAction(ActionNewProjekt);
    menuNeu->addAction(ActionNewTrasse);
    Projekt1 = ActionNewProjekt;
    rasse1 = ActionNewTrasse;
    FileMenu->addAction(ActionLoad);
    FileMenu->addAction(ActionSave);
    FileMenu->addAction(ActionSaveAs);
    menuletzteDateien = FileMenu->addMenu(QStringLiteral("Letzte Dateien"));
    menuletzteDateien->setObjectName(QStringLiteral("menuletzteDateien"));
    menuletzteDateien->setEnabled(false);
    FileMenu->addSeparator();
    Adressen1 = FileMenu->addAction(QStringLiteral("Adressen"));
    Adressen1->setObjectName(QStringLiteral("Adressen1"));
    FileMenu->addSeparator();
    FilePrintSetupItem = FileMenu->addAction(QStringLiteral("Druckereinrichtung..."));
    FilePrintSetupItem->setObjectName(QStringLiteral("FilePrintSetupItem"));
    FileMenu->addSeparator();
    FileExitItem = FileMenu->addAction(QStringLiteral("Beenden"));
    FileExitItem->setObjectName(QStringLiteral("FileExitItem"));
    connect(FileExitItem, &QAction::triggered, this, &QWidget::close);

    ExtrasMenu = bar->addMenu(QStringLiteral("Extras"));
    ExtrasMenu->setObjectName(QStringLiteral("ExtrasMenu"));
    ExtrasMenu->addAction(ActionNuvrado);
    ExtrasMenu->addAction(ActionSprachauswahl);
    ExtrasMenu->addSeparator();
    OptionenItem = ExtrasMenu->addAction(QStringLiteral("Optionen..."));
    OptionenItem->setObjectName(QStringLiteral("OptionenItem"));

    HelpMenu = bar->addMenu(QStringLiteral("Hilfe"));
    HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
    auto helpItem = [this](const char* name, const QString& caption) {
        QAction* a = HelpMenu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    HelpContentsItem = helpItem("HelpContentsItem", QStringLiteral("Inhalt"));
    MicrosoftSystemInfo1 = helpItem("MicrosoftSystemInfo1", QStringLiteral("Systeminformation"));
    HelpMenu->addSeparator();
    HelpSearchItem = helpItem("HelpSearchItem", QStringLiteral("Suchen"));
    HelpHowToUseItem = helpItem("HelpHowToUseItem", QStringLiteral("Hilfe verwenden"));
    HelpMenu->addSeparator();
    InfoHerstellerItem = helpItem("InfoHerstellerItem", QStringLiteral("Hersteller"));
    InfoSoftwareherstellerItem = helpItem("InfoSoftwareherstellerItem", QStringLiteral("Softwarehersteller"));
    HelpMenu->addSeparator();
    HelpAboutItem = helpItem("HelpAboutItem", QStringLiteral("Info..."));
}

void TMainForm::Translate()
{
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_laidOut) {
        m_laidOut = true;
        LayoutForms();
    }
}

void TMainForm::LayoutForms()
{
    WriteProgramCaption(0, ProgrammCaption);
    setWindowTitle(ProgrammCaption);
    MainFormHandle = this;

    resize(MainFormStartWidth, MainFormStartHeight);
    if (QScreen* s = screen())
        move(CentreInWorkArea(s->availableGeometry(), MainFormStartWidth, MainFormStartHeight));

    if (FormObjektinspektor)
        DockInto(FormObjektinspektor->PanelObjektinspektor, PanelObjektinspektor);
    if (FormGeometrie)
        DockInto(FormGeometrie->PanelGeometrie, PanelMain);
    if (FormTrasse && FormGeometrie)
        DockInto(FormTrasse->PageControlTrasse, FormGeometrie->PanelTrasse);
    if (FormProjekt && FormGeometrie)
        DockInto(FormProjekt->ScrollBoxBeschreibungProjekt, FormGeometrie->PanelProjekt);
    if (FormAnker && FormTrasse)
        DockInto(FormAnker->PanelAnker, FormTrasse->TabSheetAnker);
    if (FormZeichnung && FormTrasse)
        DockInto(FormZeichnung->PanelZeichnung, FormTrasse->TabSheetZeichnung);
    if (FormZeichnung) {
        FormZeichnung->PanelBox->resize(1600, 800);
        FormZeichnung->ScrollBox->setBackgroundRole(QPalette::Window);
        QPalette pal = FormZeichnung->ScrollBox->palette();
        pal.setColor(QPalette::Window, Einstellungen::ToQColor(ColorClear));
        FormZeichnung->ScrollBox->setPalette(pal);
    }
    if (FormTrasse)
        FormTrasse->PageControlTrasse->setCurrentWidget(FormTrasse->TabSheetZeichnung);
    if (FormKatalog && FormGeometrie)
        DockInto(FormKatalog->PanelKatalog, FormGeometrie->PanelKatalog);
    if (FormErgebnis && FormTrasse)
        DockInto(FormErgebnis->TabControlTraeger, FormTrasse->TabSheetErgebnis);
}

void TMainForm::IntStartAktionen()
{
    const TStartFlags flags = StartFlags;
    RunStartActions(flags.Sprache, flags.Update, [] { QCoreApplication::processEvents(); },
                    [this] { ActionSprachauswahl->trigger(); },
                    [] {});
}

bool TMainForm::SaveProject()
{
    // Writing a project needs the project file; until then nothing is saved.
    return false;
}

bool TMainForm::CloseProject()
{
    TCloseProjectSteps steps;
    steps.HasProject = [] { return FormZeichnung && FormZeichnung->HatProjekt(); };
    steps.RouteCount = [] { return FormZeichnung ? FormZeichnung->ProjektTrassenAnzahl() : 0; };
    steps.AskSave = [this] {
        const auto answer = QMessageBox::question(this, windowTitle(), QString::number(365),
                                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Yes)
            return TCloseAnswer::Yes;
        if (answer == QMessageBox::No)
            return TCloseAnswer::No;
        return TCloseAnswer::Cancel;
    };
    steps.SaveProject = [this] { return SaveProject(); };
    steps.ShowSaveError = [](const QString& text) {
        if (TKvApplication* app = TKvApplication::Instance())
            app->ShowException(text);
    };
    steps.FreeProject = [] { FormZeichnung->ProjektFreigeben(); };
    steps.Redraw = [] {
        if (FormZeichnung)
            FormZeichnung->Neuzeichnen(0);
    };
    return CloseProjectFlow(steps);
}

bool TMainForm::FormCloseQuery()
{
    return CloseProject();
}

void TMainForm::FormClose()
{
    if (FormObjektinspektor) {
        delete FormObjektinspektor->InspectorBarProjekt;
        FormObjektinspektor->InspectorBarProjekt = nullptr;
        delete FormObjektinspektor->InspectorBarKatalog;
        FormObjektinspektor->InspectorBarKatalog = nullptr;
    }
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}
