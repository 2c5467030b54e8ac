// The project page: data shown in the fields, edits handed to the project,
// addresses from the book, the country fixed once the project has routes.

#include "frame/ui/UProjektSeite.h"

#include "common/MessageVarnik.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

TEST(ProjektSeite, ShowsEditsAndHandsTheDataToTheProject)
{
    TProjektSeite s;
    std::vector<TProjektData> uebergeben;
    // Stores a copy of each handover, so the tests can tell whether one happened and what the
    // latest held.
    s.ProjektUebernehmen = [&](const TProjektData& d) { uebergeben.push_back(d); };
    s.LandName = [](int code) { return QStringLiteral("Land %1").arg(code); };

    TProjektData d;
    d.SetNr(QStringLiteral("P-1"));
    d.Bauherr.SetName1(QStringLiteral("Bauherr AG"));
    d.Bauherr.SetName2(QStringLiteral("bleibt"));
    d.Kunde.Zusatz = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    d.SetLastEdit(37944);
    d.SetLand(3);
    s.SetProjektData(&d);
    // Filling the fields also changes them, so the page must keep its own updates from being
    // reported as edits.
    EXPECT_TRUE(uebergeben.empty()); // showing is no change
    EXPECT_EQ(s.EditProjektdat_Nr->text(), QStringLiteral("P-1"));
    EXPECT_EQ(s.Bauherr.Name1->text(), QStringLiteral("Bauherr AG"));
    EXPECT_EQ(s.Kunde.Zusatztext->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_EQ(s.DateTimePickerBearbeiter->date(), QDate(2003, 11, 19));
    EXPECT_EQ(s.EditLand->text(), QStringLiteral("Land 3"));
    EXPECT_EQ(s.getLand(), 3);

    s.Bearbeiter.Ort->setText(QStringLiteral("Hamburg"));
    ASSERT_FALSE(uebergeben.empty());
    EXPECT_EQ(uebergeben.back().Bearbeiter.Ort, QStringLiteral("Hamburg"));
    // The page must change the data it was given, not build a new record from its fields;
    // otherwise values without a field would be lost on the first edit.
    EXPECT_EQ(uebergeben.back().Bauherr.Name2, QStringLiteral("bleibt")); // not on the page
    EXPECT_EQ(uebergeben.back().LastEdit, 37944);

    // an address from the book updates page and project at once
    s.AdressBuch = [](TAdressData& a) {
        // Changes one name and returns true, which stands for an address chosen in the book.
        a.SetName1(QStringLiteral("Aus dem Buch"));
        return true;
    };
    // Drops the earlier handovers, so the check below can only see one caused by the click.
    uebergeben.clear();
    s.SpeedButtonKundenadresse->click();
    EXPECT_EQ(s.Kunde.Name1->text(), QStringLiteral("Aus dem Buch"));
    ASSERT_FALSE(uebergeben.empty());
    EXPECT_EQ(uebergeben.back().Kunde.Name1, QStringLiteral("Aus dem Buch"));
}

TEST(ProjektSeite, CountryChangesOnlyWithoutRoutes)
{
    TProjektSeite s;
    bool trassen = true;
    int gefragt = 0;
    // Captured by reference, so changing the variable later alters the answer without setting the
    // service again.
    s.ProjektHatTrassen = [&] { return trassen; };
    // Counts the calls and always picks 12, so a country of 12 can only come from this choice.
    s.LandWaehlen = [&](int) -> std::optional<int> {
        ++gefragt;
        return 12;
    };
    QStringList meldungen;
    // Takes the place of the real message box, which would wait for a user. The lambda refers to a
    // local list, so the previous presenter must be put back before the test ends.
    auto alt = SetMessagePresenter([&](const TMessageDialogLayout& spec) {
        meldungen << spec.message;
        return int(mrOk);
    });
    TProjektData d;
    d.SetLand(2);
    s.SetProjektData(&d);
    s.EditLandButton->click();
    // With routes present, the click must show one message and stop there: the choice isn't
    // offered and the country stays 2.
    EXPECT_EQ(meldungen.size(), 1);
    EXPECT_EQ(gefragt, 0);
    EXPECT_EQ(s.getLand(), 2);
    trassen = false;
    s.EditLandButton->click();
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(s.getLand(), 12);
    SetMessagePresenter(alt);
}
