/*
 * Answers Qt's translation requests from the program's numbered texts. A request goes from
 * translate to the table, which turns context and source text into a number, and from there to
 * KvText, which fetches the text. Both steps can come up empty, and an empty string makes Qt fall
 * back to its own text. The text source is shared by the whole process and is read anew at each
 * request, so a change of source affects later requests at once.
 */
#include "common/ui/KvQtTexts.h"

#include "common/NuvradoTools.h"

#include <QCoreApplication>
#include <QPointer>

#include <cstring>

namespace {

struct QtText {
    const char* context; // nullptr: any context
    const char* source;
    int nr;
};

// Qt's texts as its dialogs ask for them, and the program's text for each.
constexpr QtText QtTexts[] = {
    {"QPlatformTheme", "OK", 481},
    {"QPlatformTheme", "Cancel", 23},
    {"QPlatformTheme", "Close", 258},
    {"QPlatformTheme", "Yes", 479},
    {"QPlatformTheme", "&Yes", 479},
    {"QPlatformTheme", "No", 480},
    {"QPlatformTheme", "&No", 480},
    {"QPlatformTheme", "Help", 20},
    {"QPlatformTheme", "Save", 2},
    {"QPlatformTheme", "Open", 1144},
    {"QPlatformTheme", "Abort", 482},
    {"QPlatformTheme", "Retry", 483},
    {"QPlatformTheme", "Ignore", 484},
    {"QFileDialog", "&Open", 1144},
    {"QFileDialog", "Open", 1144},
    {"QFileDialog", "&Save", 2},
    {"QFileDialog", "Save", 2},
    {"QFileDialog", "Save As", 1156},
    {"QFileDialog", "&Choose", 481},
    {"QFileDialog", "Cancel", 23},
    {"QFileDialog", "Look in:", 1141},
    {"QFileDialog", "File &name:", 1142},
    {"QFileDialog", "Files of type:", 1143},
    {"QFileDialog", "Directory:", 1155},
    {"QFileDialog", "Back", 1145},
    {"QFileDialog", "Forward", 1146},
    {"QFileDialog", "Parent Directory", 1147},
    {"QFileDialog", "Create New Folder", 1148},
    {"QFileDialog", "New Folder", 1148},
    {"QFileDialog", "&New Folder", 1148},
    {"QFileDialog", "List View", 1149},
    {"QFileDialog", "Detail View", 1150},
    {"QFileSystemModel", "Name", 1151},
    {"QFileSystemModel", "Size", 1152},
    {"QFileSystemModel", "Type", 1153},
    {"QFileSystemModel", "Date Modified", 1154},
    {"QPrintDialog", "&Print", 4},
    {"QPrintDialog", "Print", 4},
    {"QAbstractPrintDialog", "Print", 4},
};

// A function-local static is built at first use, so the source can be set during static
// initialisation too.
std::function<QString(int)>& TextSource()
{
    static std::function<QString(int)> source;
    return source;
}

} // namespace

void SetKvTextSource(std::function<QString(int Nr)> Source)
{
    TextSource() = std::move(Source);
}

// An unset source falls back to TranslatedText. The markers for a missing text become an empty
// string: for number 481 the results "481?" and anything starting with "?i" count as missing.
QString KvText(int Nr)
{
    const QString text = TextSource() ? TextSource()(Nr) : TranslatedText(Nr);
    // Missing texts read "?i<nr>" from "Translate.ini" and "<nr>?" from the
    // language table.
    if (text.startsWith(QLatin1String("?i")) || text == QString::number(Nr) + QLatin1Char('?'))
        return QString();
    return text;
}

int KvQtTextNumber(const char* context, const char* sourceText)
{
    if (!context || !sourceText)
        return 0;
    // The comparison is exact, ampersand included, so "Yes" and "&Yes" need a row each. Since 0
    // means not found, no row may use it as its number.
    for (const QtText& t : QtTexts)
        if (std::strcmp(t.context, context) == 0 && std::strcmp(t.source, sourceText) == 0)
            return t.nr;
    return 0;
}

QString TKvQtTexts::translate(const char* context, const char* sourceText, const char* disambiguation, int n) const
{
    (void)disambiguation;
    (void)n;
    const int nr = KvQtTextNumber(context, sourceText);
    if (nr == 0)
        return QString();
    // An empty result (a missing text) leaves Qt's own.
    return KvText(nr);
}

void InstallKvQtTexts()
{
    // The application owns the translator; once it is gone the pointer is null and the next
    // application can install its own.
    static QPointer<TKvQtTexts> installed;
    if (installed || !QCoreApplication::instance())
        return;
    installed = new TKvQtTexts(QCoreApplication::instance());
    QCoreApplication::installTranslator(installed);
}
