/*
 * Finds the HTML page for a help context and hands its path to the installed viewer. The help file
 * name and the viewer are the shared state, each held in a function-local static that is created
 * on first use. ShowHelpContext resolves the page through both HelpPageFile overloads and calls
 * the viewer last.
 */
#include "common/KvHelp.h"

#include "common/TYPEDEFQV.h"

#include <QFileInfo>

namespace {

QString& HelpFile()
{
    static QString file;
    return file;
}

THelpViewer& Viewer()
{
    static THelpViewer viewer;
    return viewer;
}

}  // namespace

void SetApplicationHelpFile(const QString& fileName)
{
    HelpFile() = fileName;
}

QString ApplicationHelpFile()
{
    return HelpFile();
}

QString HelpPageFile(const QString& programFolder, const QString& helpFile, int helpContext)
{
    QStringList folders;
    const QString own = QFileInfo(helpFile).completeBaseName();
    if (!own.isEmpty())
        folders << own;
    // With "KOLVANTI_HELP_D.hlp" as help file the order becomes KOLVANTI_HELP_D, then
    // KOLVANTI_HELP_GB; the comparison keeps a folder from being searched twice.
    for (const QString& fallback : {QStringLiteral("KOLVANTI_HELP_GB"), QStringLiteral("KOLVANTI_HELP_D")})
        if (!folders.contains(fallback, Qt::CaseInsensitive))
            folders << fallback;

    QString page = QStringLiteral("index.html");
    if (helpContext > 0)
        page = QString::number(helpContext) + QStringLiteral(".html");
    else if (helpContext == HelpContextSearch)
        page = QStringLiteral("search.html");
    else if (helpContext == HelpContextHowToUse)
        page = QStringLiteral("howto.html");
    for (const QString& folder : folders) {
        const QString dir = programFolder + QStringLiteral("Help/") + folder + QLatin1Char('/');
        if (!QFileInfo(dir).isDir())
            continue;
        if (QFileInfo::exists(dir + page))
            return dir + page;
        // The contents page of an earlier folder wins over the exact page in a later one.
        if (QFileInfo::exists(dir + QStringLiteral("index.html")))
            return dir + QStringLiteral("index.html");
    }
    return QString();
}

QString HelpPageFile(int helpContext)
{
    return HelpPageFile(ProgrammPfad, ApplicationHelpFile(), helpContext);
}

bool ShowHelpContext(int helpContext)
{
    const QString page = HelpPageFile(helpContext);
    if (page.isEmpty())
        return false;
    if (Viewer())
        Viewer()(page);
    return true;
}

THelpViewer SetHelpViewer(THelpViewer viewer)
{
    // The old viewer is returned so that a caller can put it back later.
    THelpViewer old = std::move(Viewer());
    Viewer() = std::move(viewer);
    return old;
}
