/*
 * Runs the update of one program folder from a three-page wizard. The constructor builds the pages
 * and hooks the form's own handlers into Engine; the start button takes the folder lock and hands
 * over to RunUpdate, which goes through its stages in a fixed order and leaves early when one
 * fails. While Engine.DoUpdate works, the WebUpdate handlers show progress, offer the components
 * and note in members what was reported, and RunUpdate reads those members afterwards. busy_ spans
 * the whole run, running_ just the part that can be cancelled; reject() decides by these two what
 * closing the window means.
 */
#include "updater/ui/UNuvrado.h"

#include "platform/ui/KvMemo.h"
#include "common/ui/KvCaptionPanel.h"
#include "common/ui/KvCloseRequest.h"
#include "platform/KvDeliverables.h"
#include "common/MessageVarnik.h"
#include "updater/NuvradoInstall.h"
#include "updater/NuvradoStart.h"
#include "common/NuvradoTools.h"
#include "common/ui/NuvradoToolsUi.h"
#include "common/RegistryAdvanced.h"
#include "common/TYPEDEFQV.h"
#include "updater/ui/UConfigProxy.h"
#include "updater/ui/UNuvradoListe.h"
#include "updater/ui/USendUserData.h"
#include "updater/ConfigProxy.h"
#include "updater/NuvradoSettings.h"
#include "common/KvHelp.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringDecoder>
#include <QVBoxLayout>

#include <cmath>
#include <map>

namespace {

QString T(int nr)
{
    return TranslatedText(nr);
}

QPushButton* Button(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// Accepts both separators: "sub\a.dll" becomes "sub/a.dll", its last slash is at index 3, and the
// text from 4 on is "a.dll". Without a separator lastIndexOf gives -1, so mid(0) returns the whole
// name.
QString WithoutFolder(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ReadNotes(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = f.readAll();
    // Stateless makes a multi-byte character cut off at the end of the file count as an error
    // instead of being kept for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The type must be QString, not auto: decode() returns a lazy object, and the conversion that
    // sets hasError() runs only when it is assigned to a string.
    QString text = utf8.decode(bytes);
    // Bytes that are not valid UTF-8 are read again as Latin-1, where each byte maps to one
    // character, so this second reading cannot fail.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

} // namespace

TFormNuvrado::TFormNuvrado(const QStringList& params, QWidget* parent) : QDialog(parent), Params(params)
{
    setObjectName(QStringLiteral("FormNuvrado"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    FixFormFontForDpi(this);
    ProgramFolder = ProgrammPfad;
    // The parameters are searched as one joined text, so the word also counts inside a longer
    // parameter; the comparison is case-sensitive.
    TranslateMaster = params.join(QLatin1Char(' ')).contains(QLatin1String("TRANSLATEMASTERFIX"));

    PanelCaption = new TCaptionPanel({QStringLiteral("Kolvanti Nuvrado")}, this);
    PanelCaption->setObjectName(QStringLiteral("PanelCaption"));
    PageControl = new QStackedWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));

    // Page 0: introduction
    auto* page0 = new QWidget(PageControl);
    MemoIntro = new KvMemo(page0);
    MemoIntro->setObjectName(QStringLiteral("MemoIntro"));
    MemoIntro->setReadOnly(true);
    LabelVersion = new QLabel(page0);
    LabelVersion->setObjectName(QStringLiteral("LabelVersion"));
    LabelHinweis = new QLabel(page0);
    LabelHinweis->setObjectName(QStringLiteral("LabelHinweis"));
    BitBtnWeiter_zu_SysInfo = Button(page0, "BitBtnWeiter_zu_SysInfo");
    ButtonConfigProxy = Button(page0, "ButtonConfigProxy");
    {
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(ButtonConfigProxy);
        buttons->addStretch(1);
        buttons->addWidget(BitBtnWeiter_zu_SysInfo);
        auto* l = new QVBoxLayout(page0);
        l->addWidget(MemoIntro, 1);
        l->addWidget(LabelVersion);
        l->addWidget(LabelHinweis);
        l->addLayout(buttons);
    }
    // Page 1: information
    auto* page1 = new QWidget(PageControl);
    MemoInformation = new KvMemo(page1);
    MemoInformation->setObjectName(QStringLiteral("MemoInformation"));
    MemoInformation->setReadOnly(true);
    CheckBoxNuvradoImmer = new QCheckBox(page1);
    CheckBoxNuvradoImmer->setObjectName(QStringLiteral("CheckBoxNuvradoImmer"));
    BitBtnZurueck_zu_Intro = Button(page1, "BitBtnZurueck_zu_Intro");
    BitBtnstartNuvrado = Button(page1, "BitBtnstartNuvrado");
    {
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(BitBtnZurueck_zu_Intro);
        buttons->addStretch(1);
        buttons->addWidget(BitBtnstartNuvrado);
        auto* l = new QVBoxLayout(page1);
        l->addWidget(MemoInformation, 1);
        l->addWidget(CheckBoxNuvradoImmer);
        l->addLayout(buttons);
    }
    // Page 2: progress
    auto* page2 = new QWidget(PageControl);
    LabelUpdatefiles = new QLabel(page2);
    LabelUpdatefiles->setObjectName(QStringLiteral("LabelUpdatefiles"));
    ListBoxLog = new QListWidget(page2);
    ListBoxLog->setObjectName(QStringLiteral("ListBoxLog"));
    ProgressBarSingle = new QProgressBar(page2);
    ProgressBarSingle->setObjectName(QStringLiteral("ProgressBarSingle"));
    ProgressBarAll = new QProgressBar(page2);
    ProgressBarAll->setObjectName(QStringLiteral("ProgressBarAll"));
    for (QProgressBar* bar : {ProgressBarSingle, ProgressBarAll}) {
        bar->setRange(0, 100);
        bar->setValue(0);
    }
    {
        auto* l = new QVBoxLayout(page2);
        l->addWidget(LabelUpdatefiles);
        l->addWidget(ListBoxLog, 1);
        l->addWidget(ProgressBarSingle);
        l->addWidget(ProgressBarAll);
    }
    PageControl->addWidget(page0);
    PageControl->addWidget(page1);
    PageControl->addWidget(page2);

    BitBtnHelp = Button(this, "BitBtnHelp");
    BitBtnCancel = Button(this, "BitBtnCancel");
    setProperty("helpContext", 147);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(BitBtnHelp);
    bottom->addStretch(1);
    bottom->addWidget(BitBtnCancel);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 6, 10, 10);
    body->addWidget(PageControl, 1);
    body->addLayout(bottom);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(PanelCaption);
    top->addLayout(body);
    resize(560, 460);

    // Control file
    if (TranslateMaster)
        CheckBoxNuvradoImmer->setChecked(true);
    // Depends on TranslateMaster, and the download folder on ProgramFolder, so both are set at the
    // top of the constructor. Engine.Proxy and Engine.LastDate are not filled here but at each
    // start in RunUpdate, because the user can change them while the wizard is open.
    Engine.Url = ControlFileUrl(UpdateServerUrl(), TranslateMaster, IsExtraFix);
    Engine.DownloadFolder = DownloadFolder(ProgramFolder);
    Engine.PublicKey = ReadNuvradoSetting(NuvradoSetting::UpdateKey);

    const QStringList intro{T(272), QStringLiteral(" "), T(273), QString(),
                            QStringLiteral("1.) ") + T(274), QStringLiteral("2.) ") + T(275),
                            QStringLiteral("3.) ") + T(276), QStringLiteral("    ") + T(277),
                            QStringLiteral("    ") + T(278), QStringLiteral("4.) ") + T(279),
                            QStringLiteral("    ") + T(280), QString()};
    MemoIntro->setPlainText(intro.join(QLatin1Char('\n')));
    const QStringList info{T(281) + QLatin1Char(' ') + T(282), QString(),
                           T(283) + QLatin1Char(' ') + T(284) + QLatin1Char(' ') + T(285) + QLatin1Char(' ') + T(286),
                           QString(), T(287) + QLatin1Char(' ') + T(288), QString(),
                           T(289) + QLatin1Char(' ') + T(290) + QLatin1Char(' ') + T(291) + QLatin1Char(' ') + T(292),
                           QString(), T(293)};
    MemoInformation->setPlainText(info.join(QLatin1Char('\n')));

    // SendClose and StartProgram get working defaults here and are called without a test, so a
    // replacement must not be empty. The three Exec functions stay empty by default and are tested
    // before each call.
    SendClose = [](const std::function<QStringList()>& captions) { return SendCloseRequests(captions); };
    StartProgram = [this](const QString& program, const QStringList& args) {
        QProcess::startDetached(program, args, ProgramFolder);
    };

    connect(BitBtnWeiter_zu_SysInfo, &QPushButton::clicked, this, [this]() { PageControl->setCurrentIndex(1); });
    connect(BitBtnZurueck_zu_Intro, &QPushButton::clicked, this, [this]() { PageControl->setCurrentIndex(0); });
    connect(ButtonConfigProxy, &QPushButton::clicked, this, &TFormNuvrado::ButtonConfigProxyClick);
    connect(BitBtnstartNuvrado, &QPushButton::clicked, this, &TFormNuvrado::BitBtnstartNuvradoClick);
    connect(BitBtnCancel, &QPushButton::clicked, this, &TFormNuvrado::reject);
    // Nothing in this form interrupts the engine: a cancel just sets the flag, and the engine
    // reads it through this function.
    Engine.Cancelled = [this]() { return cancelRequested_; };
    connect(BitBtnHelp, &QPushButton::clicked, this, []() { ShowHelpContext(147); });

    Engine.OnStatus = [this](const QString& t, int e, int s) { WebUpdateStatus(t, e, s); };
    Engine.OnFileList = [this](QStringList& d) { WebUpdateFileList(d); };
    Engine.OnFileProgress = [this](const QString& f, qint64 size, qint64 pos) { WebUpdateFileProgress(f, size, pos); };
    Engine.OnFileDownloaded = [this](const QString& f) { WebUpdateFileDownloaded(f); };
}

TFormNuvrado::~TFormNuvrado() = default;

// Sets the texts at each show, not once in the constructor. The call of the base class comes last,
// when texts and page are already in place.
void TFormNuvrado::showEvent(QShowEvent* event)
{
    setWindowTitle(T(248));
    BitBtnHelp->setText(T(20));
    BitBtnCancel->setText(T(23));
    BitBtnCancel->setToolTip(T(249));
    BitBtnWeiter_zu_SysInfo->setText(T(250));
    BitBtnZurueck_zu_Intro->setText(T(251));
    BitBtnstartNuvrado->setText(T(252));
    BitBtnstartNuvrado->setToolTip(T(253));
    CheckBoxNuvradoImmer->setText(T(254));
    CheckBoxNuvradoImmer->setToolTip(T(255) + QStringLiteral("<BR>") + T(256) + QLatin1Char(' ') + T(257));
    ButtonConfigProxy->setText(T(271));
    // A window shown again during an update stays on the progress page; from the other two pages
    // it goes back to the introduction.
    if (PageControl->currentIndex() != 2)
        PageControl->setCurrentIndex(0);
    const QString exe = TranslateMaster ? QStringLiteral("KolvantiTranslate.exe") : QStringLiteral("Kolvanti.exe");
    LabelVersion->setText(T(232) + QLatin1Char(' ') + VersionsText(exe));
    LabelHinweis->setText(HinweisText);
    PanelCaption->Start();
    QDialog::showEvent(event);
}

void TFormNuvrado::ButtonConfigProxyClick()
{
    TFormConfigProxy dlg(this);
    dlg.exec();
}

// CloseMainProgram passes this on as a function, not as a finished list, so "AppCaption" is read
// at the time SendClose asks for the captions.
QStringList TFormNuvrado::MainProgramCaptions() const
{
    QStringList captions{ProgrammCaption, ProgrammCaption + QStringLiteral(" Translate")};
    const QString app = TRegistryAdvanced(KvReg::Allgemein).ReadStr(QStringLiteral("AppCaption"));
    if (!app.isEmpty())
        captions << app;
    return captions;
}

void TFormNuvrado::Fenster_geschlossen()
{
    ++CloseCount;
}

// Turns the answers into CloseCount, which OfferRestart reads later. Two closed and none refused
// gives 2 and true; one closed and one refused gives 1, a message and false; no answer at all
// gives 0 and a message, but still true, so the update goes on.
bool TFormNuvrado::CloseMainProgram()
{
    // The count belongs to one run; without the reset an earlier run would make OfferRestart ask
    // about a program that was not closed this time.
    CloseCount = 0;
    const TCloseRequestResult answers = SendClose([this]() { return MainProgramCaptions(); });
    for (int i = 0; i < answers.Closed; ++i)
        Fenster_geschlossen();
    if (answers.Refused > 0) {
        TranslatedMessageDlg(T(1560) + QLatin1Char(' ') + T(1561) + QStringLiteral("\n\n") + T(1556),
                             TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
        return false;
    }
    if (CloseCount == 0)
        TranslatedMessageDlg(T(266) + QLatin1Char(' ') + T(267) + QLatin1Char(' ') + T(268), TMsgDlgType::mtError,
                             {TMsgDlgBtn::mbOK}, 0);
    return true;
}

void TFormNuvrado::StartMainProgram()
{
    StartProgram(ProgramFolder + DeliverableFileName(QStringLiteral("Kolvanti.exe")), RestartParameters(Params));
}

// Used by the endings that install nothing. It asks only if this run closed a main program;
// otherwise it returns without a word.
void TFormNuvrado::OfferRestart()
{
    if (CloseCount == 0)
        return;
    if (TranslatedMessageDlg(T(1559), TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0) == mrYes)
        StartMainProgram();
}

// Has three outcomes: idle closes the dialog, busy_ alone ignores the request, and busy_ with
// running_ turns it into a cancel request while the window stays open. Code that must close the
// wizard during a run has to call QDialog::reject() directly.
void TFormNuvrado::reject()
{
    if (busy_) {
        // While the update runs, Cancel (and closing the window) stops it;
        // the program folder stays as it was. Outside the download (the
        // installation, the closing questions) the work ends by itself.
        if (running_) {
            cancelRequested_ = true;
            BitBtnCancel->setEnabled(false);
        }
        return;
    }
    QDialog::reject();
}

// `cause` is a text number, not an engine error code; FailureText translates the one into the
// other. An empty detail leaves out its paragraph, so no gap appears between cause and closing
// sentence.
QString TFormNuvrado::FailureMessage(int cause, const QString& detail)
{
    QString text = T(cause);
    if (!detail.isEmpty())
        text += QStringLiteral("\n\n") + detail;
    return text + QStringLiteral("\n\n") + T(1556);
}

void TFormNuvrado::BitBtnstartNuvradoClick()
{
    // The message boxes and dialogs of a run process events of their own, so a second click can
    // arrive before the first has returned.
    if (busy_)
        return;
    // One update of a program folder at a time: a second run does nothing.
    QString error;
    const TUpdateLock::Result locked = lock_.Lock(ProgramFolder, error);
    if (locked != TUpdateLock::Result::Locked) {
        // A lock held by another run is reported as plain information; other results are errors
        // and show the detail that Lock put into `error`.
        if (locked == TUpdateLock::Result::Running)
            TranslatedMessageDlg(T(1603), TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
        else
            TranslatedMessageDlg(FailureMessage(1554, error), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
        return;
    }
    busy_ = true;
    cancelRequested_ = false;
    // Ends the run on each way out of RunUpdate, which has many returns, and also if an exception
    // passes through. It is created only after the lock was taken, so the early returns above
    // never unlock a folder this form does not hold.
    struct TEnde {
        TFormNuvrado* form;
        ~TEnde()
        {
            form->running_ = false;
            form->busy_ = false;
            form->lock_.Unlock();
        }
    } ende{this};
    RunUpdate();
}

// The order of the stages matters: questions to the user and checks come first, then the main
// program is closed, then the download, and last the installation. A stop before the download
// leads back to the information page or closes the wizard; after it, each ending closes the
// wizard.
void TFormNuvrado::RunUpdate()
{
    // A stored proxy password that cannot be read is never sent as an empty
    // one without a word.
    QString proxyError;
    // Read before anything is changed: if the user does not answer Yes to the warning, the run
    // ends with the information page still showing and the start button usable again.
    const TProxySettings proxy = ReadProxySettings(proxyError);
    if (!proxyError.isEmpty()
        && TranslatedMessageDlg(T(1685) + QStringLiteral("\n\n") + proxyError + QStringLiteral("\n\n") + T(1687),
                                TMsgDlgType::mtWarning, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0)
            != mrYes)
        return;
    PanelCaption->Stop();
    bool confirmed = false;
    {
        TFormSendUserData dlg(this);
        TRegistryAdvanced reg(KvReg::Nuvrado);
        // Records the attempt, even if the user then declines or the download fails. "LastDate" is
        // the value that stands for a finished installation.
        reg.WriteDateTimeValue(QStringLiteral("LastNuvrado"), Now());
        // The deletion must come before "LastDate" is read below; that way the engine gets no
        // stored date when the box is checked.
        if (CheckBoxNuvradoImmer->isChecked())
            reg.DeleteValue(QStringLiteral("LastDate"));
        Engine.Proxy = proxy;
        Engine.LastDate = reg.ReadStr(QStringLiteral("LastDate"));
        dlg.Proxy = Engine.Proxy;
        dlg.ServerUrl = UpdateServerUrl();
        dlg.EditEMail->setText(reg.ReadStr(QStringLiteral("Email")));
        // The dialog sends the data itself when OK is pressed, which is why it needs the proxy and
        // the server address beforehand. Here only its result counts.
        const int result = ExecSendUserData ? ExecSendUserData(dlg) : dlg.exec();
        confirmed = result == QDialog::Accepted;
        if (confirmed)
            TRegistryAdvanced(KvReg::Nuvrado).WriteStr(QStringLiteral("Email"), dlg.EditEMail->text());
    }
    if (!confirmed) {
        // The base class is called on purpose: busy_ is still true, so this form's own reject()
        // would return without closing.
        QDialog::reject();
        return;
    }

    // Each override must be matched by one restore. stopBefore does it for the early stops, the
    // line after ClearDownloadFolder for the normal way; a new return in between needs it too.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PageControl->setCurrentIndex(2);
    BitBtnCancel->setEnabled(false);
    QString refused;
    // Never clear or write through a symbolic link below the program folder.
    if (!LinkOnTheWay(ProgramFolder, DownloadFolder(ProgramFolder)).isEmpty())
        refused = LinkRefusedText(LinkOnTheWay(ProgramFolder, DownloadFolder(ProgramFolder)));
    else if (!LinkedInstallTargets(ProgramFolder).isEmpty())
        refused = LinkRefusedText(LinkedInstallTargets(ProgramFolder).first());
    // Back to the information page before anything was changed, after
    // `message` when there is one.
    const auto stopBefore = [this](const QString& message) {
        running_ = false;
        QApplication::restoreOverrideCursor();
        if (!message.isEmpty())
            TranslatedMessageDlg(message, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
        PageControl->setCurrentIndex(1);
        BitBtnCancel->setEnabled(true);
    };
    if (!refused.isEmpty()) {
        stopBefore(refused);
        return;
    }
    // Without the maker's key nothing could be trusted: the main program is
    // not closed for an update that cannot take place.
    if (!UsableUpdateKey(Engine.PublicKey)) {
        stopBefore(FailureMessage(1602, QString()));
        return;
    }
    // From here on, closing the window is Cancel.
    running_ = true;
    if (!CloseMainProgram()) {
        // A main program stayed open (CloseMainProgram said so): nothing is
        // downloaded or installed.
        stopBefore(QString());
        return;
    }
    QString error;
    ClearDownloadFolder(ProgramFolder, error);
    QApplication::restoreOverrideCursor();

    QDir::setCurrent(ProgramFolder);
    // The engine's handlers fill these members during DoUpdate, so they must be reset before the
    // call. Leftover values would shift the total progress or suppress a failure message.
    UnwantedFiles.clear();
    doneBefore_ = 0;
    failureShown_ = false;
    currentFile_.clear();
    currentSize_ = 0;
    statusReported_ = false;
    // A cancel asked for while the main program was closed stops the run
    // before it fetches anything.
    BitBtnCancel->setEnabled(!cancelRequested_);
    const bool ok = Engine.DoUpdate();
    // From here reject() does nothing until the run ends, so an installation that has begun is not
    // broken off by Cancel.
    running_ = false;
    // Tested before `ok`, so that a cancel is not reported as a failure. cancelRequested_ is asked
    // as well because the request may come after the engine last looked at it.
    if (Engine.WasCancelled() || cancelRequested_) {
        // nothing is installed or deleted; the download folder is gone
        ClearDownloadFolder(ProgramFolder, error);
        TranslatedMessageDlg(T(1558) + QLatin1Char(' ') + T(1556), TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
        OfferRestart();
        QDialog::reject();
        return;
    }
    BitBtnCancel->setEnabled(statusReported_);
    if (!ok) {
        // The failure was reported by the engine's status; an incomplete
        // download installs nothing.
        ClearDownloadFolder(ProgramFolder, error);
        // The engine may return false without having sent status 2; this general message then
        // keeps the run from ending silently. If the status was shown, a second message is left
        // out.
        if (!failureShown_)
            TranslatedMessageDlg(FailureMessage(1557, QString()), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
        OfferRestart();
        // A failed run ends with accept() too, so the dialog result Accepted does not tell a
        // caller that something was installed.
        accept();
        return;
    }

    UnwantedFiles.removeAll(QString());
    // Notes are shown only when this set brings them, never an older file.
    const QString notesName = TranslateMaster ? QStringLiteral("UpdateTranslate.txt") : QStringLiteral("Update.txt");
    // Looked up in the download folder before the installation, and used after it to decide
    // whether the copy in the program folder may be shown. The name is matched without regard to
    // case.
    const bool notesInSet = QFileInfo(ChildPathNoCase(DownloadFolder(ProgramFolder), notesName)).isFile();
    if (!InstallDownloadedUpdate(ProgramFolder, UnwantedFiles, error)) {
        ClearDownloadFolder(ProgramFolder, error);
        TranslatedMessageDlg(FailureMessage(1557, error), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
        OfferRestart();
        accept();
        return;
    }
    // Only a complete installation moves the date of the last update on.
    if (!Engine.NewestDate().isEmpty())
        TRegistryAdvanced(KvReg::Nuvrado).WriteStr(QStringLiteral("LastDate"), Engine.NewestDate());
    QApplication::beep();

    {
        TFormTextShow notes(this);
        const QString file = ChildPathNoCase(ProgramFolder, notesName);
        if (notesInSet && QFileInfo::exists(file))
            notes.Memo1->setPlainText(ReadNotes(file));
        notes.BitBtnClose->setText(T(258));
        // After a reported status the user has already had a message, so the notes window is left
        // out.
        if (!statusReported_) {
            if (ExecTextShow)
                ExecTextShow(notes);
            else
                notes.exec();
        }
    }

    // The version is asked for after the installation, so the question can name the one that is
    // now in place.
    const QString question = T(259) + QStringLiteral(" Kolvanti ")
        + FileVersionText(QStringLiteral("Kolvanti.exe"), QStringLiteral("%d.%d")) + QLatin1Char(' ') + T(260);
    // Unlike OfferRestart this question comes even when no main program was closed, since the
    // update itself succeeded.
    if (TranslatedMessageDlg(question, TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0) == mrYes)
        StartMainProgram();
    accept();
}

namespace {

// The text that says which failure ended the update.
int FailureText(int errorCode)
{
    static const std::map<int, int> texts{
        {NuvradoFehler::Server, 1550},         {NuvradoFehler::Signatur, 1551}, {NuvradoFehler::Pruefsumme, 1552},
        {NuvradoFehler::Laden, 1553},          {NuvradoFehler::Schreiben, 1554}, {NuvradoFehler::Weiterleitung, 1600},
        {NuvradoFehler::Zugross, 1601},        {NuvradoFehler::Schluessel, 1602},
    };
    const auto it = texts.find(errorCode);
    return it != texts.end() ? it->second : 1555;
}

} // namespace

// Only two values of `status` have an effect outside debug mode: 2 is a failure, 4 means nothing
// newer. Both set statusReported_, but only 2 sets failureShown_; RunUpdate relies on that
// difference.
void TFormNuvrado::WebUpdateStatus(const QString& text, int errorCode, int status)
{
    // In debug mode the other values are shown as well, except 3. Text "abc" with status 1 and
    // error 0 appears as "abc: 1/0".
    if (IsNuvradoDebug && status != 3)
        TranslatedMessageDlg(text + QStringLiteral(": ") + QString::number(status) + QLatin1Char('/')
                                 + QString::number(errorCode),
                             TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
    if (status == 4)
        TranslatedMessageDlg(T(261), TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
    else if (status == 2) {
        failureShown_ = true;
        TranslatedMessageDlg(FailureMessage(FailureText(errorCode), text), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
    }
    if (status == 4 || status == 2) {
        statusReported_ = true;
        BitBtnCancel->setEnabled(true);
    }
}

// `descrs` goes in and out: the engine hands over its file descriptions, and this handler changes
// them to match the user's choice. UnwantedFiles is the second result and goes to the installation
// later.
void TFormNuvrado::WebUpdateFileList(QStringList& descrs)
{
    UnwantedFiles.clear();
    TFormNuvradoListe list(this);
    list.setWindowTitle(T(265));
    list.LabelOptionalComponents->setText(T(246));
    const QStringList items = ComponentListItems(descrs);
    TRegistryAdvanced reg(KvReg::Nuvrado);
    for (const QString& item : items)
        list.AddItem(item, reg.ReadBoolDef(ComponentSettingName(item), true));
    bool confirmed = true;
    // With nothing to choose, the dialog is skipped and counts as confirmed; the loop below then
    // does nothing.
    if (list.Count() > 0) {
        list.setWindowTitle(QStringLiteral("Kolvanti ") + T(247));
        confirmed = (ExecComponentList ? ExecComponentList(list) : list.exec()) == QDialog::Accepted;
    }
    if (!confirmed) {
        // A cancelled choice is a cancelled update: nothing is downloaded
        // or installed, and the date of the last update stays.
        cancelRequested_ = true;
        PageControl->setCurrentIndex(1);
        // Empties each entry but keeps the length of the list. UnwantedFiles was cleared at the
        // start and stays empty.
        for (QString& d : descrs)
            d.clear();
        return;
    }
    // checked[i] must belong to items[i]. This holds because the rows were added in the order of
    // `items` and the list does not sort them.
    std::vector<bool> checked;
    for (int i = 0; i < list.Count(); ++i) {
        checked.push_back(list.Checked(i));
        // Choices are stored only after confirmation, so a cancelled dialog leaves the earlier
        // ones as they were.
        reg.WriteBoolValue(ComponentSettingName(list.Item(i)), list.Checked(i));
    }
    ApplyComponentChoice(items, checked, descrs, UnwantedFiles);
}

// The total is the bytes of finished files plus the position in the current one. With files of 300
// and 100 bytes, the change to the second adds 300 to doneBefore_; at position 50 this is 350 of
// 400, or 87.5, rounded to 88 in the total bar and 50 in the single one.
void TFormNuvrado::WebUpdateFileProgress(const QString& fileName, qint64 size, qint64 pos)
{
    if (fileName != currentFile_) {
        // On the first file currentSize_ is still 0 from the reset, so nothing is added.
        doneBefore_ += currentSize_;
        currentFile_ = fileName;
    }
    currentSize_ = size;
    const qint64 total = Engine.TotalSize();
    // A total of zero leaves the bar alone and avoids a division by zero. The cap at 100 keeps the
    // value within the bar's range if more bytes arrive than announced.
    if (total > 0)
        ProgressBarAll->setValue(int(qMin<qint64>(std::llround(double(doneBefore_ + pos) * 100.0 / double(total)), 100)));
    if (size > 0)
        ProgressBarSingle->setValue(int(std::llround(double(pos) / double(size) * 100.0)));
    LabelUpdatefiles->setText(QStringLiteral("Update: ") + WithoutFolder(fileName));
    // repaint() draws at once, while update() would wait for the event loop, which may not run
    // during the download.
    ProgressBarAll->repaint();
    ProgressBarSingle->repaint();
    LabelUpdatefiles->repaint();
}

void TFormNuvrado::WebUpdateFileDownloaded(const QString& fileName)
{
    // Keeps the newest file visible by scrolling after each entry; only the bare file name is
    // logged.
    ListBoxLog->addItem(T(269) + QLatin1Char(' ') + WithoutFolder(fileName) + QLatin1Char(' ') + T(270));
    ListBoxLog->scrollToBottom();
}
