/*
 * Loads and saves the default page set-up through TRegistryAdvanced. The paper size is stored as
 * Qt's key text and found again by searching the page sizes; without a usable key, the locale
 * decides the size.
 */
#include "common/SeitenEinrichtung.h"

#include "common/RegistryAdvanced.h"

#include <QLocale>

TSeitenEinrichtung StandardSeite()
{
    TSeitenEinrichtung s;
    s.Format = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
    return s;
}

namespace {

QPageSize::PageSizeId FormatVonSchluessel(const QString& key)
{
    // Custom is left out of the search because it serves as the "not found" result.
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
        const auto p = QPageSize::PageSizeId(id);
        if (p != QPageSize::Custom && QPageSize::key(p) == key)
            return p;
    }
    return QPageSize::Custom;
}

} // namespace

std::optional<TSeitenEinrichtung> GespeicherteSeite()
{
    TRegistryAdvanced reg(SeitenEinrichtungSektion);
    const QPageSize::PageSizeId format = FormatVonSchluessel(reg.ReadStr(QStringLiteral("Papierformat")));
    // A missing entry reads as empty text and ends here too; a stored orientation is then ignored.
    if (format == QPageSize::Custom)
        return std::nullopt;
    TSeitenEinrichtung s;
    s.Format = format;
    s.Ausrichtung = reg.ReadBoolDef(QStringLiteral("Querformat"), false) ? QPageLayout::Landscape : QPageLayout::Portrait;
    return s;
}

TSeitenEinrichtung LiesSeitenEinrichtung()
{
    return GespeicherteSeite().value_or(StandardSeite());
}

void SchreibeSeitenEinrichtung(const TSeitenEinrichtung& Seite)
{
    TRegistryAdvanced reg(SeitenEinrichtungSektion);
    // The key text does not depend on the numbering of Qt's enum.
    reg.WriteStr(QStringLiteral("Papierformat"), QPageSize::key(Seite.Format));
    reg.WriteBoolValue(QStringLiteral("Querformat"), Seite.Ausrichtung == QPageLayout::Landscape);
}
