/*
 * Gives each test a temporary program folder with an SQLite database in it, opened under a fixed
 * connection name. SetUp creates no language tables: a test adds those it needs, either with its
 * own texts or filled from the real text files. The language index and the master flag are global,
 * so they are reset both before and after each test.
 */
#pragma once
// A program folder in a temp dir and a small catalogue database with
// language tables, for the language form and the translation file.

#include "common/LanguageTextFile.h"
#include "common/NuvradoTools.h"
#include "base/Sprachauswahl.h"
#include "catalogue/SqlLanguageTextSource.h"
#include "common/TYPEDEFQV.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <map>

inline const QString FixtureTextsDir = QStringLiteral(KV_SOURCE_DIR "/data/texts");

class LanguageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        InitTypeDefQV(dir_.path());
        SprachIndex = 0;
        IsTranslateMasterFix = false;
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        db_.setDatabaseName(dir_.filePath(QStringLiteral("Kolvanti.db")));
        ASSERT_TRUE(db_.open()) << db_.lastError().text().toStdString();
    }

    void TearDown() override
    {
        // Qt wants no handle left on a connection that is removed, so the member is first replaced
        // by an empty one.
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection_);
        SprachIndex = 0;
        IsTranslateMasterFix = false;
    }

    // Creates table LG01_<suffix> with the given texts.
    void AddTable(const QString& suffix, const std::map<int, QString>& texts)
    {
        // A table name cannot be a bound value, so the suffix is put into the statement text,
        // while number and text are bound.
        QSqlQuery q(db_);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE LG01_%1 (Nr INTEGER PRIMARY KEY, Text VARCHAR(100))").arg(suffix)))
            << q.lastError().text().toStdString();
        // One transaction covers all rows, as SQLite would otherwise commit each INSERT on its
        // own.
        ASSERT_TRUE(db_.transaction());
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO LG01_%1 (Nr, Text) VALUES (?, ?)").arg(suffix)));
        for (const auto& [nr, text] : texts) {
            q.bindValue(0, nr);
            q.bindValue(1, text);
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
        ASSERT_TRUE(db_.commit());
    }

    // The texts of a language file of data/texts.
    static std::map<int, QString> TextsOf(const QString& suffix)
    {
        return ReadLanguageTextFile(FixtureTextsDir + QStringLiteral("/LG01_%1.txt").arg(suffix)).texts;
    }

    // German and English from the real files, a French table with two texts.
    void AddStandardTables()
    {
        AddTable(QStringLiteral("D"), TextsOf(QStringLiteral("D")));
        AddTable(QStringLiteral("GB"), TextsOf(QStringLiteral("GB")));
        AddTable(QStringLiteral("F"), {{26, QStringLiteral("Choix de la langue")}, {22, QStringLiteral("OK")}});
    }

    void DropTable(const QString& suffix)
    {
        QSqlQuery q(db_);
        ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE LG01_%1").arg(suffix)));
    }

    QString ProgramFile(const QString& name) const { return dir_.filePath(name); }

    // Declared before `db_` and so destroyed after it, since the database file lies in this
    // folder.
    QTemporaryDir dir_;
    QString connection_ = QStringLiteral("language-fixture");
    QSqlDatabase db_;
};
