/*
 * Builds the captions, address lines and HTML pages of the information dialog and starts the
 * update program. The translated texts are fetched by number through T on each call, and nothing
 * is kept between calls. The page builders escape plain text with Esc, wrap targets with Link and
 * pass the finished links to LinkRows. StartNuvrado stands apart from this: it first puts the
 * program files in order with PrepareNuvradoFiles, then launches with the list from
 * NuvradoStartParameters.
 */
#include "common/Info.h"

#include "platform/KvDeliverables.h"
#include "common/NuvradoTools.h"

#include <QFile>
#include <QList>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

QString T(int nr)
{
    return TranslatedText(nr);
}

// Takes both strings as plain text and escapes them here, so callers must not escape first, or a
// "&" would be escaped twice. The two-argument arg fills both places in one pass, which keeps a
// "%2" inside a target literal.
QString Link(const QString& target, const QString& shown)
{
    return QStringLiteral("<A href=\"%1\">%2</A>").arg(target.toHtmlEscaped(), shown.toHtmlEscaped());
}

// The rows "Label:" and link in one table, so that the links stand one
// below the other, at least 8 pixels right of the widest label.
QString LinkRows(const QList<std::pair<QString, QString>>& rows)
{
    QString h = QStringLiteral("<table cellspacing=0 cellpadding=0>");
    // The label is trimmed but neither part is escaped: the link must already be finished HTML
    // from Link.
    for (const auto& [label, link] : rows)
        h += QStringLiteral("<tr><td nowrap style=\"padding-right: 8px\">%1</td><td>%2</td></tr>").arg(label.trimmed(), link);
    return h + QStringLiteral("</table>");
}

QString Esc(const QString& s)
{
    return s.toHtmlEscaped();
}

// A web address as written ("www.example.de") with the scheme a link needs
// to open in the browser; an address with its own scheme stays as it is.
QString WebTarget(const QString& address)
{
    const QString a = address.trimmed();
    return QUrl(a).scheme().isEmpty() ? QStringLiteral("https://") + a : a;
}

} // namespace

TMakerInfo MakerInfo()
{
    TMakerInfo m;
    m.FirmName = QStringLiteral("Varnik-Soft GmbH");
    m.ShortName = QStringLiteral("Varnik-Soft");
    m.Street = QStringLiteral("Am Sägewerk 12");
    m.Town = QStringLiteral("D-72764 Reutlingen");
    m.Phone = QStringLiteral("+49 7121 555 0");
    m.Homepage = QStringLiteral("https://www.varnik-soft.de");
    m.Email = QStringLiteral("info@varnik-soft.de");
    return m;
}

std::array<QString, 3> HerstellerAdresse()
{
    return {T(468), T(469) + QStringLiteral(", ") + T(470), T(471)};
}

QString InfoVersionText()
{
    return T(232) + QLatin1Char(' ') + VersionsText();
}

QString InfoCaption()
{
    return T(231) + QLatin1Char(' ') + ProgrammCaption;
}

QString InfoVesslerCaption()
{
    return QStringLiteral("Kolvanti ") + T(242) + QStringLiteral(" - vesslerwerke");
}

QString InfoHerstellerCaption()
{
    return T(242) + QStringLiteral(" - ") + MakerInfo().FirmName;
}

QString InfoVesslerHtml()
{
    const QString br = QStringLiteral("<BR>");
    QString h = Esc(T(239)) + br + br;
    h += QStringLiteral("<B>") + Esc(T(468)) + QStringLiteral("</B>") + br;
    h += Esc(T(469)) + br + Esc(T(470)) + br + br;
    h += Esc(T(240)) + QStringLiteral(": ") + Esc(T(938)) + br;
    h += Esc(T(241)) + QStringLiteral(": ") + Esc(T(939)) + br + br;
    h += LinkRows({{QStringLiteral("Homepage:"), Link(WebTarget(T(471)), T(471))},
                   {QStringLiteral("E-Mail:"), Link(QStringLiteral("mailto:") + T(472), T(472))}});
    return h;
}

QString InfoHerstellerHtml()
{
    const TMakerInfo m = MakerInfo();
    const QString br = QStringLiteral("<BR>");
    QString h = Esc(T(244)) + QStringLiteral(" <B>Kolvanti</B> ") + Esc(T(245)) + br + br;
    h += QStringLiteral("<B>") + Esc(m.FirmName) + QStringLiteral("</B>") + br + br;
    h += Esc(m.Street) + br + Esc(m.Town) + br + br;
    h += Esc(T(240)) + QStringLiteral(": ") + Esc(m.Phone) + br + br;
    h += LinkRows({{QStringLiteral("Homepage:"), Link(WebTarget(m.Homepage), m.Homepage)},
                   {QStringLiteral("E-Mail:"), Link(QStringLiteral("mailto:") + m.Email, m.Email)}});
    return h;
}

QString NuvradoQuestionText()
{
    return T(233) + QLatin1Char(' ') + T(234) + QLatin1Char(' ') + T(235);
}

QStringList NuvradoStartParameters(const QStringList& ownParams, bool translateMaster)
{
    QStringList p{QStringLiteral("Starten")};
    p += ownParams;
    if (translateMaster)
        p << QStringLiteral("TRANSLATEMASTERFIX");
    return p;
}

bool PrepareNuvradoFiles(const QString& programFolder)
{
    const QString nuvrado = programFolder + DeliverableFileName(QStringLiteral("Nuvrado.exe"));
    const QString back = programFolder + DeliverableFileName(QStringLiteral("NuvradoBack.exe"));
    bool ok = true;
    // A spare from an earlier start first takes the program's place. Removal comes before the
    // rename because QFile::rename does not overwrite; if the old file cannot be removed, the
    // rename fails too.
    if (QFileInfo::exists(back)) {
        QFile::remove(nuvrado);
        ok = QFile::rename(back, nuvrado);
    }
    // The rename has freed the spare's name, which QFile::copy needs because it refuses an
    // existing target. The copy stands left of && so that it is tried even after a failed rename.
    // With neither file present, nothing happens and the result is true.
    if (QFileInfo::exists(nuvrado))
        ok = QFile::copy(nuvrado, back) && ok;
    return ok;
}

bool StartNuvrado(const QString& programFolder, const QStringList& ownParams, bool translateMaster)
{
    // Must run before the launch, as it decides which file carries the name started below.
    PrepareNuvradoFiles(programFolder);
    return QProcess::startDetached(programFolder + DeliverableFileName(QStringLiteral("Nuvrado.exe")),
                                   NuvradoStartParameters(ownParams, translateMaster), programFolder);
}
