// The main window's commands in the running program: started as main() does,
// driven through its menus, nothing filled in by the test.
#include "tests/mainwindow_ui/Antworten.h"
#include "tests/support/LaufendesProgramm.h"
#include "tests/support/NeueTrasse.h"

#include "catalogue/UDBModul.h"
#include "common/KvHelp.h"
#include "platform/KvDatabase.h"
#include "common/NuvradoTools.h"
#include "common/RegistryAdvanced.h"
#include "common/TYPEDEFQV.h"
#include "common/ui/HelpWindow.h"
#include "common/ui/InfoForms.h"
#include "common/ui/KvCloseRequest.h"
#include "common/ui/MessageVarnikUi.h"
#include "base/Sprachauswahl.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseObj.h"
#include "frame/ui/SprachauswahlForm.h"
#include "frame/ui/UAdresse.h"
#include "frame/ui/UEinstellungen.h"
#include "frame/ui/USelectLand.h"
#include "frame/ui/UZeichnung.h"
#include "frame/ui/UProgressLoad.h"
#include "frame/ui/UGeometrie.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QThread>
#include <QToolButton>
#include <QUuid>

namespace {

using kvtest::DateiDialog;
using kvtest::Inhalt;
using kvtest::LaufendesProgramm;
using kvtest::Meldung;
using kvtest::ModalAntwort;
using kvtest::WarteAufModal;
using kvtest::WarteBis;

// Gives null as long as the drawing window does not exist, so a waiting condition may call it at
// any time. Tests that dereference the result directly rely on a window that already holds a
// project.
TProjekt* Projekt()
{
    return FormZeichnung ? FormZeichnung->GetProjekt() : nullptr;
}

// Counts relative to the state before the call, so it can be repeated: the first call waits for 0
// + 1 routes, the second for 1 + 1. A failed ASSERT leaves only this helper, not the test that
// called it, so callers check the count again where they depend on it.
void NeueTrasse(TMainForm* main)
{
    const int vorher = Projekt() ? Projekt()->TrassenCount() : 0;
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(main));
    ASSERT_TRUE(WarteBis([&] { return Projekt() && Projekt()->TrassenCount() == vorher + 1; }));
}

// Closes the open project through "Neu > Projekt", answering the save
// question with No and the country question with the given country.
void NeuesProjekt(TMainForm* main, bool mitFrage)
{
    // Held outside the `if` so that the answerer is still alive when the command below is
    // triggered. It stays null when no save question is expected.
    std::unique_ptr<ModalAntwort> nein;
    if (mitFrage)
        nein = Meldung(QStringLiteral("No"));
    // Must stand before the trigger: the country dialog is modal and is opened and answered while
    // trigger() is still running. Code 3 chosen here is what a test later finds in
    // ProjektData.Land.
    ModalAntwort land("TFormSelectLand", [](QWidget* w) {
        auto* d = static_cast<TFormSelectLand*>(w);
        d->SelectCode(3);
        d->ButtonOK->click();
    });
    main->ActionNewProjekt->trigger();
    EXPECT_TRUE(land.Beantwortet());
    if (nein) {
        EXPECT_TRUE(nein->Beantwortet());
    }
}

// The texts the load progress window's caption shows while it is painted.
class FortschrittsTexte : public QObject {
public:
    // Installed on the application object, the filter sees the events of objects that do not exist
    // yet, so the progress label can be watched without a pointer to its window.
    FortschrittsTexte() { qApp->installEventFilter(this); }
    ~FortschrittsTexte() override { qApp->removeEventFilter(this); }
    QStringList Texte;

protected:
    // Collects each distinct text once, in the order of first painting. A text that is set and
    // replaced before the next paint event is not recorded, so the list holds what could be seen,
    // not everything that was assigned.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* l = qobject_cast<QLabel*>(o);
        if (l && e->type() == QEvent::Paint && l->objectName() == QLatin1String("LabelProjekt")
            && !Texte.contains(l->text()))
            Texte << l->text();
        // False passes the event on; true would swallow the paint event and leave the label blank.
        return false;
    }
};

} // namespace

// One chain of save, close, reopen from the recent files and save again. Each stage uses the file
// and the history entry left by the stage before, so the steps cannot be reordered.
TEST(Hauptfenster, ANewRouteSavedUnderANameComesBackFromTheRecentFiles)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Halle 3.kvt"));

    NeuesProjekt(main, false);
    EXPECT_EQ(Projekt()->ProjektData.Land, 3);
    NeueTrasse(main);
    const QString caption = Projekt()->GetTrasse(0)->GetCaption();
    // The project services are the program's own: the route page and the
    // caption follow the new route without any test filling them.
    EXPECT_FALSE(main->windowTitle().isEmpty());

    {
        auto speichern = DateiDialog(file);
        main->ActionSaveAs->trigger();
        EXPECT_TRUE(speichern->Beantwortet());
    }
    ASSERT_TRUE(QFileInfo::exists(file));
    // A save writes a pair: the .kvb file stands beside the .kvt file under the same base name.
    ASSERT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Halle 3.kvb"))));
    EXPECT_EQ(main->FileName, file);
    EXPECT_TRUE(main->windowTitle().endsWith(QStringLiteral(" - Halle 3")));
    // value(0) gives an empty string for an empty list, so a missing entry fails the comparison
    // instead of stopping the test run.
    ASSERT_EQ(main->History.value(0), file);
    EXPECT_TRUE(main->menuletzteDateien->isEnabled());

    // just saved: closing it asks nothing
    NeuesProjekt(main, false);
    // The new project has no routes and no file name, so what is found after the reload can only
    // come from the file.
    EXPECT_EQ(Projekt()->TrassenCount(), 0);
    EXPECT_TRUE(main->FileName.isEmpty());

    // Opening from the recent files: the empty project closes without a
    // question, the saved route is back and active.
    ASSERT_EQ(main->menuletzteDateien->actions().size(), 1);
    EXPECT_EQ(main->menuletzteDateien->actions().at(0)->text(), file);
    // Has to exist before the trigger below, because the load paints its progress texts during
    // that call.
    FortschrittsTexte fortschritt;
    main->menuletzteDateien->actions().at(0)->trigger();
    // the progress window names the file, with the dots of its text once
    EXPECT_TRUE(fortschritt.Texte.contains(QStringLiteral("\"Halle 3.kvt\" ") + GetText(459)))
        << fortschritt.Texte.join(QLatin1Char('|')).toStdString();
    for (const QString& t : fortschritt.Texte)
        EXPECT_FALSE(t.contains(QStringLiteral("...."))) << t.toStdString();
    // Gives the check for four dots its meaning: only when the text already ends in "..." does one
    // more appended dot produce "....".
    EXPECT_TRUE(GetText(459).endsWith(QStringLiteral("...")));
    // Stops here if the load failed, since the next lines use GetTrasse(0) without checking it.
    ASSERT_EQ(Projekt()->TrassenCount(), 1);
    EXPECT_EQ(Projekt()->GetTrasse(0)->GetCaption(), caption);
    EXPECT_EQ(Projekt()->GetTrasseAktiv(), Projekt()->GetTrasse(0));
    EXPECT_EQ(main->FileName, file);
    // The progress window of the load has closed.
    EXPECT_TRUE(WarteBis([] { return FormProgressLoad.isNull(); }));

    // Saving again writes to the same file without a dialog: a file put in
    // its place becomes the project as the first save wrote it.
    QFile gespeichert(file);
    ASSERT_TRUE(gespeichert.open(QIODevice::ReadOnly));
    const QByteArray erstesSpeichern = gespeichert.readAll();
    gespeichert.close();
    ASSERT_FALSE(erstesSpeichern.isEmpty());
    ASSERT_TRUE(gespeichert.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The seven bytes of "ersetzt" replace the whole project text. Without this the comparison at
    // the end would also pass if ActionSave wrote nothing at all.
    ASSERT_EQ(gespeichert.write("ersetzt"), 7);
    gespeichert.close();
    main->ActionSave->trigger();
    // Reads the file anew on each poll. An unreadable file counts as empty, which cannot pass for
    // a match because the first save was checked to be non-empty.
    const auto inhalt = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_TRUE(WarteBis([&] { return inhalt() == erstesSpeichern; })) << inhalt().left(200).toStdString();
}

TEST(Hauptfenster, TheFileDialogsStartWhereAProjectWasLastSavedElseAtHome)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    // the folder a file dialog opens in; the dialog is cancelled
    const auto ordner = [](QAction* befehl) {
        QString start;
        // Capturing `start` by reference is sound because the handler runs during the trigger
        // below, before this lambda returns.
        ModalAntwort antwort("QFileDialog", [&](QWidget* w) {
            auto* d = static_cast<QFileDialog*>(w);
            start = d->directory().absolutePath();
            QMetaObject::invokeMethod(d, "reject");
        });
        befehl->trigger();
        EXPECT_TRUE(antwort.Beantwortet());
        return start;
    };
    // a fresh start: the home folder, not the program folder
    EXPECT_EQ(ordner(main->ActionLoad), QDir::home().absolutePath());

    QTemporaryDir dir;
    NeueTrasse(main);
    {
        // The block ends this answerer before ordner() sets up its own for the next file dialog.
        auto speichern = DateiDialog(dir.filePath(QStringLiteral("Halle.kvt")));
        main->ActionSaveAs->trigger();
        ASSERT_TRUE(speichern->Beantwortet());
    }
    ASSERT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Halle.kvt"))));
    EXPECT_EQ(ordner(main->ActionSaveAs), QDir(dir.path()).absolutePath());
    // also in the next run of the program (a setting)
    EXPECT_EQ(TRegistryAdvanced(KvReg::Allgemein).ReadStrDef(QStringLiteral("Projektordner"), QString()),
              QDir(dir.path()).absolutePath());
}

// Saves, reloads and saves under a second name, then compares both files of the two pairs.
// Anything lost or reordered by loading shows up as a difference. The test holds only while
// neither file stores its own name or the time of saving.
TEST(Hauptfenster, AProjectWithTwoRoutesComesBackByteForByte)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    QTemporaryDir dir;
    const QString erste = dir.filePath(QStringLiteral("erste.kvt"));
    const QString zweite = dir.filePath(QStringLiteral("zweite.kvt"));

    NeueTrasse(main);
    NeueTrasse(main);
    {
        auto speichern = DateiDialog(erste);
        main->ActionSaveAs->trigger();
    }
    NeuesProjekt(main, false);
    {
        auto oeffnen = DateiDialog(erste);
        main->ActionLoad->trigger();
        EXPECT_TRUE(oeffnen->Beantwortet());
    }
    // Checked before the second save, so that a failed load is reported as such and not as a
    // puzzling difference in bytes.
    ASSERT_EQ(Projekt()->TrassenCount(), 2);
    {
        auto speichern = DateiDialog(zweite);
        main->ActionSaveAs->trigger();
    }
    ASSERT_TRUE(QFileInfo::exists(zweite));
    EXPECT_EQ(Inhalt(zweite), Inhalt(erste));
    EXPECT_EQ(Inhalt(dir.filePath(QStringLiteral("zweite.kvb"))), Inhalt(dir.filePath(QStringLiteral("erste.kvb"))));
    // Saving put "erste" in the list, opening it kept it in front, and saving as "zweite" put that
    // name before it. Only the first two entries are compared.
    EXPECT_EQ(main->History.mid(0, 2), (QStringList{zweite, erste}));
}

TEST(Hauptfenster, SavingWithoutAProjectWarnsAndClosingWithYesSaves)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("beenden.kvt"));

    // The new route makes the project unsaved; without it closing would not ask.
    NeueTrasse(main);
    // "Ja" at the close question saves through the save dialog and closes.
    auto ja = Meldung(QStringLiteral("Yes"));
    // Both answerers are set up together because the question and the save dialog follow each
    // other inside the one CloseProject() call.
    auto speichern = DateiDialog(file);
    EXPECT_TRUE(main->CloseProject());
    EXPECT_TRUE(ja->Beantwortet());
    EXPECT_TRUE(QFileInfo::exists(file));
    // Unlike "Neu > Projekt", which leaves an empty project, CloseProject() leaves none. The
    // warning checked below depends on this state.
    EXPECT_FALSE(FormZeichnung->HatProjekt());

    QString text;
    auto ok = Meldung(QStringLiteral("OK"), &text);
    main->ActionSave->trigger();
    EXPECT_TRUE(ok->Beantwortet());
    EXPECT_EQ(text, GetText(366));
}

TEST(Hauptfenster, AMissingRecentFileIsReportedAndKept)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    // The "&" in the name is deliberate test data: Qt reads it in a menu text as the mark of the
    // shortcut letter. The message must still show the full path with the character in it.
    const QString fehlt = programm.Programmordner() + QStringLiteral("/fehlt & weg.kvt");
    main->AddHistory(fehlt);
    QString text;
    auto ok = Meldung(QStringLiteral("OK"), &text);
    main->menuletzteDateien->actions().at(0)->trigger();
    EXPECT_TRUE(ok->Beantwortet());
    EXPECT_EQ(text, GetText(367) + QStringLiteral(" \"") + fehlt + QStringLiteral("\" ") + GetText(368));
    // The failed open neither removes the entry nor adds it a second time.
    EXPECT_EQ(main->History, QStringList{fehlt});
}

TEST(Hauptfenster, TheRecentFilesKeepEachNameOnceNewestFirst)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    // MaxHistory is a global of the program, so its value is kept here and put back at the end;
    // otherwise later tests in the same process would run with a limit of 3.
    const int max = MaxHistory;
    MaxHistory = 3;
    main->History = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    // Names are compared without regard to case: "b" replaces "B", moves to the front and keeps
    // its new spelling, so A, B, C becomes b, A, C.
    main->AddHistory(QStringLiteral("b"));
    EXPECT_EQ(main->History, (QStringList{QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("C")}));
    // With D in front the list would be D, b, A, C; the limit of 3 drops the oldest entry, C.
    main->AddHistory(QStringLiteral("D"));
    EXPECT_EQ(main->History, (QStringList{QStringLiteral("D"), QStringLiteral("b"), QStringLiteral("A")}));
    MaxHistory = max;
}

TEST(Hauptfenster, TheMenusOpenTheirWindows)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    struct Fall {
        QAction* Aktion;
        const char* Klasse;
    };
    const Fall faelle[] = {
        {main->Adressen1, "TFormAdresse"},
        {main->OptionenItem, "TFormEinstellungen"},
        {main->HelpAboutItem, "TFormInfo"},
        {main->InfoHerstellerItem, "TFormInfoVessler"},
        {main->InfoSoftwareherstellerItem, "TFormInfoHersteller"},
        {main->ActionSprachauswahl, "TFormLGWindow"},
        {main->FilePrintSetupItem, "TFormSeiteEinrichten"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Klasse);
        bool gesehen = false;
        ModalAntwort antwort(f.Klasse, [&](QWidget* w) {
            gesehen = w->isVisible();
            // The unchecked cast requires that each class named in the table is a QDialog. A new
            // row with another kind of window would need its own way of closing.
            static_cast<QDialog*>(w)->reject();
        });
        f.Aktion->trigger();
        EXPECT_TRUE(antwort.Beantwortet());
        EXPECT_TRUE(gesehen);
    }
    // The information window opened from the main window hides its
    // update and information buttons.
    ModalAntwort info("TFormInfo", [](QWidget* w) {
        auto* i = static_cast<TFormInfo*>(w);
        // isVisible() is also false for a button in a window that is not shown. The loop above has
        // already checked that this window is visible when the answer runs, so false here really
        // means a hidden button.
        EXPECT_FALSE(i->BitBtnNuvrado->isVisible());
        EXPECT_FALSE(i->BitBtnInfo->isVisible());
        i->reject();
    });
    main->HelpAboutItem->trigger();
    EXPECT_TRUE(info.Beantwortet());
}

TEST(Hauptfenster, TheHelpCommandsShowTheirPagesInTheHelpWindow)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    const struct {
        QAction* Aktion;
        const char* Seite;
    } faelle[] = {
        {main->HelpContentsItem, "index.html"},
        {main->HelpSearchItem, "search.html"},
        {main->HelpHowToUseItem, "howto.html"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Seite);
        f.Aktion->trigger();
        // The help window is not answered like a modal dialog; the command returns and the test
        // waits for the window to appear.
        ASSERT_TRUE(WarteBis([] { return HelpWindow()->isVisible(); }));
        // Compares only the end of the path, since the folders before it depend on where the
        // program lies.
        EXPECT_TRUE(HelpWindow()->CurrentPage().endsWith(QStringLiteral("/KOLVANTI_HELP_D/") + QLatin1String(f.Seite)))
            << HelpWindow()->CurrentPage().toStdString();
        // Left open, the window would satisfy the wait of the next pass at once, and the page
        // could be read before the new command took effect.
        HelpWindow()->close();
    }
    auto* schliessen = HelpWindow()->findChild<QAbstractButton*>(QStringLiteral("ButtonClose"));
    ASSERT_TRUE(schliessen);
    EXPECT_EQ(schliessen->text(), GetText(258));
}

TEST(Hauptfenster, SystemInformationStartsTheToolOfTheSettingOrSaysItIsMissing)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    QString text;
    {
        auto ok = Meldung(QStringLiteral("OK"), &text);
        main->MicrosoftSystemInfo1->trigger();
        EXPECT_TRUE(ok->Beantwortet());
    }
    // The setting has not been written yet at this point, so the command has no tool to start and
    // shows text 60.
    EXPECT_EQ(text, GetText(60));

    QTemporaryDir dir;
    const QString marke = dir.filePath(QStringLiteral("gestartet"));
    const QString tool = dir.filePath(QStringLiteral("sysinfo.sh"));
    {
        // The inner block closes the file, which flushes the script to disk before it is made
        // executable and started.
        QFile f(tool);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\ntouch '" + QFile::encodeName(marke) + "'\n");
    }
    // A newly created file is not executable, so the owner's execute right has to be added.
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Written while the program is already running: the command must read the setting when it is
    // triggered, not once at the start.
    TRegistryAdvanced(KvReg::Allgemein).WriteStr(QStringLiteral("SystemInfo"), tool);
    main->MicrosoftSystemInfo1->trigger();
    // The tool is a process of its own, so its marker file may appear only after the trigger has
    // returned.
    EXPECT_TRUE(WarteBis([&] { return QFileInfo::exists(marke); }));
}

TEST(Hauptfenster, TheUpdateCommandStartsTheUpdateProgramWithItsParameters)
{
    LaufendesProgramm programm(false);
    // A stand-in update program that writes its parameters and folder.
    const QString folder = programm.Programmordner();
    const QString protokoll = folder + QStringLiteral("/aufruf.txt");
    {
        QFile::remove(folder + QStringLiteral("/NuvradoBack"));
        QFile f(folder + QStringLiteral("/NuvradoBack"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Writes one line for the working folder and one per parameter. The output goes to a
        // temporary name and is then renamed, so once aufruf.txt exists it is complete and the
        // wait below cannot read half of it.
        f.write("#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > aufruf.tmp && mv aufruf.tmp aufruf.txt\n");
    }
    QFile::setPermissions(folder + QStringLiteral("/NuvradoBack"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    programm.Starten();
    TMainForm* main = programm.Hauptfenster();

    main->ActionNuvrado->trigger();
    ASSERT_TRUE(WarteBis([&] { return QFileInfo::exists(protokoll); }));
    const QStringList zeilen = QString::fromUtf8(Inhalt(protokoll)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList eigene = QCoreApplication::arguments().mid(1);
    // Run with two arguments of its own, the test expects four lines: folder, "Starten" and the
    // two arguments. Being an ASSERT, it also guards the at() calls that follow.
    ASSERT_EQ(zeilen.size(), 2 + eigene.size());
    // Canonical paths are compared because the shell may report the same folder through a symbolic
    // link.
    EXPECT_EQ(QDir(zeilen.at(0)).canonicalPath(), QDir(folder).canonicalPath());
    EXPECT_EQ(zeilen.at(1), QStringLiteral("Starten"));
    EXPECT_EQ(zeilen.mid(2), eigene);
    // The shipped file was renamed, and a spare copy kept for the update
    // program to replace.
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Nuvrado")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/NuvradoBack")));
    // The default 0.0 stands for a missing entry, so the check passes only if the start of the
    // update stored a time.
    EXPECT_GT(TRegistryAdvanced(KvReg::Nuvrado).ReadDateTimeDef(QStringLiteral("LastTry"), 0.0), 0.0);
}

TEST(Hauptfenster, TheUpdateProgramsCloseRequestClosesTheMainWindow)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    // A caption of its own, so no other running program is asked.
    const QString eigen = QUuid::createUuid().toString(QUuid::WithoutBraces);
    CaptionZusatz = eigen;
    main->IntCaptionSetzen();
    ASSERT_TRUE(main->windowTitle().endsWith(eigen));

    // -1 cannot be a number of closed windows, so a request that never delivered a result stays
    // distinguishable from one that closed nothing.
    int beantwortet = -1;
    // The request waits for the main window's answer, and that window lives in this thread. It
    // therefore runs in a thread of its own while WarteBis keeps the event loop going here.
    QThread* anfrage = QThread::create([&] {
        beantwortet = SendCloseRequests([&] { return QStringList{eigen}; }).Closed;
    });
    anfrage->start();
    EXPECT_TRUE(WarteBis([&] { return anfrage->isFinished(); }));
    // Joins the thread before it is deleted and before its result is read; destroying a QThread
    // that still runs would abort the program.
    anfrage->wait();
    delete anfrage;
    // The caption suffix is global and would otherwise appear in the titles of later tests.
    CaptionZusatz.clear();
    EXPECT_EQ(beantwortet, 1);
    EXPECT_FALSE(main->isVisible());
}

// The user cancels the save question of the update program's close
// request: the question comes once, even when the title holds two of the
// captions the update program looks for, and the update program learns that
// the main program stayed open.
TEST(Hauptfenster, ACancelledSaveQuestionKeepsTheMainWindowAndIsAskedOnce)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    NeueTrasse(main);
    const QString eigen = QUuid::createUuid().toString(QUuid::WithoutBraces);
    CaptionZusatz = eigen;
    main->IntCaptionSetzen();
    ASSERT_TRUE(main->windowTitle().endsWith(eigen));
    // Any string contains the empty string, so without this check the next one could pass without
    // showing that two captions match.
    ASSERT_FALSE(ProgrammCaption.isEmpty());
    ASSERT_TRUE(main->windowTitle().contains(ProgrammCaption));

    int fragen = 0;
    QTimer antworten;
    // A QPointer becomes null when the dialog is destroyed, so a second question created at the
    // same address would still be counted as a new one.
    QPointer<QWidget> beantwortet;
    QObject::connect(&antworten, &QTimer::timeout, [&] {
        auto* m = qobject_cast<TMessageForm*>(QApplication::activeModalWidget());
        // The timer fires every 20 ms and can meet the same question several times; this keeps it
        // from being counted or answered twice.
        if (!m || m == beantwortet)
            return;
        beantwortet = m;
        ++fragen;
        // The click is postponed until the timer's handler has returned. With `m` as context it is
        // dropped if the dialog is destroyed first.
        QTimer::singleShot(0, m, [m] { m->Button(QStringLiteral("Cancel"))->click(); });
    });
    antworten.start(20);

    TCloseRequestResult ergebnis;
    QThread* anfrage = QThread::create([&] {
        // Both captions match the same window. If it were asked once per caption, `fragen` and
        // Refused would each be 2 instead of 1.
        ergebnis = SendCloseRequests([&] { return QStringList{ProgrammCaption, eigen}; });
    });
    anfrage->start();
    EXPECT_TRUE(WarteBis([&] { return anfrage->isFinished(); }));
    anfrage->wait();
    delete anfrage;
    antworten.stop();
    CaptionZusatz.clear();
    EXPECT_EQ(fragen, 1);
    EXPECT_EQ(ergebnis.Closed, 0);
    EXPECT_EQ(ergebnis.Refused, 1);
    EXPECT_TRUE(main->isVisible());
}

TEST(Hauptfenster, TheLanguageMessageSwitchesTheProgramsTexts)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    main->IntSpracheSetzen(0x0101); // low byte 1: English
    EXPECT_EQ(SprachIndex, 1);
    EXPECT_EQ(main->ActionLoad->text(), QStringLiteral("Open"));
    EXPECT_EQ(main->FileMenu->title(), QStringLiteral("File"));
    // Also puts the global language index back to 0 for the tests that follow.
    main->IntSpracheSetzen(0);
    EXPECT_EQ(SprachIndex, 0);
}

TEST(Hauptfenster, CopyAndDeleteTheActiveRoute)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    NeueTrasse(main);
    const QString original = Projekt()->GetTrasse(0)->GetCaption();

    // Copy: the name is preset with text 920 and the route's caption.
    QString vorgabe;
    ModalAntwort kopie("QInputDialog", [&](QWidget* w) {
        auto* d = static_cast<QInputDialog*>(w);
        vorgabe = d->textValue();
        EXPECT_EQ(d->windowTitle(), GetText(921));
        EXPECT_EQ(d->labelText(), GetText(922));
        d->setTextValue(QStringLiteral("Kopie A"));
        d->accept();
    });
    main->ActionTrasseCopy->trigger();
    EXPECT_TRUE(kopie.Beantwortet());
    EXPECT_EQ(vorgabe, GetText(920) + QLatin1Char(' ') + original);
    ASSERT_EQ(Projekt()->TrassenCount(), 2);
    EXPECT_EQ(Projekt()->GetTrasse(1)->GetCaption(), QStringLiteral("Kopie A"));
    // The copy becomes the active route, which is why the delete command below asks about "Kopie
    // A" and not about the original.
    EXPECT_EQ(Projekt()->GetTrasseAktiv(), Projekt()->GetTrasse(1));

    // Delete with No keeps it; with Yes the active route goes and the first
    // becomes active.
    QString frage;
    {
        auto nein = Meldung(QStringLiteral("No"), &frage);
        main->ActionTrasseDel->trigger();
    }
    EXPECT_EQ(frage, GetText(918) + QStringLiteral(" \n'Kopie A'\n") + GetText(919));
    EXPECT_EQ(Projekt()->TrassenCount(), 2);
    {
        auto ja = Meldung(QStringLiteral("Yes"));
        main->ActionTrasseDel->trigger();
    }
    ASSERT_EQ(Projekt()->TrassenCount(), 1);
    EXPECT_EQ(Projekt()->GetTrasseAktiv(), Projekt()->GetTrasse(0));
    EXPECT_EQ(Projekt()->GetTrasse(0)->GetCaption(), original);
}

TEST(Hauptfenster, QtsOwnDialogsSpeakTheProgramsLanguage)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    QString abbrechen;
    QString ok;
    // Both strings stay empty if no button carries the expected text, so the comparisons after the
    // trigger fail instead of passing unnoticed.
    ModalAntwort kopie("QInputDialog", [&](QWidget* w) {
        for (auto* b : w->findChildren<QAbstractButton*>()) {
            if (b->text() == GetText(23))
                abbrechen = b->text();
            if (b->text() == QStringLiteral("OK"))
                ok = b->text();
        }
        static_cast<QDialog*>(w)->reject();
    });
    // The copy command needs an active route before it can ask for a name.
    NeueTrasse(main);
    main->ActionTrasseCopy->trigger();
    EXPECT_TRUE(kopie.Beantwortet());
    EXPECT_EQ(abbrechen, QStringLiteral("Abbrechen"));
    EXPECT_EQ(ok, QStringLiteral("OK"));
    // Asks the installed translators directly. translate() returns the source text when nothing is
    // found, so a missing translation would show up as "Cancel".
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    // The source text is the lookup key and must match exactly, including the "&" and the colon.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), GetText(1142));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Close"), GetText(258));
}

// The buttons of the strip above the pages (update, language) show their
// white text on a dark ground when the mouse is over them, also after a
// menu was opened and closed above them.
TEST(Hauptfenster, TheTopStripButtonsStayReadableUnderTheMouse)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    ASSERT_TRUE(FormGeometrie);
    const auto lesbar = [](QToolButton* b) {
        // grab() renders the button in its current state, so the same check serves for the button
        // at rest, under the mouse and after the menu.
        const QImage bild = b->grab().toImage();
        int hell = 0, dunkel = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) {
                const int l = bild.pixelColor(x, y).lightness();
                // The comparisons add 0 or 1 per pixel. Lightness runs from 0 to 255, and values
                // from 150 to 200, such as the soft edges of letters, count as neither light nor
                // dark.
                hell += l > 200;
                dunkel += l < 150;
            }
        const int alle = bild.width() * bild.height();
        // white letters on a ground at least half of which is darker than
        // a middle grey
        EXPECT_GT(hell, 10) << b->objectName().toStdString();
        // For a button of 80 by 24 pixels, 1920 in all, more than 960 have to be dark.
        EXPECT_GT(dunkel, alle / 2) << b->objectName().toStdString() << ": " << dunkel << " of " << alle;
    };
    for (QToolButton* b : {FormGeometrie->SpeedButton1, FormGeometrie->SpeedButton2}) {
        ASSERT_TRUE(b && b->isVisible());
        lesbar(b);
        QTest::mouseMove(b, b->rect().center());
        // The hover state arrives through the event loop, so the second picture is taken only once
        // the button knows that the mouse is over it.
        ASSERT_TRUE(WarteBis([&] { return b->underMouse(); }));
        lesbar(b);
        // a menu opened over it and closed again
        main->ExtrasMenu->popup(b->mapToGlobal(QPoint(0, 0)));
        ASSERT_TRUE(WarteBis([&] { return main->ExtrasMenu->isVisible(); }));
        main->ExtrasMenu->hide();
        // The last picture must not be taken before the menu has gone, as the test is about the
        // state it leaves behind.
        ASSERT_TRUE(WarteBis([&] { return !main->ExtrasMenu->isVisible(); }));
        lesbar(b);
    }
}

TEST(Hauptfenster, TheTopMenusShowTheProductBannerAlongTheirLeftEdge)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    for (QMenu* menu : {main->FileMenu, main->ExtrasMenu, main->HelpMenu}) {
        SCOPED_TRACE(menu->objectName().toStdString());
        menu->popup(main->mapToGlobal(QPoint(20, 20)));
        ASSERT_TRUE(WarteBis([&] { return menu->isVisible(); }));
        const QImage bild = menu->grab().toImage();
        menu->hide();
        // Keeps the two sample points inside the picture and well apart: with a height of 41 they
        // lie in rows 37 and 3.
        ASSERT_GT(bild.height(), 40);
        // Near the bottom of the strip the banner is red, near the top dark;
        // the items begin to the right of it.
        const QColor unten = bild.pixelColor(2, bild.height() - 4);
        const QColor oben = bild.pixelColor(2, 3);
        EXPECT_GT(unten.red(), 150);
        EXPECT_LT(unten.green(), 40);
        EXPECT_LT(oben.red(), 60);
        for (QAction* a : menu->actions()) {
            if (!a->isSeparator()) {
                // The same 20 pixels bound the count of white pixels below, so the text of the
                // items cannot be mistaken for the product name.
                EXPECT_GE(menu->actionGeometry(a).left(), 20) << a->text().toStdString();
            }
        }
        // The product name is written on it in white.
        int weiss = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < 20; ++x)
                weiss += bild.pixelColor(x, y).lightness() > 200;
        EXPECT_GT(weiss, 10);
    }
}

TEST(Hauptfenster, TheCatalogueConnectionCarriesTheTablePasswordOfTheSettings)
{
    // The setting has to be written before Starten(), so that it is already there when the program
    // sets up its catalogue connection.
    LaufendesProgramm programm(false);
    TRegistryAdvanced(KvReg::Allgemein).WriteStr(QStringLiteral("TablePassword"), QStringLiteral("aus den Einstellungen"));
    programm.Starten();
    ASSERT_NE(programm.Hauptfenster(), nullptr);
    // Reads the password back from the connection itself, which shows that the setting was carried
    // over and not merely stored.
    EXPECT_EQ(KvDatabase::Connection(TDatMod::GetDatabaseName()).password(), QStringLiteral("aus den Einstellungen"));
}
