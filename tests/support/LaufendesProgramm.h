#pragma once
// Starts Kolvanti in the test process exactly as main() does (the same start
// function, a copy of the shipped program folder with its catalogue, fresh
// settings) and fills no seam. The start dialogs of fresh settings are
// answered as a user would: German in the language dialog, "OK" (later) in the
// update question. Tests then drive the windows with QTest.
//
// Header-only so that every window test folder can include it.

#include "frame/ui/ProgrammStart.h"
#include "frame/ui/UMain.h"
#include "frame/ui/UFrageNuvrado.h"
#include "frame/ui/SprachauswahlForm.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStringList>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <gtest/gtest.h>

namespace kvtest {

// Pumps events until `done` holds or `ms` pass; returns whether it held.
inline bool WarteBis(const std::function<bool()>& done, int ms = 20000)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(5);
    }
    return true;
}

// The modal window whose class is `className`, once it is open (nullptr
// when none opened within `ms`).
inline QWidget* WarteAufModal(const char* className, int ms = 20000)
{
    QWidget* found = nullptr;
    WarteBis([&] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->inherits(className))
            found = w;
        return found != nullptr;
    }, ms);
    return found;
}

// Runs `handle` on the first modal window of class `className` as soon as it
// opens inside a call that blocks (exec()). Call before the blocking action.
class ModalAntwort : public QObject {
public:
    ModalAntwort(const char* className, std::function<void(QWidget*)> handle)
        : m_class(className), m_handle(std::move(handle)), m_level(QThread::currentThread()->loopLevel())
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] { Pruefen(); });
        m_timer.start();
    }
    bool Beantwortet() const { return m_done; }

private:
    void Pruefen()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->inherits(m_class.constData()) || !w->isVisible())
            return;
        // Answer only once the window's own event loop runs: a window closed
        // while exec() is still showing it would leave exec() waiting for good.
        if (QThread::currentThread()->loopLevel() <= m_level)
            return;
        if (m_done) {
            // An answer that did not close the window is given again after a
            // while (a file dialog still reading its folder may ignore one).
            if (w != m_answered || ++m_ticks < 100)
                return;
            if (++m_repeats > 3) {
                m_timer.stop();
                return;
            }
            m_ticks = 0;
        }
        m_done = true;
        m_answered = w;
        m_handle(w);
    }

    QByteArray m_class;
    std::function<void(QWidget*)> m_handle;
    int m_level = 0;
    QTimer m_timer;
    bool m_done = false;
    QPointer<QWidget> m_answered;
    int m_ticks = 0;
    int m_repeats = 0;
};

// An executable or shared library of the program folder: the copy of the
// folder links it (a hard link, so that a program started from the copy sees
// the copy as its folder) instead of copying megabytes that no test writes.
// A test or program that replaces one removes it first, which leaves the
// shipped file alone.
inline bool IstProgrammdatei(const QFileInfo& fi)
{
    return fi.isFile() && !fi.isSymLink()
        && (fi.isExecutable() || fi.fileName().endsWith(QLatin1String(".so")) || fi.fileName().contains(QLatin1String(".so.")));
}

// Copies the folder `from` into `to` (files and sub-folders; the program's
// executables and libraries as hard links where the file system allows).
inline bool KopiereOrdner(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(fi.filePath());
        if (fi.isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (IstProgrammdatei(fi)
                   && ::link(QFile::encodeName(fi.filePath()).constData(), QFile::encodeName(target).constData()) == 0) {
            continue;
        } else if (!QFile::copy(fi.filePath(), target)) {
            return false;
        }
    }
    return true;
}

// Chooses language `index` (1: English) in the running program's language
// dialog and confirms it; true once the dialog has closed.
inline bool SpracheWaehlen(TMainForm* main, int index)
{
    ModalAntwort sprache("TFormLGWindow", [index](QWidget* w) {
        auto* lg = static_cast<TFormLGWindow*>(w);
        lg->LanguageButton(index)->click();
        lg->OkButton()->click();
    });
    main->ActionSprachauswahl->trigger();
    return WarteBis([&] { return sprache.Beantwortet() && !QApplication::activeModalWidget(); });
}

class LaufendesProgramm {
public:
    // `start` false: only prepare the folders (a test may change them first).
    explicit LaufendesProgramm(bool start = true)
    {
        m_oldSettings = qgetenv("KOLVANTI_SETTINGS_DIR");
        qputenv("KOLVANTI_SETTINGS_DIR", QFile::encodeName(m_settings.path()));
        m_folder = m_dir.path() + QStringLiteral("/Kolvanti");
        EXPECT_TRUE(QFileInfo::exists(QStringLiteral(KV_PROGRAM_DIR "/Data/Kolvanti.db")))
            << "the program folder is not assembled: build the whole tree first";
        EXPECT_TRUE(KopiereOrdner(QStringLiteral(KV_PROGRAM_DIR), m_folder));
        if (start)
            Starten();
    }
    ~LaufendesProgramm()
    {
        if (MainForm)
            MainForm->hide();
        m_programm.reset();
        QCoreApplication::processEvents();
        qputenv("KOLVANTI_SETTINGS_DIR", m_oldSettings);
    }
    LaufendesProgramm(const LaufendesProgramm&) = delete;
    LaufendesProgramm& operator=(const LaufendesProgramm&) = delete;

    // Starts as main() does and answers the start dialogs of fresh settings.
    // `erwartet`, when given, is offered every other modal window first; it
    // answers (and returns true for) the windows the test expects.
    void Starten(const std::function<bool(QWidget*)>& erwartet = {})
    {
        ModalAntwort sprache("TFormLGWindow", [](QWidget* w) {
            QTest::mouseClick(static_cast<TFormLGWindow*>(w)->OkButton(), Qt::LeftButton);
        });
        ModalAntwort update("TFormFrage", [](QWidget* w) {
            QTest::mouseClick(static_cast<TFormFrage*>(w)->BitBtnOK, Qt::LeftButton);
        });
        // Any other window that blocks the start fails the test instead of
        // hanging it.
        QTimer wache;
        wache.setInterval(50);
        QObject::connect(&wache, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w->inherits("TFormLGWindow") || w->inherits("TFormFrage"))
                return;
            if (erwartet && erwartet(w))
                return;
            QStringList texts;
            for (const QLabel* l : w->findChildren<QLabel*>())
                texts << l->text();
            ADD_FAILURE() << "unexpected window at start: " << w->metaObject()->className() << ": "
                          << texts.join(QLatin1Char(' ')).toStdString();
            w->close();
        });
        wache.start();
        m_programm = std::make_unique<TKolvantiProgramm>(m_folder);
        m_rc = m_programm->Starten();
        ASSERT_EQ(m_rc, 0);
        ASSERT_TRUE(MainForm);
        ASSERT_TRUE(WarteBis([&] { return MainForm->isVisible() && sprache.Beantwortet() && update.Beantwortet()
                                          && !QApplication::activeModalWidget(); }));
    }

    QString Programmordner() const { return m_folder; }
    QString Einstellungsordner() const { return m_settings.path(); }
    TMainForm* Hauptfenster() const { return MainForm; }
    int Rueckgabe() const { return m_rc; }

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_settings;
    QByteArray m_oldSettings;
    QString m_folder;
    std::unique_ptr<TKolvantiProgramm> m_programm;
    int m_rc = -1;
};

} // namespace kvtest
