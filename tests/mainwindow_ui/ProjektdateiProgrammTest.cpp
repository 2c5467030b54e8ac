// Opening and saving project files in the running program when the file is
// not what it should be: a file that failed to open is never written over, a
// cut text file is refused, a FIFO does not block the program, and a pair
// that another program holds is neither saved nor opened.
#include "tests/mainwindow_ui/Antworten.h"
#include "tests/support/LaufendesProgramm.h"
#include "tests/support/NeueTrasse.h"

#include "base/Sprachauswahl.h"
#include "common/ui/MessageVarnikUi.h"
#include "frame/UProjektObj.h"
#include "frame/ui/UZeichnung.h"
#include "model/UProjektdateiPaar.h"
#include "platform/KvAtomicFile.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>

#include <sys/stat.h>

namespace {

using kvtest::DateiDialog;
using kvtest::Inhalt;
using kvtest::LaufendesProgramm;
using kvtest::Meldung;
using kvtest::ModalAntwort;
using kvtest::WarteBis;

void Schreiben(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

TProjekt* Projekt()
{
    return FormZeichnung ? FormZeichnung->GetProjekt() : nullptr;
}

// Triggers `action` from the event loop, as a click on the menu does, so an
// error reaches the program's own handler at the loop's boundary; returns the
// text of the error box it shows (empty when none came).
QString FehlerDesBefehls(QAction* action)
{
    QString text;
    ModalAntwort box("QMessageBox", [&](QWidget* w) {
        auto* b = static_cast<QMessageBox*>(w);
        text = b->text();
        b->accept();
    });
    kvtest::AusDerSchleife(action);
    return text;
}

// Saves a project of one new route as `file` through "Speichern unter".
void EinProjektSpeichern(TMainForm* main, const QString& file)
{
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(main));
    ASSERT_TRUE(WarteBis([] { return Projekt() && Projekt()->TrassenCount() == 1; }));
    auto speichern = DateiDialog(file);
    main->ActionSaveAs->trigger();
    ASSERT_TRUE(speichern->Beantwortet());
    ASSERT_TRUE(QFileInfo::exists(file));
}

// Answers every translated message while it lives: the save question of
// the open project with No, the open's error (text 475) with OK, keeping its
// text.
class MeldungenBeantworten {
public:
    MeldungenBeantworten()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* m = qobject_cast<TMessageForm*>(QApplication::activeModalWidget());
            if (!m || !m->isVisible())
                return;
            auto* label = m->findChild<QLabel*>(QStringLiteral("Message"));
            const QString t = label ? label->text() : QString();
            if (t.startsWith(GetText(475))) {
                Fehler = t;
                m->Button(QStringLiteral("OK"))->click();
            } else if (QAbstractButton* nein = m->Button(QStringLiteral("No"))) {
                nein->click();
            }
        });
        timer_.start();
    }
    QString Fehler;

private:
    QTimer timer_;
};

} // namespace

TEST(ProjektdateiImProgramm, SavingAfterAFailedOpenAsksForANameAndLeavesTheFileAlone)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Notizen.kvt"));
    const QByteArray notizen = "Einkaufsliste\r\nkein Projekt\r\n";
    Schreiben(file, notizen);

    QString text;
    {
        auto oeffnen = DateiDialog(file);
        auto fehler = Meldung(QStringLiteral("OK"), &text);
        main->ActionLoad->trigger();
        ASSERT_TRUE(oeffnen->Beantwortet());
        ASSERT_TRUE(fehler->Beantwortet());
    }
    EXPECT_TRUE(text.startsWith(GetText(475))) << text.toStdString();
    EXPECT_TRUE(main->FileName.isEmpty());
    EXPECT_TRUE(Projekt()->GetFileName().isEmpty());
    EXPECT_FALSE(main->windowTitle().contains(QStringLiteral("Notizen")));

    // "Speichern" asks for a name; cancelled, nothing is written
    auto dialog = DateiDialog(QString());
    main->ActionSave->trigger();
    EXPECT_TRUE(dialog->Beantwortet());
    EXPECT_EQ(Inhalt(file), notizen);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Notizen.kvb"))));

    // the same through the recent files, which keep the name
    main->AddHistory(file);
    {
        auto fehler = Meldung(QStringLiteral("OK"), &text);
        main->menuletzteDateien->actions().at(0)->trigger();
        ASSERT_TRUE(fehler->Beantwortet());
    }
    EXPECT_TRUE(main->FileName.isEmpty());
    EXPECT_EQ(main->History.value(0), file);
    auto nochmal = DateiDialog(QString());
    main->ActionSave->trigger();
    EXPECT_TRUE(nochmal->Beantwortet());
    EXPECT_EQ(Inhalt(file), notizen);
}

TEST(ProjektdateiImProgramm, ACutTextFileAndAFifoAreRefusedWhenOpened)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("halle.kvt"));
    EinProjektSpeichern(main, file);
    const QByteArray text = Inhalt(file);
    ASSERT_GT(text.size(), 3000);

    const QString cut = dir.filePath(QStringLiteral("kurz.kvt"));
    Schreiben(cut, text.left(3000));
    ASSERT_TRUE(QFile::copy(dir.filePath(QStringLiteral("halle.kvb")), dir.filePath(QStringLiteral("kurz.kvb"))));
    const QString fifo = dir.filePath(QStringLiteral("rohr.kvt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);

    for (const QString& f : {cut, fifo}) {
        SCOPED_TRACE(f.toStdString());
        main->AddHistory(f);
        MeldungenBeantworten antworten;
        QString& meldung = antworten.Fehler;
        main->menuletzteDateien->actions().at(0)->trigger();
        EXPECT_TRUE(WarteBis([&] { return !meldung.isEmpty(); }));
        EXPECT_TRUE(meldung.startsWith(GetText(475))) << meldung.toStdString();
        EXPECT_EQ(Projekt()->TrassenCount(), 0);
        EXPECT_TRUE(main->FileName.isEmpty());
    }
    EXPECT_EQ(Inhalt(cut), text.left(3000));
}

TEST(ProjektdateiImProgramm, APairThatAnotherProgramHoldsIsNeitherSavedNorOpened)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("halle.kvt"));
    const QString kvb = dir.filePath(QStringLiteral("halle.kvb"));
    EinProjektSpeichern(main, file);
    const QByteArray text = Inhalt(file), begleit = Inhalt(kvb);
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(main));
    ASSERT_TRUE(WarteBis([] { return Projekt()->TrassenCount() == 2; }));

    {
        // another instance saving the same pair
        KvDateiSperre andere(ProjektdateiPaar::SperrDatei(file), KvDateiSperre::Art::Exklusiv);
        const QString fehler = FehlerDesBefehls(main->ActionSave);
        EXPECT_TRUE(fehler.contains(GetText(1500))) << fehler.toStdString();
        EXPECT_TRUE(fehler.contains(QStringLiteral("halle.kvt"))) << fehler.toStdString();
        EXPECT_EQ(Inhalt(file), text);
        EXPECT_EQ(Inhalt(kvb), begleit);
        EXPECT_EQ(main->FileName, file);
    }
    // released, the same command saves the two routes
    main->ActionSave->trigger();
    EXPECT_NE(Inhalt(file), text);

    {
        KvDateiSperre andere(ProjektdateiPaar::SperrDatei(file), KvDateiSperre::Art::Exklusiv);
        main->AddHistory(file);
        MeldungenBeantworten antworten;
        const QString& meldung = antworten.Fehler;
        main->menuletzteDateien->actions().at(0)->trigger();
        EXPECT_TRUE(WarteBis([&] { return !meldung.isEmpty(); }));
        EXPECT_TRUE(meldung.startsWith(GetText(475))) << meldung.toStdString();
        EXPECT_TRUE(meldung.contains(GetText(1501))) << meldung.toStdString();
        EXPECT_TRUE(main->FileName.isEmpty());
    }
}
