/*
 * Runs the main window: it brings up the database and language modules, builds the menus, docks
 * the other forms' panels and carries out the project commands. The constructor starts the data
 * layer, the first show lays out the panels, and the start actions follow once the splash has
 * closed. FormZeichnung holds the project, while FileName holds the path for saving; an empty name
 * makes a save or load ask for one. Commands that replace the project go through CloseProject()
 * first and stop when it returns false. The other forms are reached through global pointers that
 * can be null.
 */
#include "frame/ui/UMain.h"

#include "catalogue/DatenAlias.h"
#include "catalogue/KatalogSchema.h"
#include "platform/KvCanvas.h"
#include "platform/KvDatabase.h"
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
#include "catalogue/UDBModulKatalog.h"
#include "base/UTools.h"
#include "base/USettings.h"
#include "common/Info.h"
#include "common/KvHelp.h"
#include "common/ui/HelpWindow.h"
#include "common/ui/InfoForms.h"
#include "common/ui/KvBannerMenu.h"
#include "common/ui/KvApplication.h"
#include "common/ui/KvCloseRequest.h"
#include "common/ui/NuvradoToolsUi.h"
#include "common/ui/SeiteEinrichten.h"
#include "catalogue/ui/USchienenZul.h"
#include "frame/UProjektObj.h"
#include "frame/ui/UAdresse.h"
#include "frame/ui/UAuswahlMontageart.h"
#include "frame/ui/UEinstellungen.h"
#include "frame/ui/USelectLand.h"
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
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QProcess>
#include <QTextBrowser>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>

#include <exception>
#include <new>
#include <utility>

// Null until the constructor is past the language step and again after destruction, so callbacks
// that can run at other times test it first.
TMainForm* MainForm = nullptr;

// The panel object is made on the first call, so whoever fills its hooks needs no fixed start
// order. A hook can be empty; the code here tests each one before calling it.
TLinkesPanel& LinkesPanel()
{
    static TLinkesPanel panel;
    return panel;
}

namespace {

constexpr int HintPauseMainProgram = 100000;

// The settings section that keeps the folders of the database aliases.
const QString AliasSection = QStringLiteral("Alias");

// Hands InitDataAlias() its access to settings, database and screen as callbacks. The parent is
// captured as a bare pointer and has to live as long as the hooks are used; the constructor passes
// FormLogo, since its own window is not finished at that point.
TAliasHooks AliasHooks(QWidget* parent)
{
    TAliasHooks h;
    h.HandPassword = [] { AddTablePassword(); };
    h.ReadAliasPath = [](const QString& alias) -> std::optional<QString> {
        TRegistryAdvanced reg(AliasSection);
        const QString path = reg.ReadStr(alias);
        // A blank path is reported as no entry, so that it is not taken for a folder.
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
        // A cancelled choice comes back as an empty string.
        return QFileDialog::getExistingDirectory(parent, QString(), start,
                                                 QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    };
    h.ShowFatal = [](const QString& message) {
        TranslatedMessageDlg(message, TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
    };
    return h;
}

// The first settings write of this run that failed, until it is shown.
QString& OffenerEinstellungsFehler()
{
    // Kept outside the window object, because an error can arrive before the main window exists.
    static QString fehler;
    return fehler;
}

} // namespace

// The callback only stores the error text. Once the start actions are done, it also queues the
// message, so that no box opens in the middle of the code that was writing a setting; until then
// the text waits for the end of IntStartAktionen().
void TMainForm::EinstellungenImSpeicherHalten()
{
    TRegistryAdvanced::KeepUnwritableSettings([](const QString& fehler) {
        OffenerEinstellungsFehler() = fehler;
        if (MainForm && MainForm->StartAktionenFertig)
            QMetaObject::invokeMethod(MainForm, &TMainForm::EinstellungsFehlerZeigen, Qt::QueuedConnection);
    });
}

void TMainForm::BenutzerdatenbankHinweis()
{
    // An empty text means there is nothing to report. The message below names the file by its path
    // in DatenPfad, so this may run only after the constructor has set that folder.
    const QString problem = KvDatabase::UserFileProblem(TDatMod::GetDatabaseName());
    if (problem.isEmpty())
        return;
    const QString datei = QDir(DatenPfad).filePath(QString::fromLatin1(KatalogSchema::UserFileName));
    TranslatedMessageDlg(GetTextMit(1709, {QDir::toNativeSeparators(datei), problem}) + QStringLiteral("\n\n")
                             + GetText(1710) + QLatin1Char(' ') + GetText(1711) + QLatin1Char(' ') + GetText(1712),
                         TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK}, 0);
}

void TMainForm::EinstellungsFehlerZeigen()
{
    // Reading and clearing in one step shows an error once: a second queued call finds an empty
    // string and returns. An error that arrives while the box is open is stored anew and is not
    // wiped when the box closes.
    const QString fehler = std::exchange(OffenerEinstellungsFehler(), QString());
    if (fehler.isEmpty())
        return;
    TranslatedMessageDlg(GetTextMit(1700, {KvSettingsFilePath(KvRootKey::CurrentUser), fehler})
                             + QStringLiteral("\n\n") + GetText(1701) + QLatin1Char(' ') + GetText(1702)
                             + QLatin1Char(' ') + GetText(1703),
                         TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK}, 0);
}

// Builds the widgets first and then starts the data layer, where each step needs the one before:
// folder, alias, connection, data modules, settings, language. A step that fails leaves by an
// exception, so the caller never gets a half-started window.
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
    // The inspector starts 185 wide and the main part gets the rest of MainFormStartWidth. With
    // stretch factors 0 and 1, later changes of the window's width go to the main part.
    ElSplitter1->setSizes({185, MainFormStartWidth - 185});
    setCentralWidget(ElSplitter1);
    StatusBarMain = statusBar();
    StatusBarMain->setObjectName(QStringLiteral("StatusBarMain"));
    // Has to come before the language is applied below, because Translate() writes to the menus
    // and actions without testing them for null.
    BuildMenus();

    // FormCreate
    FixFormFontForDpi(this);
    // Emptied here, filled by LoadStartSettings() below and read much later by IntStartAktionen().
    StartFlags.Clear();
    LogoStep(lsHauptformular);
    const std::optional<QString> alias = InitDataAlias(ProgrammPfad, AliasHooks(FormLogo));
    // Without a data folder the start ends here. No data module exists yet, so there is nothing to
    // delete by hand.
    if (!alias)
        throw EStartAbbruch();
    DatenPfad = *alias;
    // The connection is requested by this database name, so the alias has to point to the folder
    // first.
    KatalogSchema::DefineAlias(TDatMod::GetDatabaseName(), DatenPfad);
    SetHintHidePause(HintPauseMainProgram);
    LogoStep(lsDatenmodul);
    // the catalogue must open; a user file that cannot be used is told
    // after the start (BenutzerdatenbankHinweis)
    KvDatabase::Connection(TDatMod::GetDatabaseName());
    DatMod = new TDatMod(this);
    LogoStep(lsDatenmodulKatalog);
    // The result of this new, like that of the TFormLG one below, is not stored: the code reaches
    // the objects through the globals DatModKat and FormLG.
    new TDatModKat(this);
    LoadStartSettings(StartFlags);
    LogoStep(lsSprachmodul);
    // The window owns the text source and the language form gets a bare pointer to it, which is
    // why the form has to be deleted before this member goes.
    m_textSource = std::make_unique<TSqlLanguageTextSource>(QStringLiteral("KolvantiData"));
    new TFormLG(m_textSource.get(), this);
    m_datModSprache = std::make_unique<TDatModSprache>();
    FormLG->AddTableUser(m_datModSprache.get());
    FormLG->AddTableUser(DatModKat);
    FormLG->SetTranslateTarget(TTranslateTarget::MainForm, this, [this] { Translate(); });
    // FormZeichnung is tested when the call comes and not now, so a redraw asked for before the
    // drawing form exists does nothing.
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
        delete DatModKat;
        delete DatMod;
        throw;
    }
    // Set after the language step, so that a start failing there leaves no pointer to a destroyed
    // window.
    MainForm = this;
    // The splash hands over to the start actions once it has closed.
    SetLogoNachVerbergen([] {
        // The global is tested instead of capturing this, since the window may be gone when the
        // splash closes. The queued call lets the splash finish its own work before any start
        // dialog opens.
        if (MainForm)
            QMetaObject::invokeMethod(MainForm, &TMainForm::IntStartAktionen, Qt::QueuedConnection);
    });
    // The update program asks through this listener to close the window,
    // with the save question, before it replaces the program's files.
    m_closeRequest = std::make_unique<TCloseRequestListener>([this] { return windowTitle(); }, [this] { return close(); });
}

TMainForm::~TMainForm()
{
    // The listener's callbacks call into this window, so it goes before anything they use is taken
    // down.
    m_closeRequest.reset();
    // The language form goes first: it reads the text table and switches
    // the data module's tables.
    delete FormLG;
    delete DatModKat;
    delete DatMod;
    if (MainForm == this)
        MainForm = nullptr;
}

// Creates the actions, hangs them into the menus and connects them last. The captions given here
// are only start values, many of which Translate() replaces; the object names stay the same in
// every language.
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
    // The four actions from here on get a slot below but no entry in the menu bar.
    ActionPrint = action("ActionPrint", QStringLiteral("Drucken"));
    ActionSchieneZul = action("ActionSchieneZul", QStringLiteral("Zulässige Werte"));
    ActionTrasseDel = action("ActionTrasseDel", QStringLiteral("Trasse löschen"));
    ActionTrasseCopy = action("ActionTrasseCopy", QStringLiteral("Trasse duplizieren"));

    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    // the top-level menus carry the product's banner
    auto bannerMenu = [this, bar](const QString& title) {
        auto* m = new KvBannerMenu(title, KvReg::Product, this);
        bar->addMenu(m);
        return m;
    };
    FileMenu = bannerMenu(QStringLiteral("Datei"));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    menuNeu = FileMenu->addMenu(QStringLiteral("Neu"));
    menuNeu->setObjectName(QStringLiteral("menuNeu"));
    menuNeu->addAction(ActionNewProjekt);
    menuNeu->addAction(ActionNewTrasse);
    // Second names for the same two action objects, not new entries: a change through Projekt1
    // shows in ActionNewProjekt too.
    Projekt1 = ActionNewProjekt;
    rasse1 = ActionNewTrasse;
    FileMenu->addAction(ActionLoad);
    FileMenu->addAction(ActionSave);
    FileMenu->addAction(ActionSaveAs);
    menuletzteDateien = FileMenu->addMenu(QStringLiteral("Letzte Dateien"));
    menuletzteDateien->setObjectName(QStringLiteral("menuletzteDateien"));
    // Stays disabled until BuildHistoryMenus() has names to list.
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
    // Leads to close() and so to closeEvent(), which puts the save question before the program
    // ends.
    connect(FileExitItem, &QAction::triggered, this, &QWidget::close);

    ExtrasMenu = bannerMenu(QStringLiteral("Extras"));
    ExtrasMenu->setObjectName(QStringLiteral("ExtrasMenu"));
    ExtrasMenu->addAction(ActionNuvrado);
    ExtrasMenu->addAction(ActionSprachauswahl);
    ExtrasMenu->addSeparator();
    OptionenItem = ExtrasMenu->addAction(QStringLiteral("Optionen..."));
    OptionenItem->setObjectName(QStringLiteral("OptionenItem"));

    HelpMenu = bannerMenu(QStringLiteral("Hilfe"));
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

    // Help contexts of the menus and commands.
    for (QMenu* m : {FileMenu, ExtrasMenu, HelpMenu})
        m->setProperty("helpContext", 148);
    menuletzteDateien->setProperty("helpContext", 120);
    for (QAction* a : {ActionLoad, ActionSave, ActionSaveAs})
        a->setProperty("helpContext", 120);
    FilePrintSetupItem->setProperty("helpContext", 113);
    ActionPrint->setProperty("helpContext", 113);
    OptionenItem->setProperty("helpContext", 149);
    ActionNuvrado->setProperty("helpContext", 147);
    ActionSprachauswahl->setProperty("helpContext", 137);
    InfoHerstellerItem->setProperty("helpContext", 106);
    InfoSoftwareherstellerItem->setProperty("helpContext", 119);
    HelpAboutItem->setProperty("helpContext", 118);

    // An error of a command is shown here, at the end of its slot: it must
    // not unwind through QAction::activate, whose guard would be lost.
    auto on = [this](QAction* a, void (TMainForm::*handler)()) {
        // With this as the context object the connection ends with the window, so the lambda
        // cannot run on a destroyed one.
        connect(a, &QAction::triggered, this, [this, handler] { KvSlotShowingErrors([&] { (this->*handler)(); }); });
    };
    on(ActionNewProjekt, &TMainForm::ActionNewProjektExecute);
    on(ActionNewTrasse, &TMainForm::ActionNewTrasseExecute);
    on(ActionLoad, &TMainForm::ActionLoadExecute);
    on(ActionSave, &TMainForm::ActionSaveExecute);
    on(ActionSaveAs, &TMainForm::ActionSaveAsExecute);
    on(Adressen1, &TMainForm::Adressen1Click);
    on(FilePrintSetupItem, &TMainForm::FilePrintSetupItemClick);
    on(ActionNuvrado, &TMainForm::ActionNuvradoExecute);
    on(ActionSprachauswahl, &TMainForm::ActionSprachauswahlExecute);
    on(OptionenItem, &TMainForm::OptionenItemClick);
    on(ActionPrint, &TMainForm::ActionPrintExecute);
    on(ActionSchieneZul, &TMainForm::ActionSchieneZulExecute);
    on(ActionTrasseDel, &TMainForm::ActionTrasseDelExecute);
    on(ActionTrasseCopy, &TMainForm::ActionTrasseCopyExecute);
    on(HelpContentsItem, &TMainForm::HelpContentsItemClick);
    on(HelpSearchItem, &TMainForm::HelpSearchItemClick);
    on(HelpHowToUseItem, &TMainForm::HelpHowToUseItemClick);
    on(HelpAboutItem, &TMainForm::HelpAboutItemClick);
    on(InfoHerstellerItem, &TMainForm::InfoHerstellerItemClick);
    on(InfoSoftwareherstellerItem, &TMainForm::InfoSoftwareherstellerItemClick);
    on(MicrosoftSystemInfo1, &TMainForm::MicrosoftSystemInfo1Click);
}

// Called through the callback given to FormLG, the first time while the constructor is still
// running. It may therefore touch only what BuildMenus() has made, and none of the other forms.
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
    // The menu owns these actions, so clear() deletes them together with their connections, and
    // the list is built anew from History.
    menuletzteDateien->clear();
    for (const QString& name : History) {
        // The menu shows "&" as written; the click hands over the caption with
        // the accelerator in front, as a menu item's caption carries it.
        QAction* item = menuletzteDateien->addAction(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // For the file "A&B.kvt" the menu text is "A&&B.kvt" and the caption passed on is
        // "&A&B.kvt". OpenRecentFile() takes off the first "&" only, so the one in the name
        // survives.
        connect(item, &QAction::triggered, this, [this, name] { OpenRecentFile(QLatin1Char('&') + name); });
    }
    menuletzteDateien->setEnabled(!History.isEmpty());
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window can be shown more than once, but the panels are to be docked and the window placed
    // only the first time.
    if (!m_laidOut) {
        m_laidOut = true;
        LayoutForms();
    }
}

// Moves the panels of the separate forms into this window as a nested chain: FormGeometrie goes
// into PanelMain, FormTrasse into a page of FormGeometrie, and the drawing, anchor and result
// panels into tabs of FormTrasse. A form that does not exist is skipped, together with whatever
// would be docked into it.
void TMainForm::LayoutForms()
{
    // The same list goes back to the settings in FormClose().
    History = LoadSettings();
    BuildHistoryMenus();
    WriteProgramCaption(0, ProgrammCaption);
    setWindowTitle(ProgrammCaption);
    MainFormHandle = this;

    resize(MainFormStartWidth, MainFormStartHeight);
    // Without a screen the window keeps the position it has.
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
        // The scroll box takes its background from the palette's Window colour, so replacing that
        // one colour in a copy of the palette is enough to paint the area in ColorClear.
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

// Arrives as a queued call after the splash has closed. RunStartActions() gets the two flags and
// reaches the screen through the callbacks: the language question triggers the same action as the
// menu, and the update question is a dialog of its own.
void TMainForm::IntStartAktionen()
{
    RunStartActions(
        StartFlags.Contains(TStartFlag::AskLanguage), StartFlags.Contains(TStartFlag::OfferUpdate),
        [] { QCoreApplication::processEvents(); }, [this] { ActionSprachauswahl->trigger(); },
        [this] {
            TFormFrage frage(this);
            frage.exec();
        });
    // From here on the settings callback queues its own message. The flag is set before the two
    // boxes, so an error that comes up while the first is open is not lost; the direct call and
    // the queued one share a single stored text, which is shown once.
    StartAktionenFertig = true;
    BenutzerdatenbankHinweis();
    EinstellungsFehlerZeigen();
}

// Returns true once the file is written, and false when there is no project or the file dialog was
// cancelled. It asks for a name only if FileName is empty, which ActionSaveAsExecute() uses by
// clearing the name beforehand.
bool TMainForm::SaveProject()
{
    TProjekt* projekt = FormZeichnung ? FormZeichnung->GetProjekt() : nullptr;
    if (!projekt)
        return false;
    if (FileName.isEmpty()) {
        QFileDialog dlg(this);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        dlg.setNameFilter(ProjektFilter());
        // Added when the typed name has no suffix: "Halle" becomes "Halle.kvt".
        dlg.setDefaultSuffix(QStringLiteral("kvt"));
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.setDirectory(ProjektOrdner());
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return false;
        FileName = dlg.selectedFiles().constFirst();
    }
    projekt->SaveToFile(FileName);
    // Comes after the write, so an exception from SaveToFile() skips this step as well as the
    // remembered folder and the counter.
    projekt->SetFileName(FileName);
    ProjektOrdnerMerken(FileName);
    TRegistryAdvanced(KvReg::Allgemein).Increment(QStringLiteral("SaveCounter"));
    return true;
}

QString TMainForm::ProjektFilter()
{
    // Qt reads ";;" as the separator between filters, so the dialog offers the translated text
    // first and a plain "*.kvt" last.
    return GetText(474) + QStringLiteral(";;*.kvt");
}

// --- Project commands ---------------------------------------------------------------

bool TMainForm::NewProjekt(bool AskCountry)
{
    // Closing comes before anything is changed: if the user cancels, the old project stays open
    // and keeps its FileName.
    if (!CloseProject())
        return false;
    FileName.clear();
    if (FormZeichnung) {
        FormZeichnung->SetProjekt(std::make_unique<TProjekt>(FormZeichnung->ImageCanvas()));
        TProjekt* projekt = FormZeichnung->GetProjekt();
        int land = 0;
        // The chosen number is used only when the dialog is confirmed; otherwise the project keeps
        // the country it was created with. With AskCountry false the dialog does not open at all,
        // as for the update command.
        if (AskCountry && TFormSelectLand::Execute(land, this)) {
            projekt->ProjektData.SetLand(static_cast<std::uint8_t>(land));
            if (const auto& seite = ProjektDienste().ProjektSeite)
                seite(&projekt->ProjektData);
        }
    }
    if (const auto& liste = LinkesPanel().TrassenListeAktualisieren)
        liste();
    if (FormErgebnis)
        FormErgebnis->Init(nullptr);
    ShowProject();
    return true;
}

// Loads the file in FileName, or asks for one if the name is empty. Nothing here offers to save
// the project being replaced, so callers run CloseProject() first. The result is true only when a
// first route was made active; a cancelled dialog, an unreadable file and a file without routes
// all give false.
bool TMainForm::LoadProject()
{
    if (!FormZeichnung)
        return false;
    if (FileName.isEmpty()) {
        QFileDialog dlg(this);
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setNameFilter(ProjektFilter());
        dlg.setDefaultSuffix(QStringLiteral("kvt"));
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.setOption(QFileDialog::ReadOnly);
        dlg.setDirectory(ProjektOrdner());
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            FileName = dlg.selectedFiles().constFirst();
    }
    if (!FileName.isEmpty()) {
        // TProjekt::Laden shows text 475 with the error and gives an empty
        // project when the file cannot be read.
        bool geladen = false;
        std::unique_ptr<TProjekt> projekt = TProjekt::Laden(FormZeichnung->ImageCanvas(), FileName, &geladen);
        // A file that failed to open is not this project's file: a save then
        // asks for a name instead of writing over it.
        if (geladen)
            projekt->SetFileName(FileName);
        else
            FileName.clear();
        FormZeichnung->SetProjekt(std::move(projekt));
        // only a project that was read counts as loaded
        if (geladen) {
            ProjektOrdnerMerken(FileName);
            TRegistryAdvanced(KvReg::Allgemein).Increment(QStringLiteral("LoadCounter"));
        }
    }
    // A cancelled dialog can arrive here with no project, since the caller has closed the old one;
    // an empty project then takes its place.
    if (!FormZeichnung->HatProjekt())
        FormZeichnung->SetProjekt(std::make_unique<TProjekt>(FormZeichnung->ImageCanvas()));
    TProjekt* projekt = FormZeichnung->GetProjekt();
    bool result = false;
    if (projekt->TrassenCount() > 0) {
        // An open completes or fails whole: a route that cannot be made
        // active fails it like a file that cannot be read (text 475), and
        // an empty project takes its place.
        try {
            projekt->SetTrasseAktiv(projekt->GetTrasse(0));
            result = true;
        } catch (const std::bad_alloc&) {
            // Lack of memory is no fault of the file, so it goes on to the caller instead of being
            // reported with text 475.
            throw;
        } catch (const std::exception& e) {
            FileName.clear();
            FormZeichnung->SetProjekt(std::make_unique<TProjekt>(FormZeichnung->ImageCanvas()));
            if (FormErgebnis)
                FormErgebnis->Init(nullptr);
            TranslatedMessageDlg(GetText(475) + QStringLiteral(":\n\n") + QString::fromStdString(e.what()),
                                 TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
        }
    }
    if (const auto& liste = LinkesPanel().TrassenListeAktualisieren)
        liste();
    // what a loaded project holds once it is shown: closing it unchanged
    // asks nothing
    if (!projekt->GetFileName().isEmpty())
        projekt->StandMerken();
    return result;
}

// SaveProject() writes to the window's FileName while the project carries a name of its own, so
// the two are set together.
void TMainForm::SetFileName(const QString& Name)
{
    FileName = Name;
    if (TProjekt* projekt = FormZeichnung ? FormZeichnung->GetProjekt() : nullptr)
        projekt->SetFileName(Name);
}

// Puts the name in front and drops older entries that differ at most in case. Adding "A" to [b, a,
// c] gives [A, b, a, c]; the entry "a" at index 2 matches index 0 and goes, which leaves [A, b,
// c]. The outer loop runs from the end, so a removal shifts only entries that have already been
// checked.
void TMainForm::AddHistory(const QString& Name)
{
    History.prepend(Name);
    for (int i = History.size() - 1; i > 0; --i) {
        for (int j = 0; j < i; ++j) {
            if (History.at(j).compare(History.at(i), Qt::CaseInsensitive) == 0) {
                History.removeAt(i);
                break;
            }
        }
    }
    // Index MaxHistory is the first entry over the limit: with a limit of 4 and 5 entries, index 4
    // goes, which is the oldest.
    while (History.size() > std::max(0, MaxHistory))
        History.removeAt(MaxHistory);
    BuildHistoryMenus();
}

void TMainForm::OpenRecentFile(const QString& Caption)
{
    QString name = Caption;
    const int amp = name.indexOf(QLatin1Char('&'));
    if (amp >= 0)
        name.remove(amp, 1);
    // Tested before CloseProject(), so an entry whose file is gone costs the user neither a save
    // question nor the open project.
    if (!QFileInfo::exists(name)) {
        TranslatedMessageDlg(GetText(367) + QStringLiteral(" \"%1\" ").arg(name) + GetText(368),
                             TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
        return;
    }
    if (!CloseProject())
        return;
    // A name set here keeps LoadProject() from opening its file dialog.
    FileName = name;
    if (LoadProject())
        ShowProject();
    // the list keeps the entry also when the file failed to open
    AddHistory(name);
}

// Brings the current project to the screen: first the left panel through its hook, then the
// drawing tab, and the drawing itself last.
void TMainForm::ShowProject()
{
    if (const auto& zeigen = LinkesPanel().ProjektZeigen)
        zeigen();
    if (FormTrasse)
        FormTrasse->PageControlTrasse->setCurrentWidget(FormTrasse->TabSheetZeichnung);
    // Lets pending layout and paint events finish before the drawing is made. User input is held
    // back, so no second command can start in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!FormZeichnung)
        return;
    // A scale that is already chosen needs only a redraw. Otherwise the third entry, index 2,
    // becomes the start value, provided the list has at least three entries.
    if (FormZeichnung->ComboBoxMassstab->currentIndex() >= 0) {
        FormZeichnung->Neuzeichnen(0);
    } else if (FormZeichnung->ComboBoxMassstab->count() > 2) {
        FormZeichnung->ComboBoxMassstab->setCurrentIndex(2);
        FormZeichnung->ComboBoxMassstabChange();
    }
}

void TMainForm::ActionNewProjektExecute()
{
    NewProjekt(true);
}

void TMainForm::ActionNewTrasseExecute()
{
    // the route-type dialog creates the route and shows the project tab
    NeueTrasseAuswaehlen(this);
}

void TMainForm::ActionLoadExecute()
{
    if (!CloseProject())
        return;
    // LoadProject() asks for a file only if FileName is empty, so the closed project's name has to
    // go. A cancelled close returns before this line and keeps the name.
    FileName.clear();
    if (LoadProject()) {
        AddHistory(FileName);
        ShowProject();
    }
}

void TMainForm::ActionSaveExecute()
{
    // SaveProject() reports a missing project only by returning false, so the user is told here.
    if (!FormZeichnung || !FormZeichnung->HatProjekt()) {
        TranslatedMessageDlg(GetText(366), TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK}, 0);
        return;
    }
    SaveProject();
}

void TMainForm::ActionSaveAsExecute()
{
    if (!FormZeichnung || !FormZeichnung->HatProjekt()) {
        TranslatedMessageDlg(GetText(366), TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK}, 0);
        return;
    }
    // The name is kept because clearing FileName is what makes SaveProject() ask. A cancelled
    // dialog or an exception puts it back, so the next plain save still goes to the former file.
    const QString bisher = FileName;
    FileName.clear();
    bool ok = false;
    try {
        ok = SaveProject();
    } catch (...) {
        FileName = bisher;
        throw;
    }
    if (ok)
        AddHistory(FileName);
    else
        FileName = bisher;
}

void TMainForm::Adressen1Click()
{
    TFormAdresse adressen(this);
    adressen.Execute(nullptr);
}

void TMainForm::FilePrintSetupItemClick()
{
    SeiteEinrichten(this);
}

void TMainForm::ActionNuvradoExecute()
{
    // The save question comes before the update program is started. A cancel ends the command
    // here, before "LastTry" is written.
    if (!NewProjekt(false))
        return;
    TRegistryAdvanced(KvReg::Nuvrado).WriteDateTimeValue(QStringLiteral("LastTry"), Now());
    // The first argument is this program's own name and is left out; the rest is passed on.
    StartNuvrado(ProgrammPfad, QCoreApplication::arguments().mid(1), IsTranslateMasterFix);
}

void TMainForm::OptionenItemClick()
{
    TFormEinstellungen einstellungen(this);
    einstellungen.Fill();
    if (einstellungen.exec() == QDialog::Accepted) {
        einstellungen.Apply();
        // Redrawn after Apply(), so that options which affect the drawing show at once.
        if (FormZeichnung)
            FormZeichnung->Neuzeichnen(0);
    }
}

void TMainForm::ActionPrintExecute()
{
    // Done before the check below, so the result viewer is emptied even when there is no active
    // route to print.
    if (FormErgebnis && FormErgebnis->HTMLViewerErgebnis)
        FormErgebnis->HTMLViewerErgebnis->clear();
    TProjekt* projekt = FormZeichnung ? FormZeichnung->GetProjekt() : nullptr;
    if (projekt && projekt->GetTrasseAktiv())
        projekt->Print();
}

void TMainForm::ActionSchieneZulExecute()
{
    TProjekt* projekt = FormZeichnung ? FormZeichnung->GetProjekt() : nullptr;
    if (!projekt)
        return;
    TFormSchienenConfig dlg(this);
    // The dialog gets the addresses of the project's own members and not copies, so the project
    // has to stay alive until Execute() returns.
    dlg.Execute(&projekt->DurchbiegSchiene, &projekt->DurchbiegKonsole);
}

void TMainForm::ActionTrasseDelExecute()
{
    TProjekt* projekt = FormZeichnung ? FormZeichnung->GetProjekt() : nullptr;
    TTrasse* trasse = projekt ? projekt->GetTrasseAktiv() : nullptr;
    if (!trasse)
        return;
    // The caption is read before the deletion and tells the user which route is meant.
    const QString frage = GetText(918) + QStringLiteral(" \n'") + trasse->GetCaption() + QStringLiteral("'\n")
        + GetText(919);
    // Only an explicit Yes deletes; No or a dismissed box leaves the route as it is.
    if (TranslatedMessageDlg(frage, TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0) != mrYes)
        return;
    projekt->DeleteTrasse(trasse);
    // The list in the left panel is refreshed only after the route is gone from the project.
    if (const auto& liste = LinkesPanel().TrassenListeAktualisieren)
        liste();
}

void TMainForm::ActionTrasseCopyExecute()
{
    TProjekt* projekt = FormZeichnung ? FormZeichnung->GetProjekt() : nullptr;
    TTrasse* trasse = projekt ? projekt->GetTrasseAktiv() : nullptr;
    if (!trasse)
        return;
    QInputDialog dlg(this);
    dlg.setWindowTitle(GetText(921));
    dlg.setLabelText(GetText(922));
    dlg.setTextValue(GetText(920) + QLatin1Char(' ') + trasse->GetCaption());
    // a copy needs a name, as a new route does
    for (;;) {
        // After a blank name the same dialog opens again with its text kept; cancelling leaves
        // without making a copy.
        if (dlg.exec() != QDialog::Accepted)
            return;
        // Trimming serves the test only: "  " is refused, while " A" goes to CopyTrasse() with its
        // leading blank.
        if (!dlg.textValue().trimmed().isEmpty())
            break;
        ShowErrorMessage(GetText(488));
    }
    projekt->CopyTrasse(trasse, dlg.textValue());
    if (const auto& liste = LinkesPanel().TrassenListeAktualisieren)
        liste();
    ShowProject();
}

void TMainForm::HelpContentsItemClick()
{
    ShowHelpContext(0);
}

void TMainForm::HelpSearchItemClick()
{
    ShowHelpContext(HelpContextSearch);
}

void TMainForm::HelpHowToUseItemClick()
{
    ShowHelpContext(HelpContextHowToUse);
}

void TMainForm::HelpAboutItemClick()
{
    TFormInfo info(false, this);
    info.exec();
}

void TMainForm::InfoHerstellerItemClick()
{
    TFormInfoVessler info(this);
    info.exec();
}

void TMainForm::InfoSoftwareherstellerItemClick()
{
    TFormInfoHersteller info(this);
    info.exec();
}

QString TMainForm::SystemInfoProgramm()
{
    return TRegistryAdvanced(KvReg::Allgemein).ReadStr(QStringLiteral("SystemInfo"));
}

void TMainForm::MicrosoftSystemInfo1Click()
{
    const QString programm = SystemInfoProgramm();
    const QFileInfo fi(programm);
    // Text 60 covers a program that is not set or whose file is missing, text 59 below one that
    // exists but cannot be started.
    if (programm.isEmpty() || !fi.exists()) {
        TranslatedMessageDlg(GetText(60), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
        return;
    }
    // A file that is not executable is not tried at all. startDetached() does not wait, so the
    // started program runs on independently of this window; its own folder becomes its working
    // directory.
    if (!fi.isExecutable() || !QProcess::startDetached(fi.absoluteFilePath(), {}, fi.absolutePath()))
        TranslatedMessageDlg(GetText(59), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
}

// --- Window messages ---------------------------------------------------------------

void TMainForm::IntCaptionSetzen()
{
    // Put together afresh from both parts, so repeated calls do not lengthen the title.
    setWindowTitle(ProgrammCaption + QLatin1Char(' ') + CaptionZusatz);
}

void TMainForm::IntZeichnungsgroesse(int Breite, int Hoehe)
{
    if (FormZeichnung)
        FormZeichnung->SetZeichnungsGroesse(Breite, Hoehe);
}

void TMainForm::IntSpracheSetzen(std::uintptr_t WParam)
{
    // Without a language form the request is dropped.
    if (FormLG)
        FormLG->SetLanguageIndex(WParam);
}

// Supplies the steps that CloseProjectFlow() works with, so the flow itself needs no knowledge of
// forms or dialogs. A result of true lets the caller replace the project or close the window;
// false tells it to stop and leave everything as it is.
bool TMainForm::CloseProject()
{
    TCloseProjectSteps steps;
    steps.HasProject = [] { return FormZeichnung && FormZeichnung->HatProjekt(); };
    steps.RouteCount = [] { return FormZeichnung ? FormZeichnung->ProjektTrassenAnzahl() : 0; };
    steps.Unchanged = [] {
        const TProjekt* projekt = FormZeichnung ? FormZeichnung->GetProjekt() : nullptr;
        return projekt && projekt->Unveraendert();
    };
    steps.AskSave = [this] {
        const int answer = TranslatedMessageDlg(GetText(365), TMsgDlgType::mtConfirmation,
                                                {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}, 0);
        // Whatever is neither Yes nor No counts as Cancel, so a dismissed box is not taken as
        // consent to discard changes.
        if (answer == mrYes)
            return TCloseAnswer::Yes;
        if (answer == mrNo)
            return TCloseAnswer::No;
        return TCloseAnswer::Cancel;
    };
    // Goes through the normal save, so a project without a file name asks for one here too, and a
    // cancelled file dialog reaches the flow as false.
    steps.SaveProject = [this] { return SaveProject(); };
    steps.ShowSaveError = [](const QString& text) {
        if (TKvApplication* app = TKvApplication::Instance())
            app->ShowException(text);
    };
    // Makes no null test of its own: it may run only when HasProject has answered true.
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

// Runs once closing has been agreed. It stores the recent files and deletes the two inspector
// bars; the pointers are set to null, so a second close finds nothing left to delete.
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

// The window's close button, the exit menu item and the update program's request all end here.
// Ignoring the event keeps the window open and makes close() return false, which is the answer the
// update listener gets.
void TMainForm::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}
