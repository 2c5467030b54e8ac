/*
 * Runs the real main window and its start sequence against a temporary program folder. The first
 * tests create the forms, show the window and check where the panels of the other forms were
 * docked, then what closing and freeing leave behind. The later ones repeat the whole start with
 * the splash while a timer dismisses and records modal dialogs, so the start actions can be judged
 * by the dialogs they open. The forms are reached through global pointers such as MainForm, which
 * are valid only between CreateAll and FreeAll or the end of the TStartForms object.
 */
#include "catalogue/DatenAlias.h"
#include "catalogue/KatalogSchema.h"
#include "platform/KvDatabase.h"
#include "catalogue/UDBModul.h"
#include "base/MainStart.h"
#include "common/NuvradoTools.h"
#include "common/RegistryAdvanced.h"
#include "base/Sprachauswahl.h"
#include "common/TYPEDEFQV.h"
#include "catalogue/ui/UAnker.h"
#include "catalogue/ui/UKatalog.h"
#include "frame/ui/StartForms.h"
#include "base/ui/ULogo.h"
#include "frame/ui/UGeometrie.h"
#include "frame/ui/UMain.h"
#include "frame/ui/UObjektinspektor.h"
#include "frame/ui/UProjekt.h"
#include "frame/ui/UTrasse.h"
#include "frame/ui/UZeichnung.h"
#include "results/ui/UErgebnis.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlError>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>


namespace {

// A program folder whose Data/ holds a copy of the shipped catalogue.
class ProgramFolder {
public:
    // Uses EXPECT because the ASSERT macros contain a return statement that a constructor does not
    // allow; a failed copy is reported and the test goes on.
    ProgramFolder()
    {
        const QString data = dir.path() + QStringLiteral("/Data");
        QDir().mkpath(data);
        const QString name = QString::fromLatin1(KatalogSchema::CatalogueFileName);
        EXPECT_TRUE(QFile::copy(QStringLiteral(KV_PROGRAM_DIR "/Data/") + name, data + QStringLiteral("/") + name));
        InitTypeDefQV(dir.path());
        // the alias remembers the folder of an earlier run; start afresh
        TRegistryAdvanced reg(QStringLiteral("Alias"));
        reg.DeleteValue(QStringLiteral("KolvantiData"));
    }
    // This body runs before the member dir is destroyed, so the alias is removed while the folder
    // it refers to still exists.
    ~ProgramFolder()
    {
        KvDatabase::RemoveAlias(QStringLiteral("KolvantiData"));
        InitTypeDefQV();
    }
    QTemporaryDir dir;
};

// True when `w` lies (at any depth) inside `container`.
bool Inside(const QWidget* w, const QWidget* container)
{
    // The walk starts at w itself, so a widget counts as inside itself, and a null w gives false.
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p == container)
            return true;
    return false;
}

} // namespace

TEST(MainWindow, FirstShowDocksTheFormsAndCentresTheWindow)
{
    // Declared before the forms so that it is destroyed after them, even when an ASSERT leaves the
    // test early; the forms work with the data path inside this folder.
    ProgramFolder folder;
    TStartForms forms;
    forms.CreateAll();
    ASSERT_NE(MainForm, nullptr);
    EXPECT_EQ(DatenPfad, folder.dir.path() + QStringLiteral("/Data/"));

    MainForm->resize(1000, 700); // whatever size came before
    MainForm->show();
    // Lets the events caused by the first show run before size and position are read.
    QCoreApplication::processEvents();

    EXPECT_EQ(MainForm->size(), QSize(MainFormStartWidth, MainFormStartHeight));
    const QRect area = MainForm->screen()->availableGeometry();
    EXPECT_EQ(MainForm->pos(), CentreInWorkArea(area, MainFormStartWidth, MainFormStartHeight));

    // One panel that is built on its own form and must end up on another: control is the moved
    // widget, target its new direct parent.
    struct Dock {
        const char* what;
        const QWidget* control;
        const QWidget* target;
    };
    const Dock docks[] = {
        {"left panel", FormObjektinspektor->PanelObjektinspektor, MainForm->PanelObjektinspektor},
        {"geometry", FormGeometrie->PanelGeometrie, MainForm->PanelMain},
        {"route page", FormTrasse->PageControlTrasse, FormGeometrie->PanelTrasse},
        {"project page", FormProjekt->ScrollBoxBeschreibungProjekt, FormGeometrie->PanelProjekt},
        {"anchors", FormAnker->PanelAnker, FormTrasse->TabSheetAnker},
        {"drawing", FormZeichnung->PanelZeichnung, FormTrasse->TabSheetZeichnung},
        {"catalogue", FormKatalog->PanelKatalog, FormGeometrie->PanelKatalog},
        {"results", FormErgebnis->TabControlTraeger, FormTrasse->TabSheetErgebnis},
    };
    for (const Dock& d : docks) {
        EXPECT_EQ(d.control->parentWidget(), d.target) << d.what;
        // The direct parent alone is not enough, since targets lie on docked forms themselves.
        // PanelZeichnung sits on a page of PageControlTrasse, which sits in PanelTrasse of the
        // geometry form, so the chain reaches MainForm only if each of these links was docked.
        EXPECT_TRUE(Inside(d.control, MainForm)) << d.what;
    }
    EXPECT_EQ(FormZeichnung->PanelBox->size(), QSize(1600, 800));
    EXPECT_EQ(FormTrasse->PageControlTrasse->currentWidget(), FormTrasse->TabSheetZeichnung);
    EXPECT_EQ(MainForm->windowTitle(), ProgrammCaption);
    EXPECT_EQ(MainFormHandle.data(), MainForm);
    // translated while it was created; the data module is there
    EXPECT_EQ(MainForm->FileMenu->title(), GetText(18));
    EXPECT_FALSE(GetText(18).endsWith(QLatin1Char('?')));
    EXPECT_NE(DatMod, nullptr);

    // without a project the window closes without a question and writes
    // the settings
    {
        // Removed first, so the value read after closing must have been written by the close.
        TRegistryAdvanced reg(KvReg::Allgemein);
        reg.DeleteValue(QStringLiteral("TempDir"));
    }
    EXPECT_TRUE(MainForm->close());
    EXPECT_EQ(TRegistryAdvanced(KvReg::Allgemein).ReadStr(QStringLiteral("TempDir")), TempDir);
    // Freeing must also reset the global pointers, because other code tests them for null to see
    // whether a form exists.
    forms.FreeAll();
    EXPECT_EQ(MainForm, nullptr);
    EXPECT_EQ(FormZeichnung, nullptr);
    EXPECT_EQ(DatMod, nullptr);
    EXPECT_EQ(FormLG, nullptr);
}

TEST(MainWindow, SplitterKeepsItsLimits)
{
    ProgramFolder folder;
    TStartForms forms;
    forms.CreateAll();
    MainForm->show();
    QCoreApplication::processEvents();
    // The minimum widths of both panels are what stops the splitter from squeezing either side
    // away.
    EXPECT_GE(MainForm->PanelObjektinspektor->minimumWidth(), 100);
    EXPECT_GE(MainForm->PanelMain->minimumWidth(), 200);
    EXPECT_EQ(MainForm->minimumSize(), QSize(640, 480));
    MainForm->close();
}

namespace {

// Closes every modal dialog that opens and notes its class, in order.
class ModalRecorder : public QObject {
public:
    // A modal dialog blocks its caller in an event loop of its own, but timers still fire there.
    // Polling every 20 ms therefore reaches dialogs that the start actions open, without any help
    // from the tested code.
    ModalRecorder()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            // The same dialog may still be active at the next tick; comparing with m_last keeps it
            // from being noted twice.
            if (!w || w == m_last)
                return;
            m_last = w;
            seen << QString::fromLatin1(w->metaObject()->className());
            // Rejecting ends the dialog's loop so that the start can go on.
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
        });
        m_timer.start();
    }
    QStringList seen;

private:
    QTimer m_timer;
    // A QPointer turns null when the dialog is deleted, so a later dialog created at the same
    // address is still seen as new.
    QPointer<QWidget> m_last;
};

// Pumps events until the start actions have run (the splash gone, the main
// window's start actions finished), with a generous deadline.
bool PumpUntilStartActionsDone()
{
    QElapsedTimer t;
    t.start();
    // The null check on MainForm must stay ahead of the member access, as the conditions are
    // evaluated from left to right.
    while (FormLogo || !MainForm || !MainForm->StartAktionenFertig) {
        if (t.elapsed() > 20000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Starts as the program does (splash, forms, first show, splash closing)
// and returns the dialogs that the start actions opened.
QStringList DialogsAfterStart()
{
    // Created first so that it is already polling when the first dialog can appear, and destroyed
    // after the forms.
    ModalRecorder recorder;
    ShowLogo();
    TStartForms forms;
    forms.CreateAll();
    HideLogo();
    MainForm->show();
    // The start actions run from the event loop after show() has returned, so closing straight
    // away would miss their dialogs.
    EXPECT_TRUE(PumpUntilStartActionsDone());
    EXPECT_FALSE(FormLogo); // the splash is gone
    MainForm->close();
    return recorder.seen;
}

} // namespace

TEST(StartActions, FreshSettingsAskForLanguageThenOfferTheUpdate)
{
    ProgramFolder folder;
    {
        TRegistryAdvanced reg(KvReg::Allgemein);
        reg.DeleteValue(QStringLiteral("Sprache"));
        TRegistryAdvanced nuv(KvReg::Nuvrado);
        nuv.DeleteValue(QStringLiteral("LastTry"));
    }
    // The order counts: language first, then the update question. The second dialog is expected
    // although the recorder rejected the first.
    EXPECT_EQ(DialogsAfterStart(), (QStringList{QStringLiteral("TFormLGWindow"), QStringLiteral("TFormFrage")}));
}

TEST(StartActions, StoredLanguageAndRecentTryAskNothing)
{
    ProgramFolder folder;
    {
        TRegistryAdvanced reg(KvReg::Allgemein);
        // Language 0 is a stored choice like any other; it is the missing value that brings up the
        // question.
        reg.WriteInt(QStringLiteral("Sprache"), 0);
        TRegistryAdvanced nuv(KvReg::Nuvrado);
        nuv.WriteInt(QStringLiteral("Tage"), 7);
        // The last try was 6 days ago and the interval is 7, so the next one is not due yet.
        nuv.WriteDateTimeValue(QStringLiteral("LastTry"), Now() - 6.0);
    }
    const QStringList seen = DialogsAfterStart();
    EXPECT_TRUE(seen.isEmpty()) << seen.join(QLatin1Char(',')).toStdString();
}
