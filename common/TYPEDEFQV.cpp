/*
 * Defines the process-wide globals and gives them their start values. InitTypeDefQV works out the
 * program folder, resets the defaults and registers substitutes with Qt for both drawing fonts.
 */
#include "common/TYPEDEFQV.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>

QString ProgrammPfad;
QString TempDir;
QString FontNameKlein;
int FontSizeKlein = 0;
QString FontNameNormal;
int FontSizeNormal = 0;
int PixelAbstand = 0;
int MaxHistory = 0;
QString CaptionZusatz;
QPointer<QObject> MainFormHandle;
QPointer<QObject> ZeichnungHandle;
TColor ColorPaint = 0;
TColor ColorMasze = 0;
TColor ColorSelction = 0;
TColor ColorClear = 0;
TColor ColorError = 0;
std::uint8_t SprachIndex = 0;

namespace {

QString WithSlash(const QString& folder)
{
    // An empty folder stays empty; adding the slash would turn it into the root folder.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

} // namespace

QString ExecutableFolder()
{
    // applicationDirPath needs an application object. Without one, the Linux link to the running
    // executable gives the folder.
    if (QCoreApplication::instance())
        return WithSlash(QCoreApplication::applicationDirPath());
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return WithSlash(QFileInfo(self.symLinkTarget()).absolutePath());
}

QString FontSubstitute(const QString& systemFontName)
{
    if (systemFontName.compare(QLatin1String("Small Fonts"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DejaVu Sans");
    if (systemFontName.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    return systemFontName;
}

// A repeated call also discards the temp folder, colours and language set since, but leaves the
// two window references alone.
void InitTypeDefQV(const QString& programFolder)
{
    // cleanPath resolves ".." and drops a trailing slash, which WithSlash puts back:
    // "/opt/a/../b/" becomes "/opt/b/".
    ProgrammPfad = programFolder.isEmpty() ? ExecutableFolder() : WithSlash(QDir::cleanPath(programFolder));
    FontNameKlein = QStringLiteral("Small Fonts");
    FontSizeKlein = 6;
    FontNameNormal = QStringLiteral("Arial");
    FontSizeNormal = 7;
    PixelAbstand = 5;
    MaxHistory = 10;
    TempDir.clear();
    CaptionZusatz.clear();
    ColorPaint = ColorMasze = ColorSelction = ColorClear = ColorError = 0;
    SprachIndex = 0;
    // Drawing code asks for the system's font names; let Qt draw the
    // installed stand-ins for them.
    for (const QString& name : {FontNameKlein, FontNameNormal})
        QFont::insertSubstitution(name, FontSubstitute(name));
}
