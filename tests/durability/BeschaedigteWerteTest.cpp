// Damaged numbers in a project file and its companion: values outside their
// physical range are damage. The load fails with text 475 and a message that
// names the value, instead of calculating as if nothing were wrong.

#include "tests/durability/Umgebung.h"

#include "common/LoadSaveIni.h"
#include "model/UProjektdateiPaar.h"
#include "platform/KvAtomicFile.h"

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Offsets of the data of every record with `Tag` in a companion.
QList<qsizetype> Records(const QByteArray& kvb, std::uint8_t Tag)
{
    QList<qsizetype> out;
    // The first four bytes hold the length of a head that follows them. With a length of 10 the
    // first record begins at 14.
    qsizetype pos = 4 + qFromLittleEndian<qint32>(kvb.constData());
    // A record starts with 9 bytes: four that are not needed here, the tag at 4 and the data
    // length at 5. A record at 14 with 20 bytes of data has them at 23, and the next record starts
    // at 43.
    while (pos + 9 <= kvb.size()) {
        const auto tag = std::uint8_t(kvb[pos + 4]);
        const qint32 n = qFromLittleEndian<qint32>(kvb.constData() + pos + 5);
        if (tag == Tag)
            out << pos + 9;
        pos += 9 + n;
    }
    return out;
}

// Overwrites the bytes of a value in place, so the companion keeps its length and the record
// offsets stay valid. `memcpy` is used because a value may lie at any alignment. The caller must
// keep the whole value inside the array.
template <typename T>
void Setzen(QByteArray& kvb, qsizetype at, T wert)
{
    std::memcpy(kvb.data() + at, &wert, sizeof wert);
}

} // namespace

// Builds pairs whose checksums are right although their values are damaged, so that the load gets
// as far as checking the values.
class BeschaedigteWerte : public EchteTrassen {
protected:
    QTemporaryDir dir;
    QString Datei() const { return dir.filePath(QStringLiteral("p.kvt")); }

    // Saves a project of a suspended frame and a rod route, lets `aendern`
    // damage the companion, makes the pair consistent again and loads it.
    QString LadenMit(const std::function<void(QByteArray&)>& aendern)
    {
        // Two routes give one of each kind: index 0 is the rail route, index 1 the rod route.
        Projekt(QStringLiteral("w"), 600, 2)->SaveToFile(Datei());
        QByteArray kvb = DateiLesen(dir.filePath(QStringLiteral("p.kvb")));
        aendern(kvb);
        QByteArray kvt = DateiLesen(Datei());
        const QByteArray key = "BegleitdateiSHA256=";
        // Position just behind the "=", where the 64 hex digits of the SHA-256 start.
        const qsizetype k = kvt.indexOf(key) + key.size();
        kvt.replace(k, 64, ProjektdateiPaar::Pruefsumme(kvb).toLatin1());
        Schreiben(dir.filePath(QStringLiteral("p.kvb")), kvb);
        // The new companion checksum changed the text, so the text's own checksum is set last.
        // Without either step the load could be refused for a mismatch before it reaches the
        // damaged value.
        Schreiben(Datei(), Versiegeln(kvt));
        Fehler.clear();
        auto p = TProjekt::Laden(nullptr, Datei());
        return Fehler.join(QLatin1Char('\n'));
    }
    static void Schreiben(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
};

TEST_F(BeschaedigteWerte, ARecordValueOutsideItsPhysicalRangeFailsTheLoadNamingTheValue)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One damaged value per row: the record's tag, the offset from the start of its data, the
    // value, whether it is stored as a 32-bit integer, and the text the message must contain.
    // -2147483648 is exact as a double, so the conversion to `qint32` keeps it.
    const struct {
        std::uint8_t tag;
        qsizetype offset;
        double wert;
        bool ganzzahl;
        const char* name;
    } faelle[] = {
        {1, 189, nan, false, "E-Modul der Schiene = NaN"},
        {1, 189, 1e308, false, "E-Modul der Schiene = 1e+308"},
        {1, 189, -210000.0, false, "E-Modul der Schiene = -210000"},
        {1, 117, nan, false, "Trägheitsmoment Iy der Schiene = NaN"},
        {1, 117, 1e308, false, "Trägheitsmoment Iy der Schiene = 1e+308"},
        {1, 109, -12.0, false, "Eigengewicht der Schiene = -12"},
        {1, 109, std::numeric_limits<double>::infinity(), false, "Eigengewicht der Schiene = inf"},
        {1, 91, -2147483648.0, true, "Höhe der Schiene = -2147483648"},
        {3, 82, -1.0, false, "Eigengewicht des Gewindestabs = -1"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString fehler = LadenMit([&](QByteArray& kvb) {
            const QList<qsizetype> records = Records(kvb, f.tag);
            ASSERT_FALSE(records.isEmpty());
            // Every record with the tag is damaged, so the result does not depend on which one is
            // read first.
            for (qsizetype r : records) {
                if (f.ganzzahl)
                    Setzen(kvb, r + f.offset, qint32(f.wert));
                else
                    Setzen(kvb, r + f.offset, f.wert);
            }
        });
        EXPECT_TRUE(fehler.startsWith(TrasseText(475))) << fehler.toStdString();
        EXPECT_TRUE(fehler.contains(QString::fromUtf8(f.name))) << fehler.toStdString();
    }
    // the undamaged pair loads
    EXPECT_EQ(LadenMit([](QByteArray&) {}), QString());
}

// These ratios stand in the text file, so only its own checksum has to be set again; the companion
// stays as saved.
TEST_F(BeschaedigteWerte, DeflectionRatiosOutsideTheirRangeFailTheLoad)
{
    // Written with a decimal comma, as in the file. "0,0001" is 1/10000, below the 1/999 accepted
    // further down, and "2" lies above the accepted 1.
    for (const char* wert : {"1E308", "-1", "0", "0,0001", "2"}) {
        SCOPED_TRACE(wert);
        Projekt(QStringLiteral("w"), 600, 1)->SaveToFile(Datei());
        TLoadSaveIni ini(Datei());
        ini.WriteString(QStringLiteral("Projekt"), QStringLiteral("DurchbiegSchiene"), QString::fromLatin1(wert));
        KvWriteFileAtomic(Datei(), ProjektdateiPaar::TextVersiegeln(ini));
        Fehler.clear();
        auto p = TProjekt::Laden(nullptr, Datei());
        const QString fehler = Fehler.join(QLatin1Char('\n'));
        EXPECT_TRUE(fehler.contains(QStringLiteral("DurchbiegSchiene="))) << fehler.toStdString();
        // A refused load leaves no routes at all, not those read before the damaged value was
        // noticed.
        EXPECT_EQ(p->TrassenCount(), 0);
    }
    // the values the dialog can set load: 1/150 ... 1/999
    for (const char* wert : {"0,00666666666666667", "0,001001001001001", "1"}) {
        SCOPED_TRACE(wert);
        Projekt(QStringLiteral("w"), 600, 1)->SaveToFile(Datei());
        TLoadSaveIni ini(Datei());
        ini.WriteString(QStringLiteral("Projekt"), QStringLiteral("DurchbiegKonsole"), QString::fromLatin1(wert));
        KvWriteFileAtomic(Datei(), ProjektdateiPaar::TextVersiegeln(ini));
        Fehler.clear();
        auto p = TProjekt::Laden(nullptr, Datei());
        EXPECT_TRUE(Fehler.isEmpty()) << Fehler.join('\n').toStdString();
        // No message alone would not prove a load, so the single saved route must be there too.
        EXPECT_EQ(p->TrassenCount(), 1);
    }
}
