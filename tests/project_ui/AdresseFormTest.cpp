// The address book dialog: fields follow the record, editing switches the
// buttons until the record is posted or cancelled.

#include "frame/ui/UAdresse.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVariant>

#include <gtest/gtest.h>

TEST(AdresseForm, FieldsFollowTheRecordAndEditingLocksTheDialogButtons)
{
    // Declared first so that it is destroyed last, after the connection to the file in it has been
    // removed.
    QTemporaryDir dir;
    const QString name = QStringLiteral("adresse_form");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dir.filePath(QStringLiteral("KolvantiUser.db")));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral(
            "CREATE TABLE Adresse (AdrNr INTEGER PRIMARY KEY AUTOINCREMENT, Name1 TEXT, Name2 TEXT, Name3 TEXT, "
            "Strasse TEXT, Plz TEXT, Ort TEXT, Ansprechpartner TEXT, Telefon TEXT, Fax TEXT, EMail TEXT, "
            "Mobil TEXT, Zusatztext TEXT)")));
        // Three records that differ only in Name1, so that field tells which one is shown. The
        // extra text ends in a line break on purpose.
        for (const char* n : {"Eins", "Zwei", "Drei"})
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Adresse (Name1, Ort, Zusatztext) VALUES ('%1', 'Ort', "
                                              "'z1\r\nz2\r\n')")
                                   .arg(QString::fromLatin1(n))));
    }
    {
        // The inner block destroys the form and its database handle before the connection is
        // removed below; Qt requires that no handle still uses it.
        TFormAdresse f(nullptr, QSqlDatabase::database(name));
        f.Vorbereiten(nullptr);
        EXPECT_EQ(f.Edit_Name1->text(), QStringLiteral("Eins"));
        // Windows line breaks become plain ones, and the final break adds no empty line.
        EXPECT_EQ(f.Memo_Zusatztext->toPlainText(), QStringLiteral("z1\nz2"));
        EXPECT_EQ(f.LabelPos->text(), QStringLiteral("1 / 3"));
        EXPECT_FALSE(f.ToolButtonPrior->isEnabled());
        // Deleting is off on record 1 but on for record 3, as checked after the jump to the end.
        EXPECT_FALSE(f.ToolButtonDel->isEnabled());
        EXPECT_TRUE(f.ButtonOK->isEnabled());
        EXPECT_FALSE(f.ToolButtonSearch->isVisible());

        f.ToolButtonLast->click();
        EXPECT_EQ(f.Edit_Name1->text(), QStringLiteral("Drei"));
        EXPECT_TRUE(f.ToolButtonDel->isEnabled());
        EXPECT_EQ(f.Buch().GetModus(), 0); // filling the fields is no change

        f.Edit_Ort->setText(QStringLiteral("Anders"));
        // The mode goes from 0 to 2 as soon as a field changes, and OK stays locked until the
        // record is posted.
        EXPECT_EQ(f.Buch().GetModus(), 2);
        EXPECT_FALSE(f.ButtonOK->isEnabled());
        EXPECT_TRUE(f.ToolButtonPost->isEnabled());
        f.ToolButtonPost->click();
        EXPECT_TRUE(f.ButtonOK->isEnabled());
        TAdressData a;
        // Reads the posted record back; its extra text arrives split into two lines, without an
        // empty third one.
        f.Buch().Uebernehmen(a);
        EXPECT_EQ(a.Ort, QStringLiteral("Anders"));
        EXPECT_EQ(a.Zusatz, (QStringList{QStringLiteral("z1"), QStringLiteral("z2")}));

        f.ToolButtonAdd->click();
        EXPECT_EQ(f.LabelPos->text(), QStringLiteral("..."));
        EXPECT_TRUE(f.Edit_Name1->text().isEmpty());
        // Cancelling a new record returns to the one shown before, not to the first.
        f.ToolButtonCancel->click();
        EXPECT_EQ(f.Edit_Name1->text(), QStringLiteral("Drei"));
    }
    QSqlDatabase::removeDatabase(name);
}
