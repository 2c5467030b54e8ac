// Files and dialogs of the running program as a planner meets them: the
// add-pipe buttons of a wall rail at every scale, a trace log that is a
// FIFO, a project saved through symbolic links, a file that is no project,
// a route whose anchors have no layout, the progress window before a
// warning, the address book with an address not yet posted, the "1 /"
// field of the deflection dialog and the tab order of the project page.
#include "tests/mainwindow_ui/Antworten.h"
#include "tests/support/LaufendesProgramm.h"
#include "tests/support/NeueTrasse.h"

#include "base/Sprachauswahl.h"
#include "catalogue/UDBModul.h"
#include "catalogue/ui/UAnker.h"
#include "platform/KvDatabase.h"
#include "catalogue/ui/UToolRohr.h"
#include "common/TypeDefKoord.h"
#include "common/ui/MessageVarnikUi.h"
#include "fixings/UBefestigungObj.h"
#include "fixings/URohrBefestigungObj.h"
#include "fixings/UTraegerObj.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseDienste.h"
#include "frame/UTrasseObj.h"
#include "frame/ui/UAdresse.h"
#include "frame/ui/UObjektinspektor.h"
#include "frame/ui/UProgressLoad.h"
#include "frame/ui/UProjekt.h"
#include "frame/ui/UProjektSeite.h"
#include "frame/ui/UTrasse.h"
#include "frame/ui/UZeichnung.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using kvtest::AusDerSchleife;
using kvtest::DateiDialog;
using kvtest::Inhalt;
using kvtest::LaufendesProgramm;
using kvtest::ModalAntwort;
using kvtest::WarteBis;

TProjekt* Projekt()
{
    return FormZeichnung ? FormZeichnung->GetProjekt() : nullptr;
}

void Schreiben(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Answers every translated message while it lives with its OK and keeps
// each text and whether the load progress window was still on screen when
// it came; a save question is answered with No.
class AlleMeldungen {
public:
    AlleMeldungen()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* m = qobject_cast<TMessageForm*>(QApplication::activeModalWidget());
            if (!m || !m->isVisible() || m == letzte_)
                return;
            letzte_ = m;
            // the save question of the open project is answered with No
            if (QAbstractButton* nein = m->Button(QStringLiteral("No"))) {
                nein->click();
                return;
            }
            auto* label = m->findChild<QLabel*>(QStringLiteral("Message"));
            Texte << (label ? label->text() : QString());
            FortschrittSichtbar << (FormProgressLoad && FormProgressLoad->isVisible());
            if (QAbstractButton* ok = m->Button(QStringLiteral("OK")))
                ok->click();
        });
        timer_.start();
    }
    QStringList Texte;
    QList<bool> FortschrittSichtbar;

private:
    QTimer timer_;
    QPointer<QWidget> letzte_;
};

// Opens `file` through the recent files as a user picks it there.
void UeberLetzteDateienOeffnen(TMainForm* main, const QString& file)
{
    main->AddHistory(file);
    AusDerSchleife(main->menuletzteDateien->actions().at(0));
}

void SpeichernUnter(TMainForm* main, const QString& file)
{
    auto speichern = DateiDialog(file);
    main->ActionSaveAs->trigger();
    ASSERT_TRUE(speichern->Beantwortet());
}

// Keeps a picture of `w` in KV_SCREENSHOT_DIR when it is set (for looking
// at the mended windows); nothing otherwise.
void Bild(QWidget* w, const QString& name)
{
    const QString ordner = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    if (!ordner.isEmpty() && w)
        w->grab().save(QDir(ordner).filePath(name + QStringLiteral(".png")));
}

void MassstabWaehlen(int index)
{
    QComboBox* c = FormZeichnung->ComboBoxMassstab;
    c->setCurrentIndex(index);
    emit c->activated(index);
}

} // namespace

// A wall rail's "+" buttons stand some way right of the rail's end; at
// 100 % and 200 % they lay beyond the drawing and could be neither seen
// nor clicked. At every scale each button lies inside the drawing, is what
// a click at its place hits, and opens the pipe dialog.
TEST(DateienUndDialoge, TheWallRailsAddPipeButtonsAreInsideTheDrawingAtEveryScale)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(main, "SpeedButtonC3"));
    ASSERT_EQ(Projekt()->GetTrasseAktiv()->GetMontageArt(), 7);
    // 10, 20, 40, 60, 100 and 200 %
    for (int index = 0; index < 6; ++index) {
        SCOPED_TRACE(index);
        MassstabWaehlen(index);
        for (QToolButton* plus : {FormZeichnung->RohrButtons[0], FormZeichnung->RohrButtons[1]}) {
            ASSERT_TRUE(WarteBis([&] { return !plus->isHidden(); }));
            EXPECT_TRUE(FormZeichnung->PanelBox->rect().contains(plus->geometry()))
                << plus->geometry().right() << " beyond " << FormZeichnung->PanelBox->width();
            const QPoint mitte = plus->geometry().center();
            EXPECT_EQ(FormZeichnung->PanelBox->childAt(mitte), plus);
        }
        Bild(FormZeichnung->PanelBox, QStringLiteral("wandschiene_%1").arg(index));
        QWidget* getroffen = FormZeichnung->PanelBox->childAt(FormZeichnung->RohrButtons[1]->geometry().center());
        ASSERT_NE(getroffen, nullptr);
        bool geoeffnet = false;
        ModalAntwort rohr("TFormRohr", [&](QWidget* d) {
            geoeffnet = true;
            QTest::mouseClick(static_cast<TFormRohr*>(d)->SpeedButtonAbbrechen, Qt::LeftButton);
        });
        QTest::mouseClick(getroffen, Qt::LeftButton);
        EXPECT_TRUE(WarteBis([&] { return rohr.Beantwortet() && !QApplication::activeModalWidget(); }));
        EXPECT_TRUE(geoeffnet);
    }
}

// A trace log that is a FIFO (no writer, no reader at its other end) used
// to stop the program at its first trace line. The program starts and
// works, and the FIFO is left as it is.
TEST(DateienUndDialoge, AProtocolFileThatIsAFifoNeitherBlocksNorIsReplaced)
{
    LaufendesProgramm programm(false);
    const QString fifo = programm.Programmordner() + QStringLiteral("/protokoll.txt");
    QFile::remove(fifo);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    programm.Starten();
    // making a route active writes trace lines
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(programm.Hauptfenster()));
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Saving through symbolic links writes the files they point to and keeps
// the links; the pair there opens as the new project, also directly.
TEST(DateienUndDialoge, SavingThroughSymbolicLinksWritesTheirTargetsAndKeepsTheLinks)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("ablage")));
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(main));

    // the text file alone linked (its companion beside the link), and both
    for (bool beide : {false, true}) {
        SCOPED_TRACE(beide);
        const QString name = beide ? QStringLiteral("beide") : QStringLiteral("text");
        const QString ziel = dir.filePath(QStringLiteral("ablage/") + name + QStringLiteral(".kvt"));
        const QString zielKvb = dir.filePath(QStringLiteral("ablage/") + name + QStringLiteral(".kvb"));
        const QString link = dir.filePath(name + QStringLiteral(".kvt"));
        const QString linkKvb = dir.filePath(name + QStringLiteral(".kvb"));
        SpeichernUnter(main, ziel);
        const QByteArray vorher = Inhalt(ziel);
        ASSERT_TRUE(QFile::link(QStringLiteral("ablage/") + name + QStringLiteral(".kvt"), link));
        if (beide)
            ASSERT_TRUE(QFile::link(QStringLiteral("ablage/") + name + QStringLiteral(".kvb"), linkKvb));
        else
            ASSERT_TRUE(QFile::copy(zielKvb, linkKvb));
        const QByteArray begleitVorher = Inhalt(linkKvb);

        AlleMeldungen meldungen;
        UeberLetzteDateienOeffnen(main, link);
        ASSERT_EQ(main->FileName, link) << meldungen.Texte.join(QLatin1Char('\n')).toStdString();
        const int trassen = Projekt()->TrassenCount();
        ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(main));
        AusDerSchleife(main->ActionSave);
        EXPECT_TRUE(meldungen.Texte.isEmpty()) << meldungen.Texte.join(QLatin1Char('\n')).toStdString();

        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFileInfo(linkKvb).isSymLink(), beide);
        EXPECT_NE(Inhalt(ziel), vorher);
        EXPECT_NE(Inhalt(linkKvb), begleitVorher);
        // what the open through the link reads is the new project
        UeberLetzteDateienOeffnen(main, link);
        EXPECT_EQ(main->FileName, link);
        EXPECT_EQ(Projekt()->TrassenCount(), trassen + 1);
        if (beide) {
            // the pair in its folder opens on its own as well
            UeberLetzteDateienOeffnen(main, ziel);
            EXPECT_EQ(main->FileName, ziel);
            EXPECT_EQ(Projekt()->TrassenCount(), trassen + 1);
        }
        EXPECT_TRUE(meldungen.Texte.isEmpty()) << meldungen.Texte.join(QLatin1Char('\n')).toStdString();
    }
}

// A text file, random bytes, an empty file or a picture opened as a project
// are said to be no project (text 1740), not a damaged one; a project cut
// short is still reported as damaged.
TEST(DateienUndDialoge, AFileThatIsNoProjectIsCalledSo)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    QTemporaryDir dir;
    const QString projekt = dir.filePath(QStringLiteral("halle.kvt"));
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(main));
    SpeichernUnter(main, projekt);
    QByteArray zufall;
    for (int i = 0; i < 4096; ++i)
        zufall += char((i * 7919 + 13) % 251);
    const struct {
        const char* name;
        QByteArray bytes;
        bool projekt;
    } faelle[] = {
        {"notizen.kvt", "Einkaufsliste\r\nBrot", false},
        {"zufall.kvt", zufall, false},
        {"leer.kvt", QByteArray(), false},
        {"bild.kvt", QByteArray("\x89PNG\r\n\x1a\n", 8) + zufall, false},
        {"kurz.kvt", Inhalt(projekt).left(2000), true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString file = dir.filePath(QString::fromLatin1(f.name));
        Schreiben(file, f.bytes);
        AlleMeldungen meldungen;
        UeberLetzteDateienOeffnen(main, file);
        ASSERT_EQ(meldungen.Texte.size(), 1);
        const QString text = meldungen.Texte.value(0);
        EXPECT_TRUE(text.startsWith(GetText(475))) << text.toStdString();
        EXPECT_EQ(text.contains(GetText(1740)), !f.projekt) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("TextdateiSHA256")), f.projekt) << text.toStdString();
        EXPECT_TRUE(main->FileName.isEmpty());
    }
}

// A rail frame (types 0 to 2) or a wall bracket (type 8) made by the route
// creation calls alone has angles without an arrangement: its anchors have
// no layout. Opened with "Laden" the project used to stop half-way with the
// anchor page's error. It opens whole, says which routes' anchors are not
// checked, and the anchor page says why.
TEST(DateienUndDialoge, ARouteWhoseAnchorsHaveNoLayoutOpensWholeWithAMessage)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    QTemporaryDir dir;
    for (int art : {0, 8}) {
        SCOPED_TRACE(art);
        const QString file = dir.filePath(QStringLiteral("roh%1.kvt").arg(art));
        {
            TProjekt p(nullptr);
            TTrasse* t = p.AddTrasse(QStringLiteral("Rohbau %1").arg(art), QString());
            t->SetMontageArt(std::uint8_t(art));
            if (art == 0)
                t->CreateSchieneDoppelHaengend(QStringLiteral("R"), Koord(150, 50), 1000, 650, 3);
            else
                t->CreateSchieneEinzelHorizontal(QStringLiteral("W"), Koord(50, 250), 3);
            TBasicBefestigung* w = TrassenWurzel(*t);
            ASSERT_NE(w, nullptr);
            w->AddTraeger(QStringLiteral("E1"), art == 0 ? 200 : 0, 1, nullptr, nullptr);
            TTraeger* tr = w->GetTraeger(0);
            ASSERT_TRUE(tr->AddSchelle(new TRohrBefestigung(QStringLiteral("Rohr"), nullptr, 150.0, 3, tr)));
            p.SaveToFile(file);
        }
        ASSERT_TRUE(Inhalt(file).contains("AbstandRahmen=1000") || art == 8);

        AlleMeldungen meldungen;
        {
            auto oeffnen = DateiDialog(file);
            AusDerSchleife(main->ActionLoad);
            EXPECT_TRUE(oeffnen->Beantwortet());
        }
        // the route cannot be calculated without its catalogue records
        // (text 1100) and its anchors are not checked (text 1744)
        QString text;
        for (const QString& t : meldungen.Texte)
            if (t.startsWith(GetText(1744)))
                text = t;
        EXPECT_FALSE(text.isEmpty()) << meldungen.Texte.join(QLatin1Char('\n')).toStdString();
        for (const QString& t : meldungen.Texte)
            EXPECT_TRUE(t.startsWith(GetText(1744)) || t.startsWith(GetText(1100))) << t.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Rohbau %1").arg(art))) << text.toStdString();
        EXPECT_TRUE(text.contains(GetText(1742))) << text.toStdString();
        // opened whole: file name, recent files, the route active and listed
        EXPECT_EQ(main->FileName, file);
        EXPECT_EQ(main->History.value(0), file);
        ASSERT_EQ(Projekt()->TrassenCount(), 1);
        EXPECT_EQ(Projekt()->GetTrasseAktiv(), Projekt()->GetTrasse(0));
        ASSERT_TRUE(FormAnker && FormTrasse);
        // the anchor tab of the route page, as the user opens it
        FormTrasse->PageControlTrasse->setCurrentWidget(FormTrasse->TabSheetAnker);
        EXPECT_TRUE(WarteBis([] { return FormAnker->PanelCaption->isVisible(); }));
        Bild(FormAnker->PanelAnker, QStringLiteral("ankerseite_%1").arg(art));
        FormTrasse->PageControlTrasse->setCurrentWidget(FormTrasse->TabSheetZeichnung);
        EXPECT_TRUE(FormAnker->StringGridAnker->isHidden());
        EXPECT_TRUE(FormAnker->PanelCaption->text().contains(GetText(1742)))
            << FormAnker->PanelCaption->text().toStdString();
    }
}

// The load progress window stays on top: it is closed before the warning
// of an old companion (texts 968 to 970) and the anchor warning come, so it
// never covers their text.
TEST(DateienUndDialoge, TheProgressWindowIsClosedBeforeTheLoadsWarnings)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("alt.kvt"));
    const QString kvb = dir.filePath(QStringLiteral("alt.kvb"));
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(main));
    SpeichernUnter(main, file);
    // a pair from before the checksums, with a companion of version 3.0.2.100
    QByteArray text = Inhalt(file);
    for (const char* key : {"BegleitdateiSHA256=", "TextdateiSHA256="}) {
        const qsizetype a = text.indexOf(key);
        ASSERT_GE(a, 0);
        text.remove(a, text.indexOf('\n', a) + 1 - a);
    }
    Schreiben(file, text);
    QByteArray begleit = Inhalt(kvb);
    ASSERT_EQ(begleit.mid(4, 9), QByteArray("3.1.0.402"));
    begleit.replace(4, 9, "3.0.2.100");
    Schreiben(kvb, begleit);

    AlleMeldungen meldungen;
    UeberLetzteDateienOeffnen(main, file);
    ASSERT_FALSE(meldungen.Texte.isEmpty());
    bool alt = false;
    for (int i = 0; i < meldungen.Texte.size(); ++i) {
        SCOPED_TRACE(meldungen.Texte[i].toStdString());
        alt = alt || meldungen.Texte[i].startsWith(GetText(968));
        EXPECT_FALSE(meldungen.FortschrittSichtbar[i]);
    }
    EXPECT_TRUE(alt) << meldungen.Texte.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(main->FileName, file);
}

// The address book opened with an address it does not hold offers it as a
// new record (texts 839 and 840). Escape and the close box used to close
// the book and drop the address; like its Cancel button they now wait
// until the address is posted or discarded (text 1741), after which the
// book closes as before.
TEST(DateienUndDialoge, TheAddressBookKeepsANewAddressUntilItIsPostedOrDiscarded)
{
    LaufendesProgramm programm;
    ASSERT_TRUE(FormProjekt);
    TProjektSeite* seite = FormProjekt->Seite;
    const QString name = QStringLiteral("Bauherr Unbekannt 4711");
    seite->Bauherr.Name1->setText(name);

    QStringList hinweise;
    bool offenNachEscape = false, offenNachSchliessen = false, zuNachEscape = false;
    ModalAntwort neu("TMessageForm", [&](QWidget* w) {
        hinweise << w->findChild<QLabel*>(QStringLiteral("Message"))->text();
        static_cast<TMessageForm*>(w)->Button(QStringLiteral("OK"))->click();
    });
    ModalAntwort buch("TFormAdresse", [&](QWidget* w) {
        auto* f = static_cast<TFormAdresse*>(w);
        EXPECT_EQ(f->LabelPos->text(), QStringLiteral("..."));
        EXPECT_EQ(f->Edit_Name1->text(), name);
        for (int versuch = 0; versuch < 2; ++versuch) {
            QString text;
            auto antwort = kvtest::Meldung(QStringLiteral("OK"), &text);
            if (versuch == 0) {
                Bild(f, QStringLiteral("adressbuch_neu"));
                QTest::keyClick(f, Qt::Key_Escape);
            }
            else
                f->close();
            EXPECT_TRUE(antwort->Beantwortet());
            hinweise << text;
            (versuch == 0 ? offenNachEscape : offenNachSchliessen) = f->isVisible();
        }
        QTest::mouseClick(f->ToolButtonPost, Qt::LeftButton);
        QTest::keyClick(f, Qt::Key_Escape);
        zuNachEscape = !f->isVisible();
    });
    QTest::mouseClick(seite->SpeedButtonProjektadresse, Qt::LeftButton);
    ASSERT_TRUE(WarteBis([&] { return buch.Beantwortet() && !QApplication::activeModalWidget(); }));
    ASSERT_EQ(hinweise.size(), 3);
    EXPECT_TRUE(hinweise[0].contains(GetText(839))) << hinweise[0].toStdString();
    EXPECT_EQ(hinweise[1], GetText(1741));
    EXPECT_EQ(hinweise[2], GetText(1741));
    EXPECT_TRUE(offenNachEscape);
    EXPECT_TRUE(offenNachSchliessen);
    EXPECT_TRUE(zuNachEscape);
    // the posted address is in the book
    QSqlQuery q(KvDatabase::Connection(TDatMod::GetDatabaseName()));
    ASSERT_TRUE(q.exec(QStringLiteral("Select Count(*) From Adresse Where Name1 = '%1'").arg(name)));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

// Clicking into the "1 /" field of the deflection dialog chooses its
// button, so OK takes 1 / the field's value rather than the button chosen
// before. The field shows the project's ratio: 200 for the beams (0.005),
// 150 for the cantilevers (1/150); "1 / 250" chosen and then the field
// clicked gives 1/200 and 1/150, not 1/250 = 0.004.
TEST(DateienUndDialoge, ClickingIntoTheOneOverFieldChoosesItsButton)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(main));
    TProjekt* p = Projekt();
    ASSERT_DOUBLE_EQ(p->DurchbiegSchiene, 0.005);
    ASSERT_DOUBLE_EQ(p->DurchbiegKonsole, 1.0 / 150.0);
    bool gewaehlt[2] = {false, false};
    QString felder[2];
    ModalAntwort dialog("TFormSchienenConfig", [&](QWidget* w) {
        int i = 0;
        for (const QString& gruppe : {QStringLiteral("Traeger"), QStringLiteral("Kragarm")}) {
            QTest::mouseClick(w->findChild<QRadioButton*>(QStringLiteral("RadioButton") + gruppe + QStringLiteral("250")),
                              Qt::LeftButton);
            auto* feld = w->findChild<QSpinBox*>(QStringLiteral("Edit%1Def").arg(gruppe));
            felder[i] = feld->text();
            QTest::mouseClick(feld->findChild<QLineEdit*>(), Qt::LeftButton);
            gewaehlt[i++] = w->findChild<QRadioButton*>(QStringLiteral("RadioButton%1Def").arg(gruppe))->isChecked();
        }
        Bild(w, QStringLiteral("durchbiegung"));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("SpeedButtonOK")), Qt::LeftButton);
    });
    main->ActionSchieneZul->trigger();
    ASSERT_TRUE(WarteBis([&] { return dialog.Beantwortet() && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(felder[0], QStringLiteral("200"));
    EXPECT_EQ(felder[1], QStringLiteral("150"));
    EXPECT_TRUE(gewaehlt[0]);
    EXPECT_TRUE(gewaehlt[1]);
    EXPECT_DOUBLE_EQ(p->DurchbiegSchiene, 1.0 / 200.0);
    EXPECT_DOUBLE_EQ(p->DurchbiegKonsole, 1.0 / 150.0);
}

// Tab runs through the project page from top to bottom: from the
// designation through the ten fields of the builder (name to additional
// text), the address button and the country to the designer's first name.
TEST(DateienUndDialoge, TabRunsThroughTheBuildersFieldsOnTheProjectPage)
{
    LaufendesProgramm programm;
    TMainForm* main = programm.Hauptfenster();
    TProjektSeite* s = FormProjekt->Seite;
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    // the project tab of the left panel shows the project page
    auto* tabs = FormObjektinspektor->PageControlObjektinspektor;
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    ASSERT_TRUE(WarteBis([&] { return s->EditProjektdat_Bezeichnung->isVisible(); }));
    s->EditProjektdat_Bezeichnung->setFocus();
    ASSERT_TRUE(WarteBis([&] { return s->EditProjektdat_Bezeichnung->hasFocus(); }));
    const std::vector<QWidget*> erwartet{s->Bauherr.Name1,       s->Bauherr.Strasse, s->Bauherr.PLZ,
                                         s->Bauherr.Ort,         s->Bauherr.Ansprech, s->Bauherr.Tel,
                                         s->Bauherr.Fax,         s->Bauherr.Email,   s->Bauherr.Mobil,
                                         s->Bauherr.Zusatztext,  s->SpeedButtonProjektadresse,
                                         s->EditLand,            s->EditLandButton,  s->Bearbeiter.Name1};
    for (QWidget* w : erwartet) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w)
            << "expected " << w->objectName().toStdString() << ", got "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    }
    Bild(FormProjekt->ScrollBoxBeschreibungProjekt, QStringLiteral("projektseite"));
    // Tab left the memo without a tab character in it
    EXPECT_TRUE(s->Bauherr.Zusatztext->toPlainText().isEmpty());
}
