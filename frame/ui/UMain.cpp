#include "frame/ui/UMain.h"

#include "catalogue/DatenAlias.h"
#include "catalogue/KatalogSchema.h"
#include "platform/KvCanvas.h"
#include "base/MainStart.h"
#include "common/MessageVarnik.h"
#include "common/NuvradoTools.h"
#include "common/RegistryAdvanced.h"
#include "base/SmallDialogs.h"
#include "base/Sprachauswahl.h"
#include "catalogue/SprachauswahlDatMod.h"
#include "catalogue/SqlLanguageTextSource.h"
#include "common/TYPEDEFQV.h"
#include "catalogue/UDBModul.h"
#include "base/UTools.h"
#include "common/ui/KvApplication.h"
#include "common/ui/NuvradoToolsUi.h"
#include "frame/ui/SprachauswahlForm.h"
#include "frame/ui/UFrageNuvrado.h"
#include "catalogue/ui/UAnker.h"
#include "catalogue/ui/UKatalog.h"
#include "frame/ui/UGeometrie.h"
#include "base/ui/ULogo.h"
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
    h.HandPassword = [] { AddTablePassword(); };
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
    h.ShowFatal = [](const QString& message) {
        TranslatedMessageDlg(message, TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
    };
    return h;
}

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setMinimumSize(640, 480);
    setProperty("helpContext", 100);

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
    StartFlags.Clear();
    LogoStep(lsHauptformular);
    const std::optional<QString> alias = InitDataAlias(ProgrammPfad, AliasHooks(FormLogo));
    if (!alias)
        throw EStartAbbruch();
    DatenPfad = *alias;
    KatalogSchema::DefineAlias(TDatMod::GetDatabaseName(), DatenPfad);
    SetHintHidePause(HintPauseMainProgram);
    LogoStep(lsDatenmodul);
    DatMod = new TDatMod(this);
    LogoStep(lsDatenmodulKatalog);
    LoadStartSettings(StartFlags);
    LogoStep(lsSprachmodul);
    m_textSource = std::make_unique<TSqlLanguageTextSource>(QStringLiteral("KolvantiData"));
    new TFormLG(m_textSource.get(), this);
    m_datModSprache = std::make_unique<TDatModSprache>();
    FormLG->AddTableUser(m_datModSprache.get());
    FormLG->SetTranslateTarget(TTranslateTarget::MainForm, this, [this] { Translate(); });
    FormLG->RequestRedraw = [](int flags) {
        if (FormZeichnung)
            FormZeichnung->Neuzeichnen(flags);
    };
    // No language button is checked yet: this applies the stored language
    // and translates the main window.
    try {
        FormLG->SetSprache();
    } catch (...) {
        // No destructor runs for a window that fails while it is created:
        // the language form must not outlive its text table.
        delete FormLG;
        delete DatMod;
        throw;
    }
    MainForm = this;
    // The splash hands over to the start actions once it has closed.
    SetLogoNachVerbergen([] {
        if (MainForm)
            QMetaObject::invokeMethod(MainForm, &TMainForm::IntStartAktionen, Qt::QueuedConnection);
    });
}

TMainForm::~TMainForm()
{
    // The language form goes first: it reads the text table and switches
    // the data module's tables.
    delete FormLG;
    delete DatMod;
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
    // Until the route-type dialog is part of the program, a new route is a
    // suspended rail frame with three levels.
    connect(ActionNewTrasse, &QAction::triggered, this, [] {
        if (FormZeichnung)
            FormZeichnung->NewTrasse(0, GetText(705) + QLatin1Char(' ') +
                                            QString::number(FormZeichnung->ProjektTrassenAnzahl() + 1),
                                     QString());
    });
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
    connect(ActionSprachauswahl, &QAction::triggered, this, &TMainForm::ActionSprachauswahlExecute);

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
    menuNeu->setTitle(GetText(5));
    ActionLoad->setText(GetText(1));
    ActionSave->setText(GetText(2));
    ActionSaveAs->setText(GetText(6));
    menuletzteDateien->setTitle(GetText(7));
    FilePrintSetupItem->setText(GetText(8));
    FileExitItem->setText(GetText(9));
    ActionNuvrado->setText(GetText(446));
    ActionSprachauswahl->setText(GetText(10));
    OptionenItem->setText(GetText(13));
    HelpHowToUseItem->setText(GetText(15));
    InfoHerstellerItem->setText(GetText(16));
    InfoSoftwareherstellerItem->setText(GetText(17));
    FileMenu->setTitle(GetText(18));
    ExtrasMenu->setTitle(GetText(19));
    HelpMenu->setTitle(GetText(20));
    Adressen1->setText(GetText(452));
    HelpContentsItem->setText(GetText(453));
    MicrosoftSystemInfo1->setText(GetText(454));
    HelpSearchItem->setText(GetText(455));
    HelpAboutItem->setText(GetText(463));
    ActionNewProjekt->setText(GetText(704));
    ActionNewTrasse->setText(GetText(705));
}

void TMainForm::ActionSprachauswahlExecute()
{
    if (!FormLG)
        return;
    TFormLGWindow window(FormLG, this);
    window.exec();
}

void TMainForm::BuildHistoryMenus()
{
    menuletzteDateien->clear();
    for (const QString& name : History)
        menuletzteDateien->addAction(name);
    menuletzteDateien->setEnabled(!History.isEmpty());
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
    History = LoadSettings();
    BuildHistoryMenus();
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
        pal.setColor(QPalette::Window, ColorToQColor(ColorClear));
        FormZeichnung->ScrollBox->setPalette(pal);
    }
    if (FormTrasse)
        FormTrasse->PageControlTrasse->setCurrentWidget(FormTrasse->TabSheetZeichnung);
    if (FormKatalog && FormGeometrie)
        DockInto(FormKatalog->PanelKatalog, FormGeometrie->PanelKatalog);
    if (FormErgebnis && FormTrasse)
        DockInto(FormErgebnis->TabControlTraeger, FormTrasse->TabSheetErgebnis);
    // The current language is checked now: tables and "Translate.ini" are
    // applied again without retranslating the forms.
    if (FormLG)
        FormLG->SetSprache();
}

void TMainForm::IntStartAktionen()
{
    RunStartActions(
        StartFlags.Contains(TStartFlag::AskLanguage), StartFlags.Contains(TStartFlag::OfferUpdate),
        [] { QCoreApplication::processEvents(); }, [this] { ActionSprachauswahl->trigger(); },
        [this] {
            TFormFrage frage(this);
            frage.exec();
        });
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
        const int answer = TranslatedMessageDlg(GetText(365), TMsgDlgType::mtConfirmation,
                                                {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}, 0);
        if (answer == mrYes)
            return TCloseAnswer::Yes;
        if (answer == mrNo)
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
    SaveSettings(History);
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
