#pragma once
// Small catalogues for the tests, built by the same generator as the shipped
// one, and the shipped catalogue of the program folder.

#include "catalogue/KatalogGenerator.h"
#include "catalogue/KatalogSchema.h"
#include "platform/KvDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <string>

class KatalogFixture {
public:
    // Builds <tmp>/Data/Kolvanti.db from a definitions folder and points the
    // alias "KolvantiData" at <tmp>/Data.
    explicit KatalogFixture(const QString& definitionsDir, const QString& textsDir = {})
    {
        QDir(dir_.path()).mkpath(QStringLiteral("Data"));
        data_ = dir_.filePath(QStringLiteral("Data"));
        KatalogGenerator::Build(definitionsDir, textsDir, QDir(data_).filePath(QStringLiteral("Kolvanti.db")));
        KatalogSchema::DefineAlias(QStringLiteral("KolvantiData"), data_);
    }
    ~KatalogFixture() { KvDatabase::RemoveAlias(QStringLiteral("KolvantiData")); }

    const QString& DataDir() const { return data_; }

    static QString FixtureDefinitions() { return QStringLiteral(KV_TEST_DATA_DIR "/fixture"); }

    // A definitions folder holding the given files (name -> JSON text).
    static QString WriteDefinitions(QTemporaryDir& dir, const std::map<std::string, std::string>& files)
    {
        for (const auto& [name, text] : files) {
            QFile f(dir.filePath(QString::fromStdString(name)));
            f.open(QIODevice::WriteOnly);
            f.write(text.c_str());
        }
        return dir.path();
    }

private:
    QTemporaryDir dir_;
    QString data_;
};

// The alias "KolvantiData" on the shipped catalogue, with a user file in a
// temporary folder so that tests never write into the program folder.
class ShippedKatalog {
public:
    ShippedKatalog()
    {
        KvDatabase::DefineAlias(QStringLiteral("KolvantiData"), CatalogueFile(),
                                dir_.filePath(QStringLiteral("KolvantiUser.db")), &KatalogSchema::CreateUserTables);
    }
    ~ShippedKatalog() { KvDatabase::RemoveAlias(QStringLiteral("KolvantiData")); }
    static QString CatalogueFile() { return QStringLiteral(KV_PROGRAM_DIR "/Data/Kolvanti.db"); }

private:
    QTemporaryDir dir_;
};
