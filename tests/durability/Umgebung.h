#pragma once
// Surroundings of the durability tests: a small tmpfs that can be filled to
// any free size, and projects of real routes (the program's own fixing
// classes, parts lists and calculation).

#include "common/LoadSaveIni.h"
#include "common/TYPEDEFQV.h"
#include "model/UProjektdateiPaar.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseDienste.h"
#include "frame/UTrasseObj.h"
#include "model/UInterfaces.h"
#include "fixings/UGewindestabObj.h"
#include "fixings/URahmenObj.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>

// A tmpfs of `Groesse` bytes mounted on a temporary folder for one test.
// Mounting needs root in the mount namespace (see main.cpp); the reason of a
// failed mount is kept for the report.
class KleinesDateisystem {
public:
    explicit KleinesDateisystem(qint64 Groesse)
    {
        const QByteArray opts = "size=" + QByteArray::number(Groesse) + ",mode=0755";
        if (::mount("tmpfs", QFile::encodeName(ordner_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    opts.constData())
            == 0)
            gemountet_ = true;
        else
            grund_ = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~KleinesDateisystem()
    {
        if (gemountet_)
            ::umount2(QFile::encodeName(ordner_.path()).constData(), MNT_DETACH);
    }
    bool Gemountet() const { return gemountet_; }
    QString Grund() const { return grund_; }
    QString Pfad(const QString& Name) const { return ordner_.filePath(Name); }
    QString Ordner() const { return ordner_.path(); }

    // Free bytes as the file system reports them.
    qint64 Frei() const
    {
        struct statvfs s{};
        ::statvfs(QFile::encodeName(ordner_.path()).constData(), &s);
        return qint64(s.f_bavail) * qint64(s.f_frsize);
    }
    // Fills the file system until about `Bytes` bytes are left (tmpfs counts
    // whole pages, so the rest is rounded down to a page).
    void FreiLassen(qint64 Bytes)
    {
        QFile::remove(Pfad(QStringLiteral("fueller")));
        const qint64 fuellen = Frei() - Bytes;
        if (fuellen <= 0)
            return;
        QFile f(Pfad(QStringLiteral("fueller")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        for (qint64 rest = fuellen; rest > 0; rest -= block.size())
            f.write(block.constData(), qMin<qint64>(rest, block.size()));
        f.close();
    }
    void Leeren()
    {
        QDir d(ordner_.path());
        for (const QString& n : d.entryList(QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(d.filePath(n));
    }
    // Every file but the filler.
    QStringList Dateien() const
    {
        QStringList l = QDir(ordner_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        l.removeAll(QStringLiteral("fueller"));
        return l;
    }

private:
    QTemporaryDir ordner_;
    bool gemountet_ = false;
    QString grund_;
};

// The test binary mounts in a namespace of its own (main.cpp), so a tmpfs is
// always at hand where user namespaces are allowed. Where it still is not,
// the test fails under CI (CI=true) and is skipped elsewhere: CI never
// passes without having written on a full disk.
#define TMPFS_ODER_UEBERSPRINGEN(fs)                                                                   \
    do {                                                                                               \
        if (!(fs).Gemountet()) {                                                                       \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                                   \
                GTEST_FAIL() << "a tmpfs cannot be mounted here (" << (fs).Grund().toStdString()       \
                             << "): the writes on a full disk were not checked";                       \
            GTEST_SKIP() << "a tmpfs cannot be mounted here (" << (fs).Grund().toStdString()           \
                         << "); run as root or allow user namespaces to check writes on a full disk";  \
        }                                                                                              \
    } while (false)

// `Text` (a project text file) with its own checksum set again after a test
// changed it on purpose, so that the reader's own checks see the change.
inline QByteArray Versiegeln(const QByteArray& Text)
{
    TLoadSaveIni ini(QStringLiteral("p.kvt"), Text);
    return ProjektdateiPaar::TextVersiegeln(ini);
}

inline QByteArray DateiLesen(const QString& Pfad)
{
    QFile f(Pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The program's own route services: real fixing classes, parts lists and
// the calculation on load.
class EchteTrassen : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& d = TrasseDienste();
        d = TTrasseDienste{};
        TrasseDiensteEinrichten();
        auto& p = ProjektDienste();
        p = TProjektDienste{};
        p.TrassenSeite = [](const TProjektData*) {};
        p.Protokoll = [](const QString&) {};
        p.Fehler = [this](const QString& t) { Fehler << t; };
        p.Warnung = [](const QString&) {};
    }
    void TearDown() override
    {
        TrasseDienste() = TTrasseDienste{};
        ProjektDienste() = TProjektDienste{};
    }

    // A project whose routes all carry `Beschriftung` in their caption and
    // `Laenge` as rail or rod length, so that a loaded project tells which
    // save it came from, in its text file and in its companion.
    static std::unique_ptr<TProjekt> Projekt(const QString& Beschriftung, int Laenge, int Trassen = 3)
    {
        auto p = std::make_unique<TProjekt>(nullptr);
        for (int i = 0; i < Trassen; ++i) {
            TTrasse* t = p->AddTrasse(Beschriftung + QString::number(i), QString());
            if (i % 2 == 0) {
                t->SetMontageArt(0);
                t->CreateSchieneDoppelHaengend(QStringLiteral("R"), {}, 1000, Laenge, 0);
            } else {
                t->SetMontageArt(3);
                t->CreateGewindestabDoppel(QStringLiteral("G"), {}, 1000, Laenge);
            }
        }
        return p;
    }

    // "Beschriftung/Laenge" of every route: the caption's text part from the
    // text file, the length from the companion's record.
    static QStringList Kennung(TProjekt& p)
    {
        QStringList out;
        for (int i = 0; i < p.TrassenCount(); ++i) {
            TTrasse* t = p.GetTrasse(i);
            QString caption = t->GetCaption();
            caption.chop(QString::number(i).size());
            int laenge = -1;
            TZeichnungsobjekt* w = &t->GetBefestigung()->Objekt();
            if (auto* s = Supports<IBefSchiene>(w))
                laenge = s->GetSchieneDaten().Laenge;
            else if (auto* g = Supports<IBefGewindestab>(w))
                laenge = g->GetGewindestabDaten().Laenge;
            out << caption + QLatin1Char('/') + QString::number(laenge);
        }
        return out;
    }
    static QStringList Erwartet(const QString& Beschriftung, int Laenge, int Trassen = 3)
    {
        QStringList out;
        for (int i = 0; i < Trassen; ++i)
            out << Beschriftung + QLatin1Char('/') + QString::number(Laenge);
        return out;
    }

    QStringList Fehler;
};
