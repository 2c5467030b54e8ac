#include "model/UProjektdateiPaar.h"

#include "platform/KvError.h"
#include "platform/KvExceptions.h"
#include "model/UBegleitdatei.h"
#include "platform/KvAtomicFile.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace ProjektdateiPaar {

namespace {

const QString kProjekt = QStringLiteral("Projekt");
// A companion larger than this is not a project's companion.
constexpr qint64 MaxBegleitGroesse = qint64(1) << 30;

QString NamensPruefsumme(const TLoadSaveIni& Ini)
{
    return Ini.ReadString(kProjekt, PruefsummenSchluessel, QString()).trimmed().toLower();
}

// The checksum named by the text file on disk, or empty.
QString PruefsummeAufDerPlatte(const QString& Text)
{
    try {
        const std::optional<QByteArray> bytes = KvReadWholeFile(Text, TLoadSaveIni::MaxFileSize);
        if (!bytes)
            return QString();
        return NamensPruefsumme(TLoadSaveIni(Text, *bytes));
    } catch (const EInOutError&) {
        return QString();
    }
}

bool Passt(const QString& Datei, const QString& Summe, QByteArray* Bytes = nullptr)
{
    std::optional<QByteArray> b;
    try {
        b = KvReadWholeFile(Datei, MaxBegleitGroesse);
    } catch (const EInOutError&) {
        return false;
    }
    if (!b || Pruefsumme(*b) != Summe)
        return false;
    if (Bytes)
        *Bytes = *b;
    return true;
}

// Completes a save that was stopped between its two renames: a complete
// companion that matches the text file in place still waits in a temporary
// file. It is put in place before the leftovers are removed.
void Vervollstaendigen(const QString& Text, const QString& Kvb)
{
    const QString summe = PruefsummeAufDerPlatte(Text);
    if (summe.isEmpty() || Passt(Kvb, summe))
        return;
    for (const QString& temp : KvAtomicFile::Leftovers(Kvb)) {
        if (Passt(temp, summe)) {
            KvRenameFile(temp, Kvb);
            KvSyncFolder(QFileInfo(Kvb).absolutePath());
            return;
        }
    }
}

} // namespace

QString Pruefsumme(const QByteArray& Begleitdatei)
{
    return QString::fromLatin1(QCryptographicHash::hash(Begleitdatei, QCryptographicHash::Sha256).toHex());
}

void Schreiben(TLoadSaveIni& Ini, const QByteArray& Begleitdatei)
{
    const QString text = QFileInfo(Ini.FileName()).absoluteFilePath();
    const QString kvb = Begleitdatei::PfadZu(text);
    Ini.WriteString(kProjekt, PruefsummenSchluessel, Pruefsumme(Begleitdatei));
    try {
        Vervollstaendigen(text, kvb);
        KvAtomicFile::RemoveLeftovers(text);
        KvAtomicFile::RemoveLeftovers(kvb);

        KvAtomicFile neuerText(text);
        neuerText.Write(Ini.Bytes());
        neuerText.Finish();
        KvAtomicFile neueBegleitdatei(kvb);
        neueBegleitdatei.Write(Begleitdatei);
        neueBegleitdatei.Finish();
        // Both are complete on disk; from here on every state of the folder
        // loads as the old or as the new project.
        try {
            neuerText.Commit();
        } catch (const EInOutError&) {
            if (neuerText.Committed())
                neueBegleitdatei.Keep(); // the text in place needs it
            throw;
        }
        // The new text file is in place: its companion waits in the
        // temporary file until it is in place too, whatever happens.
        neueBegleitdatei.Keep();
        neueBegleitdatei.Commit();
    } catch (const EInOutError& e) {
        throw EInOutError(QStringLiteral("Das Projekt \"%1\" kann nicht gespeichert werden.\n%2")
                              .arg(QFileInfo(text).fileName(), QString::fromStdString(e.what()))
                              .toStdString());
    }
}

std::optional<QByteArray> BegleitdateiLesen(const TLoadSaveIni& Ini)
{
    const QString kvb = Begleitdatei::PfadZu(Ini.FileName());
    const std::optional<QByteArray> inPlace = KvReadWholeFile(kvb, MaxBegleitGroesse);
    const QString summe = NamensPruefsumme(Ini);
    if (summe.isEmpty() || (inPlace && Pruefsumme(*inPlace) == summe))
        return inPlace;
    // An interrupted save may have left the matching companion behind.
    for (const QString& temp : KvAtomicFile::Leftovers(kvb)) {
        QByteArray bytes;
        if (Passt(temp, summe, &bytes))
            return bytes;
    }
    if (!inPlace)
        return std::nullopt;
    throw EKolvanti(QStringLiteral("Die Begleitdatei \"%1\" gehört nicht zu \"%2\": sie wurde mit einem anderen "
                                   "Stand oder einem anderen Projekt geschrieben. Das Projekt wird nicht geladen, "
                                   "damit keine fremden Werte übernommen werden.")
                        .arg(QFileInfo(kvb).fileName(), QFileInfo(Ini.FileName()).fileName())
                        .toStdString());
}

} // namespace ProjektdateiPaar
