// The running program when its settings or its user database cannot be
// written, and what opening and saving a project count and ask: a settings
// write that fails never changes what happens to the project and is told
// once; a failed open is not counted; an unchanged project is closed without
// the save question; a project without its companion says what it lost.
#include "tests/mainwindow_ui/Antworten.h"
#include "tests/support/LaufendesProgramm.h"
#include "tests/support/NeueTrasse.h"

#include "base/Sprachauswahl.h"
#include "catalogue/UDBModul.h"
#include "common/RegistryAdvanced.h"
#include "common/ui/MessageVarnikUi.h"
#include "frame/UProjektObj.h"
#include "frame/ui/UGeometrie.h"
#include "frame/ui/UObjektinspektor.h"
#include "frame/ui/UZeichnung.h"
#include "platform/KvDatabase.h"

#include <QLabel>
#include <QTimer>

namespace {

using kvtest::DateiDialog;
using kvtest::Inhalt;
using kvtest::LaufendesProgramm;
using kvtest::WarteBis;

TProjekt* Projekt()
{
    return FormZeichnung ? FormZeichnung->GetProjekt() : nullptr;
}

QString MeldungsText(QWidget* w)
{
    const auto* label = w->findChild<QLabel*>(QStringLiteral("Message"));
    return label ? label->text() : QString();
}

// Answers every translated message while it lives and keeps its text: a
// question with `antwort` ("No" unless given), any other with OK.
class Meldungen {
public:
    explicit Meldungen(QString antwort = QStringLiteral("No")) : antwort_(std::move(antwort))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* m = qobject_cast<TMessageForm*>(QApplication::activeModalWidget()); m && m->isVisible())
                Beantworten(m);
        });
        timer_.start();
    }
    // For LaufendesProgramm::Starten: answers the messages of the start.
    bool Beantworten(QWidget* w)
    {
        auto* m = qobject_cast<TMessageForm*>(w);
        if (!m || !m->isVisible())
            return false;
        Texte << MeldungsText(m);
        QAbstractButton* b = m->Button(antwort_);
        (b ? b : m->Button(QStringLiteral("OK")))->click();
        return true;
    }
    // The texts that begin with text `nr`.
    int Anzahl(int nr) const
    {
        int n = 0;
        for (const QString& t : Texte)
            n += t.startsWith(GetText(nr).left(12)) ? 1 : 0;
        return n;
    }
    QStringList Texte;

private:
    QString antwort_;
    QTimer timer_;
};

// Lets every event that was posted so far run (queued messages included).
void AllesAbarbeiten()
{
    bool fertig = false;
    QTimer::singleShot(0, [&] { fertig = true; });
    ASSERT_TRUE(WarteBis([&] { return fertig; }));
    QCoreApplication::processEvents();
}

// A settings folder below a plain file: nothing can be written there, for
// root as well.
class UnbrauchbareEinstellungen {
public:
    UnbrauchbareEinstellungen()
    {
        QFile f(dir_.filePath(QStringLiteral("Datei")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString Ordner() const { return dir_.filePath(QStringLiteral("Datei/Einstellungen")); }
    void Setzen() const { qputenv("KOLVANTI_SETTINGS_DIR", QFile::encodeName(Ordner())); }

private:
    QTemporaryDir dir_;
};

void NeueTrasse(TMainForm* main)
{
    const int vorher = Projekt()->TrassenCount();
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(main));
    ASSERT_TRUE(WarteBis([&] { return Projekt()->TrassenCount() == vorher + 1; }));
}

void SpeichernUnter(TMainForm* main, const QString& file)
{
    auto dialog = DateiDialog(file);
    EXPECT_NO_THROW(main->ActionSaveAs->trigger());
    ASSERT_TRUE(dialog->Beantwortet());
}

void Oeffnen(TMainForm* main, const QString& file)
{
    auto dialog = DateiDialog(file);
    main->ActionLoad->trigger();
    ASSERT_TRUE(dialog->Beantwortet());
}

int Zaehler(const char* name)
{
    return TRegistryAdvanced(KvReg::Allgemein).ReadInt(QString::fromLatin1(name));
}

} // namespace

TEST(EinstellungenImProgramm, UnwritableSettingsStartAWholeWindowAndAreToldOnce)
{
    LaufendesProgramm programm(false);
    UnbrauchbareEinstellungen einstellungen;
    einstellungen.Setzen();
    Meldungen meldungen(QStringLiteral("OK"));
    programm.Starten([&](QWidget* w) { return meldungen.Beantworten(w); });
    TMainForm* main = programm.Hauptfenster();
    ASSERT_NE(main, nullptr);
    // the panels, the catalogue and the route page are docked
    ASSERT_NE(FormObjektinspektor, nullptr);
    ASSERT_NE(FormGeometrie, nullptr);
    EXPECT_TRUE(main->PanelObjektinspektor->isAncestorOf(FormObjektinspektor->PanelObjektinspektor));
    EXPECT_TRUE(main->PanelMain->isAncestorOf(FormGeometrie->PanelGeometrie));
    EXPECT_TRUE(main->isAncestorOf(FormZeichnung->PanelZeichnung));
    ASSERT_EQ(meldungen.Texte.size(), 1) << meldungen.Texte.join(QStringLiteral(" | ")).toStdString();
    const QString text = meldungen.Texte.constFirst();
    EXPECT_TRUE(text.contains(einstellungen.Ordner() + QStringLiteral("/settings.json"))) << text.toStdString();
    EXPECT_TRUE(text.contains(GetText(1701))) << text.toStdString();
    // the start counter is kept in memory
    EXPECT_EQ(Zaehler("Counter"), 1);

    // later writes go to memory without a further word
    QTemporaryDir dir;
    NeueTrasse(main);
    SpeichernUnter(main, dir.filePath(QStringLiteral("a.kvt")));
    AllesAbarbeiten();
    EXPECT_EQ(meldungen.Texte.size(), 1);
    EXPECT_EQ(Zaehler("SaveCounter"), 1);
}

TEST(EinstellungenImProgramm, SaveAsKeepsTheNewNameWhenTheSettingsCannotBeWritten)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.kvt")), b = dir.filePath(QStringLiteral("b.kvt"));
    NeueTrasse(main);
    SpeichernUnter(main, a);
    ASSERT_EQ(main->FileName, a);
    const QByteArray alt = Inhalt(a);

    // the disk fills up (the settings cannot be written from now on)
    UnbrauchbareEinstellungen einstellungen;
    einstellungen.Setzen();
    Meldungen meldungen;
    SpeichernUnter(main, b);
    EXPECT_EQ(main->FileName, b);
    EXPECT_EQ(Projekt()->GetFileName(), b);
    EXPECT_TRUE(main->windowTitle().endsWith(QStringLiteral(" - b"))) << main->windowTitle().toStdString();
    ASSERT_TRUE(WarteBis([&] { return meldungen.Texte.size() == 1; }));
    EXPECT_EQ(meldungen.Anzahl(1700), 1) << meldungen.Texte.join(QStringLiteral(" | ")).toStdString();

    // "Speichern" of a changed project writes b, and a stays as it was
    NeueTrasse(main);
    EXPECT_NO_THROW(main->ActionSave->trigger());
    EXPECT_EQ(Inhalt(a), alt);
    EXPECT_NE(Inhalt(b), alt);
    EXPECT_NE(Inhalt(b).indexOf("HighTrassen=1"), -1);
    AllesAbarbeiten();
    EXPECT_EQ(meldungen.Texte.size(), 1) << meldungen.Texte.join(QStringLiteral(" | ")).toStdString();
}

TEST(EinstellungenImProgramm, AFailedOpenIsNotCountedAndAnUnchangedProjectClosesWithoutAQuestion)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.kvt")), b = dir.filePath(QStringLiteral("b.kvt"));
    NeueTrasse(main);
    SpeichernUnter(main, a);
    NeueTrasse(main);
    SpeichernUnter(main, b);
    const QString notizen = dir.filePath(QStringLiteral("Notizen.kvt"));
    {
        QFile f(notizen);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Einkaufsliste\r\n");
    }
    ASSERT_EQ(Zaehler("LoadCounter"), 0);

    Meldungen meldungen;
    // just saved: opening asks nothing
    Oeffnen(main, a);
    AllesAbarbeiten();
    EXPECT_EQ(meldungen.Texte, QStringList());
    EXPECT_EQ(Projekt()->TrassenCount(), 1);
    EXPECT_EQ(Zaehler("LoadCounter"), 1);
    // just opened, unchanged: opening the next asks nothing
    Oeffnen(main, b);
    AllesAbarbeiten();
    EXPECT_EQ(meldungen.Texte, QStringList());
    EXPECT_EQ(Projekt()->TrassenCount(), 2);
    EXPECT_EQ(Zaehler("LoadCounter"), 2);

    // a changed project asks (answered No), a failed open is not counted
    Projekt()->DurchbiegSchiene = 1.0 / 300.0;
    Oeffnen(main, notizen);
    ASSERT_TRUE(WarteBis([&] { return meldungen.Texte.size() == 2; }));
    EXPECT_EQ(meldungen.Anzahl(365), 1);
    EXPECT_EQ(meldungen.Anzahl(475), 1);
    EXPECT_EQ(Zaehler("LoadCounter"), 2);
}

TEST(EinstellungenImProgramm, AProjectWithoutItsCompanionSaysWhatTookItsDefaults)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    QTemporaryDir dir;
    const QString halle = dir.filePath(QStringLiteral("halle.kvt"));
    NeueTrasse(main);
    SpeichernUnter(main, halle);
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("halle.kvb"))));

    Meldungen meldungen;
    Oeffnen(main, halle);
    ASSERT_TRUE(WarteBis([&] { return !meldungen.Texte.isEmpty(); }));
    AllesAbarbeiten();
    ASSERT_EQ(meldungen.Texte.size(), 1) << meldungen.Texte.join(QStringLiteral(" | ")).toStdString();
    const QString text = meldungen.Texte.constFirst();
    EXPECT_TRUE(text.startsWith(GetTextMit(1704, {QStringLiteral("halle.kvb")}))) << text.toStdString();
    for (int nr : {1705, 1706, 1707, 1708})
        EXPECT_TRUE(text.contains(GetText(nr))) << nr;
    // the rebuilt project stays open under its name
    EXPECT_EQ(Projekt()->TrassenCount(), 1);
    EXPECT_EQ(main->FileName, halle);
}

// A damaged user database, and one that cannot be made (a folder in its
// place): the program starts, names the file and what to do, and the address
// book says that it is not available.
TEST(EinstellungenImProgramm, AnUnusableUserDatabaseStartsWithoutTheAddressBook)
{
    for (const bool beschaedigt : {true, false}) {
        SCOPED_TRACE(beschaedigt ? "damaged" : "a folder");
        LaufendesProgramm programm(false);
        const QString datei = programm.Programmordner() + QStringLiteral("/Data/KolvantiUser.db");
        QFile::remove(datei);
        if (beschaedigt) {
            QFile f(datei);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(8192, '\x5a'));
        } else {
            ASSERT_TRUE(QDir().mkpath(datei));
        }
        Meldungen meldungen(QStringLiteral("OK"));
        programm.Starten([&](QWidget* w) { return meldungen.Beantworten(w); });
        ASSERT_NE(programm.Hauptfenster(), nullptr);
        ASSERT_EQ(meldungen.Texte.size(), 1) << meldungen.Texte.join(QStringLiteral(" | ")).toStdString();
        const QString text = meldungen.Texte.constFirst();
        EXPECT_TRUE(text.contains(QStringLiteral("\"") + datei + QStringLiteral("\""))) << text.toStdString();
        for (int nr : {1710, 1711, 1712})
            EXPECT_TRUE(text.contains(GetText(nr))) << nr;
        EXPECT_FALSE(KvDatabase::UserFileProblem(TDatMod::GetDatabaseName()).isEmpty());

        programm.Hauptfenster()->Adressen1->trigger();
        EXPECT_EQ(meldungen.Texte.size(), 2);
        EXPECT_EQ(meldungen.Texte.value(1), GetText(1713));
        // the catalogue is there: a route can be made
        NeueTrasse(programm.Hauptfenster());
    }
}
