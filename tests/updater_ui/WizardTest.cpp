/*
 * Drives the update wizard and the system-data, proxy and message dialogs against loopback HTTP
 * servers and temporary program folders. The tests that run an update first replace the wizard's
 * hooks (ExecSendUserData, SendClose and others) with lambdas, then call BitBtnstartNuvradoClick,
 * which returns when the run is over, so the checks can follow directly. TMessages stands in for
 * message boxes, so a run never waits for a user. The settings, the program-folder texts, the
 * start counters and the message presenter are shared by the whole process, so tests that change
 * them have to set their own starting values or put the old ones back.
 */
#include "tests/updater/Dateien.h"
#include "tests/updater/HostileHttp.h"
#include "tests/updater/LoopbackHttp.h"
#include "tests/updater/SigningKeys.h"
#include "updater/ConfigProxy.h"
#include "updater/SendUserData.h"
#include "common/ui/KvCloseRequest.h"
#include "common/ui/MessageVarnikUi.h"
#include "common/MessageVarnik.h"
#include "common/NuvradoTools.h"
#include "common/RegistryAdvanced.h"
#include "common/TYPEDEFQV.h"
#include "updater/ui/UConfigProxy.h"
#include "updater/ui/UNuvrado.h"
#include "updater/ui/UNuvradoListe.h"
#include "updater/ui/USendUserData.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using kvupd::Put;

// Records every message and answers with the given result.
struct TMessages {
    QStringList shown;
    // The presenter reads this at the moment of each message, so a test can change the reply
    // halfway, as the system-data test does when it switches to mrNo.
    int answer = mrYes;
    TMessagePresenter before;
    TMessages()
    {
        // SetMessagePresenter hands back the presenter that was active, which is kept for the
        // destructor. The lambda captures this, so the object has to stay at its address for as
        // long as it is installed.
        before = SetMessagePresenter([this](const TMessageDialogLayout& l) {
            shown << l.message;
            return answer;
        });
    }
    // Putting the previous presenter back lets these objects nest, provided they are destroyed in
    // reverse order of creation, as locals are.
    ~TMessages() { SetMessagePresenter(before); }
};

// A wizard for the program folder `pf` that takes its control file from
// `http` with `key`, confirms the system data and finds one main program,
// which closes.
void Einrichten(TFormNuvrado& w, const QString& pf, const TLoopbackHttp& http, const QString& key)
{
    // The folder must end with a slash, because the download folder is built from it by plain
    // concatenation: "/tmp/x/" gives "/tmp/x/Update/".
    w.ProgramFolder = pf;
    w.Engine.DownloadFolder = pf + QStringLiteral("Update/");
    w.Engine.Url = http.Base() + QStringLiteral("/Update/Kolvanti3A/KOLVANTI3.inf");
    w.Engine.PublicKey = key;
    // The dialog is not shown; the returned code alone tells the wizard that the user confirmed.
    w.ExecSendUserData = [](TFormSendUserData&) { return int(QDialog::Accepted); };
    w.SendClose = [](const std::function<QStringList()>&) { return TCloseRequestResult{1, 0}; };
}

} // namespace

TEST(Wizard, PagesAndButtons)
{
    TFormNuvrado w({QStringLiteral("Starten")});
    w.show();
    EXPECT_EQ(w.PageControl->currentIndex(), 0);
    EXPECT_EQ(w.windowTitle(), TranslatedText(248));
    // The intro starts with text 272, followed by a line that holds a single blank.
    EXPECT_TRUE(w.MemoIntro->toPlainText().startsWith(TranslatedText(272) + QStringLiteral("\n \n")));
    EXPECT_TRUE(w.MemoIntro->toPlainText().contains(QStringLiteral("\n    ") + TranslatedText(280)));
    w.BitBtnWeiter_zu_SysInfo->click();
    EXPECT_EQ(w.PageControl->currentIndex(), 1);
    w.BitBtnZurueck_zu_Intro->click();
    EXPECT_EQ(w.PageControl->currentIndex(), 0);
    EXPECT_FALSE(w.CheckBoxNuvradoImmer->isChecked());
    // The extra argument has two effects that are visible right after construction: the box starts
    // checked, and the engine asks for the TRANSLATE control file. The address is therefore
    // already formed in the constructor.
    TFormNuvrado t({QStringLiteral("Starten"), QStringLiteral("TRANSLATEMASTERFIX")});
    EXPECT_TRUE(t.CheckBoxNuvradoImmer->isChecked());
    EXPECT_TRUE(t.Engine.Url.endsWith(QLatin1String("/Update/Kolvanti3A/KOLVANTI3TRANSLATE.inf")));
}

TEST(Wizard, CancellingTheSystemDataEndsWithoutSendingOrClosing)
{
    TFormNuvrado w({QStringLiteral("Starten")});
    int closes = 0;
    // The counter goes up with each call, so the check for 0 below proves that the wizard never
    // got as far as asking a program to close.
    w.SendClose = [&](const std::function<QStringList()>&) { return TCloseRequestResult{++closes, 0}; };
    w.ExecSendUserData = [](TFormSendUserData&) { return int(QDialog::Rejected); };
    w.show();
    w.BitBtnstartNuvradoClick();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(w.PageControl->currentIndex(), 0);
}

TEST(Wizard, FullRunOnALoopbackServer)
{
    const TSigningKeys keys;
    // The control file carries checksums as hexadecimal text, so the raw digest is converted
    // before it is put in.
    auto sha = [](const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex(); };
    TLoopbackHttp http;
    // The newsize values below are the byte lengths of these bodies: "newtable" is 8, "help" is 4
    // and "Notes of 3.1" is 12. Changing a body means changing its size as well; the checksums
    // follow by themselves.
    http.Set(QStringLiteral("/f/Rohre.DB"), "newtable");
    http.Set(QStringLiteral("/f/Help.htm"), "help");
    http.Set(QStringLiteral("/f/Update.txt"), "Notes of 3.1");
    QByteArray control = "[update]\ndate=01.12.2026\n[files]\ncount=3\n"
                         "[file1]\nurl=/f/Rohre.DB\ntargetdir=Data\nnewsize=8\ndescr=Tables,0,0,\nnewchecksum="
        + sha("newtable") + "\n[file2]\nurl=/f/Help.htm\ntargetdir=Help\nnewsize=4\ndescr=Help,3,0,Help/*.htm\nnewchecksum="
        + sha("help") + "\n[file3]\nurl=/f/Update.txt\ntargetdir=\nnewsize=12\ndescr=Notes,0,0,\nnewchecksum="
        + sha("Notes of 3.1") + "\n";
    // Signing comes last, when the text is complete, because a later change to the control data
    // would no longer match the signature.
    http.Set(QStringLiteral("/Update/Kolvanti3A/KOLVANTI3.inf"), keys.Signed(control));
    http.Set(QStringLiteral("/update/Nuvrado.asp"), "ok");

    TRegistryAdvanced reg(KvReg::Nuvrado);
    // This run sets neither Engine.Url nor Engine.PublicKey, so the wizard has to take both from
    // the settings. They must be written before the wizard is constructed.
    reg.WriteStr(NuvradoSetting::ServerUrl, http.Base());
    reg.WriteStr(NuvradoSetting::UpdateKey, keys.Public());
    reg.WriteStr(QStringLiteral("Email"), QStringLiteral("old@example.de"));

    QTemporaryDir dir;
    const QString pf = dir.path() + QLatin1Char('/');
    Put(pf + "Data/Rohre.DB", "oldtable");
    // An index belongs to the old contents of its table, so it must not survive when Rohre.DB is
    // replaced; its absence is checked after the run.
    Put(pf + "Data/Rohre.PX", "index");
    Put(pf + "Help/old.htm", "old help");

    TMessages messages;
    // The wizard does not use "-x" up: it has to reappear as the argument of the restarted main
    // program.
    TFormNuvrado w({QStringLiteral("Starten"), QStringLiteral("-x")});
    w.ProgramFolder = pf;
    w.Engine.DownloadFolder = pf + QStringLiteral("Update/");
    QString emailShown;
    // The hook gets the real dialog, so the prefilled address can be read, a new one typed and OK
    // clicked just as a user would. The dialog's own result goes back to the wizard.
    w.ExecSendUserData = [&](TFormSendUserData& d) {
        emailShown = d.EditEMail->text();
        // The mixed case is deliberate: the settings must keep the address as typed, while the
        // request must carry it in lower case with the @ encoded as %40.
        d.EditEMail->setText(QStringLiteral("Neu@Example.de"));
        d.BitBtnSendOK->click();
        return d.result();
    };
    w.SendClose = [](const std::function<QStringList()>&) { return TCloseRequestResult{1, 0}; };
    QStringList offered;
    w.ExecComponentList = [&](TFormNuvradoListe& l) {
        for (int i = 0; i < l.Count(); ++i)
            offered << l.Item(i);
        // Entry 0 is Help, the only one offered. Unchecking it and still accepting the list
        // declines the component without cancelling the update.
        l.SetChecked(0, false);
        return int(QDialog::Accepted);
    };
    QString notes;
    w.ExecTextShow = [&](TFormTextShow& t) { notes = t.Memo1->toPlainText(); };
    QStringList started;
    // Path and arguments go into one flat list, so a single start with one argument gives exactly
    // two entries.
    w.StartProgram = [&](const QString& p, const QStringList& a) { started << p << a; };
    w.show();
    w.BitBtnstartNuvradoClick();

    EXPECT_EQ(emailShown, QStringLiteral("old@example.de"));
    EXPECT_EQ(TRegistryAdvanced(KvReg::Nuvrado).ReadStr(QStringLiteral("Email")), QStringLiteral("Neu@Example.de"));
    // This has to be an ASSERT, because the next check reads element 0 of the same filtered list.
    ASSERT_FALSE(http.Requests().filter(QStringLiteral("/update/Nuvrado.asp")).isEmpty());
    EXPECT_TRUE(http.Requests().filter(QStringLiteral("/update/Nuvrado.asp"))[0].endsWith(
        QLatin1String("&Email=neu%40example.de")));
    EXPECT_EQ(offered, QStringList{QStringLiteral("00030000Help")});
    // A declined component is not even downloaded, although the control file lists it.
    EXPECT_FALSE(http.Requests().contains(QStringLiteral("/f/Help.htm")));
    // The default passed is true, so false can only come from a value that the wizard stored.
    EXPECT_FALSE(TRegistryAdvanced(KvReg::Nuvrado).ReadBoolDef(QStringLiteral("id0003"), true));
    // Installed: the table replaced with its index gone, the unwanted help
    // removed, the notes shown.
    QFile table(pf + "Data/Rohre.DB");
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    EXPECT_EQ(table.readAll(), "newtable");
    EXPECT_FALSE(QFile::exists(pf + "Data/Rohre.PX"));
    EXPECT_FALSE(QFile::exists(pf + "Help/old.htm"));
    EXPECT_EQ(notes, QStringLiteral("Notes of 3.1"));
    // Two entries, as many as there are files left once Help has been declined.
    EXPECT_EQ(w.ListBoxLog->count(), 2);
    EXPECT_EQ(w.ProgressBarAll->value(), 100);
    EXPECT_EQ(TRegistryAdvanced(KvReg::Nuvrado).ReadStr(QStringLiteral("LastDate")), QString());
    // The restart question was answered Yes: the main program with "-x".
    ASSERT_EQ(started.size(), 2);
    EXPECT_TRUE(started[0].endsWith(QLatin1String("/Kolvanti")));
    EXPECT_EQ(started[1], QStringLiteral("-x"));
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Text 266 is the report that no main program was found; the hook reported one closed, so it
    // must not appear.
    EXPECT_TRUE(messages.shown.filter(TranslatedText(266)).isEmpty());
    // The loopback server ends with this test, so its address must not stay in the settings for
    // wizards constructed later.
    reg.WriteStr(NuvradoSetting::ServerUrl, QString());
}

TEST(Wizard, NoMainProgramFoundIsReportedAndTheUpdateGoesOn)
{
    TMessages messages;
    messages.answer = mrNo;
    TFormNuvrado w({QStringLiteral("Starten")});
    QTemporaryDir dir;
    w.ProgramFolder = dir.path() + QLatin1Char('/');
    // Nothing is expected to listen on port 1 of the local machine, so the connection fails at
    // once and no server has to be set up.
    w.Engine.Url = QStringLiteral("http://127.0.0.1:1/KOLVANTI3.inf");
    w.Engine.PublicKey = TSigningKeys().Public();
    w.ExecSendUserData = [](TFormSendUserData&) { return int(QDialog::Accepted); };
    // A value-initialized result means nothing closed and nothing refused. With no program closed
    // there is also none to offer again, so text 1559, which ends the other failure runs, does not
    // occur here.
    w.SendClose = [](const std::function<QStringList()>&) { return TCloseRequestResult{}; };
    bool notesShown = false;
    w.ExecTextShow = [&](TFormTextShow&) { notesShown = true; };
    w.BitBtnstartNuvradoClick();
    // The failure is said once; no message claims the update is complete
    // or offers to start the program.
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_TRUE(messages.shown[0].startsWith(TranslatedText(266)));
    // the server is down, and the message says so
    EXPECT_TRUE(messages.shown[1].startsWith(TranslatedText(1550)));
    // Text 1556 is the part saying that nothing was installed; it has to accompany each kind of
    // failure.
    EXPECT_TRUE(messages.shown[1].contains(TranslatedText(1556)));
    for (const QString& m : messages.shown)
        EXPECT_FALSE(m.startsWith(TranslatedText(259))) << m.toStdString();
    EXPECT_FALSE(notesShown); // a failure skips the notes
    // After a failure the window stays usable, so that the user can leave it.
    EXPECT_TRUE(w.BitBtnCancel->isEnabled());
}

TEST(SendUserData, EmptyAddressAsksOnTheFirstAndThirdTimeAndCounts)
{
    TMessages messages;
    TRegistryAdvanced(KvReg::Nuvrado).WriteInt(QStringLiteral("MailCount"), 0);
    // IsExtraFix is global and influences this dialog, so it is saved here, switched off for the
    // test and restored at the end.
    const bool extra = IsExtraFix;
    IsExtraFix = false;
    int asked = 0;
    // MailCount runs through 0, 1, 2 and 3. The question comes at 0 and 2, which makes asked 2,
    // and each accepted pass adds one, which leaves the counter at 4.
    for (int i = 0; i < 4; ++i) {
        // Each pass needs a fresh dialog, because the result of an accepted one would carry over
        // into the next check.
        TFormSendUserData d;
        d.ServerUrl = QStringLiteral("http://127.0.0.1:1");
        messages.shown.clear();
        d.BitBtnSendOKClick();
        // Only the question, text 302, is counted. The unreachable server may cause other
        // messages, and those must not raise the number.
        if (!messages.shown.isEmpty() && messages.shown[0].startsWith(TranslatedText(302)))
            ++asked;
        // The dialog is accepted even though the server cannot be reached: a failed send does not
        // hold up the update.
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(TRegistryAdvanced(KvReg::Nuvrado).ReadInt(QStringLiteral("MailCount")), 4);
    // No on the question keeps the dialog open and counts nothing.
    TRegistryAdvanced(KvReg::Nuvrado).WriteInt(QStringLiteral("MailCount"), 2);
    // With MailCount at 2 the question is due again, and this time it is answered No.
    messages.answer = mrNo;
    TFormSendUserData d;
    d.BitBtnSendOKClick();
    // A dialog starts with result 0 and accepting sets it to 1, so 0 shows that the click did not
    // accept it.
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(TRegistryAdvanced(KvReg::Nuvrado).ReadInt(QStringLiteral("MailCount")), 2);
    // An invalid address keeps it open with the error box.
    messages.shown.clear();
    // With two @ signs the address is not empty, so the dialog takes the path of the invalid
    // address and shows text 295 instead of the question.
    d.EditEMail->setText(QStringLiteral("a@b@c"));
    d.BitBtnSendOKClick();
    EXPECT_EQ(d.result(), 0);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].contains(TranslatedText(295)));
    IsExtraFix = extra;
}

TEST(ProxyDialog, CancelKeepsOkStoresSealed)
{
    // Known values are stored first, so that both halves of the test can tell kept settings from
    // changed ones.
    WriteProxySettings({QStringLiteral("p:1"), QStringLiteral("u"), QStringLiteral("pw")});
    {
        TFormConfigProxy d;
        d.show();
        EXPECT_EQ(d.EditProxyPasswort->text(), QStringLiteral("pw"));
        EXPECT_EQ(d.EditProxyPasswort->echoMode(), QLineEdit::Password);
        d.EditProxyName->setText(QStringLiteral("changed"));
        d.ButtonAbbrechen->click();
    }
    EXPECT_EQ(ReadProxySettings().Host, QStringLiteral("p:1"));
    TFormConfigProxy d;
    d.show();
    // An emptied password field means that the password is to be removed. It must replace "pw" and
    // not be taken as unchanged, while the user name beside it stays.
    d.EditProxyPasswort->setText(QString());
    d.ButtonOK->click();
    EXPECT_EQ(ReadProxySettings().Password, QString());
    EXPECT_EQ(ReadProxySettings().User, QStringLiteral("u"));
}

TEST(CloseRequest, EveryMatchingCaptionClosesAndCounts)
{
    // The main program's side runs on a thread of its own, as it would in
    // another process.
    QThread thread;
    thread.start();
    int closed = 0;
    TCloseRequestListener* a = nullptr;
    TCloseRequestListener* b = nullptr;
    QObject context;
    // A queued call runs in the thread its context object lives in, so this move is what brings
    // the lambdas below onto the second thread.
    context.moveToThread(&thread);
    // The blocking call returns only after both listeners exist, so a and b can be read here
    // without further locking. It would deadlock if the context lived in the calling thread.
    QMetaObject::invokeMethod(
        &context,
        [&]() {
            // The title contains both captions sent below, and the second listener's title
            // contains neither. The callback counts its calls and returns true, which agrees to
            // close; a title asked once per caption would bring closed to 2.
            a = new TCloseRequestListener([]() { return QStringLiteral("Kolvanti 3.1 Translate - project"); },
                                          [&]() { return ++closed > 0; });
            b = new TCloseRequestListener([]() { return QStringLiteral("Something else"); },
                                          [&]() { return ++closed > 0; });
        },
        Qt::BlockingQueuedConnection);
    ASSERT_TRUE(a->IsListening());
    const TCloseRequestResult n = SendCloseRequests(
        []() { return QStringList{QStringLiteral("Kolvanti 3.1"), QStringLiteral("Kolvanti 3.1 Translate")}; });
    // a title holding both captions is asked once
    EXPECT_EQ(n.Closed, 1);
    EXPECT_EQ(n.Refused, 0);
    EXPECT_EQ(closed, 1);
    // The listeners are deleted in the thread that made them, and before quit: once its event loop
    // has ended, nobody would run this call and it would block forever.
    QMetaObject::invokeMethod(
        &context,
        [&]() {
            delete a;
            delete b;
        },
        Qt::BlockingQueuedConnection);
    thread.quit();
    // A QThread must not be destroyed while it is still running, so the test waits for its end
    // before the locals go.
    thread.wait();
    // With both listeners gone, no window can answer any more, so even a caption that matched
    // before closes nothing.
    EXPECT_EQ(SendCloseRequests([]() { return QStringList{QStringLiteral("Kolvanti")}; }, 500).Closed, 0);
}

// A download folder that is a symbolic link: the wizard refuses before it
// deletes anything or contacts the server, and what the link points to stays.
TEST(Wizard, ALinkedDownloadFolderIsRefusedBeforeAnythingIsDeleted)
{
    // the texts of the shipped program folder
    const struct TTexte {
        // The member is initialized before the constructor body runs, so it still receives the old
        // path, which the destructor then puts back even if an ASSERT leaves the test early.
        QString alt = ProgrammPfad;
        TTexte() { InitTypeDefQV(QStringLiteral(KV_PROGRAM_DIR)); }
        ~TTexte() { InitTypeDefQV(alt); }
    } texte;
    TMessages messages;
    QTemporaryDir dir;
    QTemporaryDir outside;
    Put(outside.path() + "/precious.txt", "keep me");
    const QString pf = dir.path() + QLatin1Char('/');
    // The link is created under the name without the slash, while the engine's folder ends with
    // one. A path with a trailing slash leads through the link to its target, which is what makes
    // this case delicate.
    ASSERT_TRUE(QFile::link(outside.path(), pf + "Update"));
    TFormNuvrado w({QStringLiteral("Starten")});
    w.ProgramFolder = pf;
    w.Engine.DownloadFolder = pf + QStringLiteral("Update/");
    TLoopbackHttp http;
    w.Engine.Url = http.Base() + QStringLiteral("/Update/Kolvanti3A/KOLVANTI3.inf");
    w.ExecSendUserData = [](TFormSendUserData&) { return int(QDialog::Accepted); };
    int closes = 0;
    w.SendClose = [&](const std::function<QStringList()>&) { return TCloseRequestResult{++closes, 0}; };
    w.show();
    w.BitBtnstartNuvradoClick();
    ASSERT_FALSE(messages.shown.isEmpty());
    // The wording is German and comes from the texts of the program folder loaded above, so the
    // check depends on that initialization.
    EXPECT_TRUE(messages.shown.last().contains(QStringLiteral("symbolischer Verweis"))) << messages.shown.last().toStdString();
    QFile f(outside.path() + "/precious.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "keep me");
    // The refusal must come before the main program is asked to close, otherwise the user would
    // lose a running program for an update that cannot start.
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(http.Requests().isEmpty());
    EXPECT_TRUE(w.BitBtnCancel->isEnabled());
}

// Cancel during a download that never ends: the wizard stops at once and
// the program folder stays as it was.
TEST(Wizard, CancelDuringTheDownloadLeavesTheProgramFolderAsItWas)
{
    const TSigningKeys keys;
    // Only the program file comes from this never-ending server. The control file is served
    // normally by the other one, so the run gets past the signature check and hangs in the
    // download itself.
    THostileHttp drip(THostileHttp::Art::Tropfen);
    TLoopbackHttp http;
    const QByteArray control = "[update]\ndate=01.12.2026\n[files]\ncount=1\n[file1]\nurl=" + drip.Base().toLatin1()
        + "/f/Kolvanti.exe\ntargetdir=\nnewsize=4\ndescr=Program,0,0,\nnewchecksum="
        + QCryptographicHash::hash("good", QCryptographicHash::Sha256).toHex() + "\n";
    http.Set(QStringLiteral("/Update/Kolvanti3A/KOLVANTI3.inf"), keys.Signed(control));
    QTemporaryDir dir;
    const QString pf = dir.path() + QLatin1Char('/');
    Put(pf + "Kolvanti.exe", "old program");
    Put(pf + "Data/Rohre.DB", "old table");
    // The whole tree is recorded, so the comparison at the end also finds leftover or extra files,
    // not just a changed Kolvanti.exe.
    const QStringList before = kvupd::Snapshot(pf);
    TMessages messages;
    TFormNuvrado w({QStringLiteral("Starten")});
    Einrichten(w, pf, http, keys.Public());
    QStringList started;
    w.StartProgram = [&](const QString& p, const QStringList&) { started << p; };
    w.show();
    bool cancelEnabled = false;
    // The click handler below does not return until the run is over, so the cancel has to come
    // from a timer. It can fire only because the wizard keeps handling events while it downloads.
    QTimer::singleShot(1500, &w, [&]() {
        cancelEnabled = w.BitBtnCancel->isEnabled();
        w.BitBtnCancel->click();
    });
    QElapsedTimer t;
    t.start();
    w.BitBtnstartNuvradoClick();
    // The cancel comes after 1.5 seconds; the limit of 10 leaves room for a slow machine but still
    // catches a wizard that waits for the download.
    EXPECT_LT(t.elapsed(), 10000);
    EXPECT_TRUE(cancelEnabled);
    EXPECT_TRUE(w.CancelRequested());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    // The cancel is said, and the main program that was closed for the
    // update is offered again (answered Yes).
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_TRUE(messages.shown[0].startsWith(TranslatedText(1558)));
    EXPECT_TRUE(messages.shown[0].contains(TranslatedText(1556)));
    EXPECT_EQ(messages.shown[1], TranslatedText(1559));
    ASSERT_EQ(started.size(), 1);
    EXPECT_TRUE(started[0].endsWith(QLatin1String("/Kolvanti")));
    QFile f(pf + "Kolvanti.exe");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old program");
    // The download folder is created by the run, so a cancelled run has to take it away again.
    EXPECT_FALSE(QFileInfo::exists(pf + "Update"));
    EXPECT_EQ(kvupd::Snapshot(pf), before);
    EXPECT_TRUE(messages.shown.filter(TranslatedText(262)).isEmpty());
}

// The failure of the system-data request names the server's address; the
// box that shows it stays within the screen (a long address wraps), and the
// system data of the address's query are not shown.
TEST(SendUserData, TheFailureBoxFitsTheScreen)
{
    // The long run of x stands for system data in the query; the error text may name the address
    // but must not repeat this part.
    const QString url = QStringLiteral("http://127.0.0.1:1/update/Nuvrado.asp?") + QString(1500, QLatin1Char('x'))
        + QStringLiteral("&Email=a%40b.de");
    QString error;
    ASSERT_FALSE(SendSystemData(url, {}, error));
    EXPECT_FALSE(error.contains(QStringLiteral("xxxxxxxxxx"))) << error.toStdString();
    // Neither the address nor the row of 300 y has a blank, so wrapping at word ends alone could
    // not keep the box within the screen.
    const QString message = TranslatedText(1096) + QStringLiteral("\n\n") + error
        + QStringLiteral(" http://update.example.de/a/very/long/address/without/any/blank/")
        + QString(300, QLatin1Char('y'));
    TMessageForm box(CreateTranslatedMessageDialog(message, TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK}));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(box.width(), screen.width());
    EXPECT_LE(box.height(), screen.height());
}

TEST(Wizard, ShowsTheInstalledVersionWithoutTheStartCounters)
{
    // an installed main program of version 3.1.0.402 beside the wizard
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    Put(ordner.filePath(QStringLiteral("Kolvanti")), QByteArray("\x7f" "ELF...@(#)KOLVANTI-FILEVERSION 3.1.0.402\n..."));
    InitTypeDefQV(ordner.path());
    // The three counters are global. They get distinct non-zero values so that any of them leaking
    // into the version label would show, and are restored afterwards.
    const int alt[] = {Counter, LoadCounter, SaveCounter};
    Counter = 2;
    LoadCounter = 6;
    SaveCounter = 5;
    {
        TFormNuvrado w({QStringLiteral("Starten")});
        w.show();
        // the same text as the information window, the update question and the print footer
        EXPECT_EQ(w.LabelVersion->text(), TranslatedText(232) + QStringLiteral(" 3.1 Build 402"));
    }
    Counter = alt[0];
    LoadCounter = alt[1];
    SaveCounter = alt[2];
    InitTypeDefQV();
}

// Each failure says which it is, that nothing was installed, and the main
// program that was closed for the update is offered again; no failure
// claims success.
TEST(Wizard, EachFailureSaysWhichItIs)
{
    const TSigningKeys keys;
    // A second key pair gives a signature that is valid in itself but does not belong to the key
    // the wizard is given.
    const TSigningKeys otherKeys;
    const QByteArray good = "good";
    const auto control = [&](const QByteArray& checksum) {
        return "[update]\ndate=01.12.2026\n[files]\ncount=1\n[file1]\nurl=/f/Kolvanti\ntargetdir=\nnewsize=4\n"
               "descr=Program,0,0,\nnewchecksum="
            + checksum + "\n";
    };
    const QByteArray sha = QCryptographicHash::hash(good, QCryptographicHash::Sha256).toHex();
    // "evil" is as long as "good", so the size of 4 still fits and only the checksum can reveal
    // the difference.
    const QByteArray wrongSha = QCryptographicHash::hash("evil", QCryptographicHash::Sha256).toHex();
    const struct {
        const char* what;
        QByteArray served; // empty: no control file
        int text;
    } cases[] = {
        {"server without control file", QByteArray(), 1550},
        {"foreign signature", otherKeys.Signed(control(sha)), 1551},
        {"wrong checksum", keys.Signed(control(wrongSha)), 1552},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TLoopbackHttp http;
        // The program file is available in all cases, so the failure can come only from the
        // control file or its contents.
        http.Set(QStringLiteral("/f/Kolvanti"), good);
        if (!c.served.isEmpty())
            http.Set(QStringLiteral("/Update/Kolvanti3A/KOLVANTI3.inf"), c.served);
        QTemporaryDir dir;
        const QString pf = dir.path() + QLatin1Char('/');
        Put(pf + "Kolvanti", "old program");
        TMessages messages;
        // No declines the offer to start the main program again. StartProgram is not replaced in
        // this test, so Yes would reach the wizard's real start.
        messages.answer = mrNo;
        TFormNuvrado w({QStringLiteral("Starten")});
        Einrichten(w, pf, http, keys.Public());
        w.BitBtnstartNuvradoClick();
        // Exactly two messages: the failure itself, then the offer to start the closed program
        // again.
        ASSERT_EQ(messages.shown.size(), 2);
        EXPECT_TRUE(messages.shown[0].startsWith(TranslatedText(c.text))) << messages.shown[0].toStdString();
        EXPECT_TRUE(messages.shown[0].contains(TranslatedText(1556)));
        EXPECT_EQ(messages.shown[1], TranslatedText(1559));
        QFile f(pf + "Kolvanti");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "old program");
        EXPECT_FALSE(QFileInfo::exists(pf + "Update"));
    }
}

// A key file that cannot be made: the proxy dialog says why and stores
// nothing; it stays open.
TEST(ProxyDialog, AnUnusableKeyFileIsReportedAndNothingIsStored)
{
    WriteProxySettings({QStringLiteral("alt:1"), QStringLiteral("alt"), QString()});
    const QString keyFile = ProxyKeyFilePath();
    QFile::remove(keyFile);
    // A folder in the key file's place makes it impossible to create the file, even for a user
    // whom file permissions would not stop. The old file has to go first, since mkpath cannot
    // replace it.
    ASSERT_TRUE(QDir().mkpath(keyFile));
    TMessages messages;
    TFormConfigProxy d;
    d.show();
    d.EditProxyName->setText(QStringLiteral("neu:2"));
    d.EditProxyPasswort->setText(QStringLiteral("geheim"));
    d.ButtonOK->click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].startsWith(TranslatedText(1562))) << messages.shown[0].toStdString();
    EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("proxy.key")));
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(ReadProxySettings().Host, QStringLiteral("alt:1"));
    // Without this the folder would stay in the way, and no later test could store a password.
    ASSERT_TRUE(QDir(keyFile).removeRecursively());
}
