/*
 * Merges a fixed selection of texts into an ini file. The existing bytes are loaded first, the
 * selected keys are set in memory, and the file is written only if it could not be read before or
 * its bytes changed.
 */
#include "common/TranslateIni.h"

#include "platform/KvAtomicFile.h"
#include "platform/KvIniFile.h"

namespace {

// {219, 224} yields the six numbers 219 to 224. The result is not sorted: 1650 to 1657 come before
// 1600 to 1621.
std::vector<int> BuildNumbers()
{
    // New-file order; each entry is a number or an inclusive range.
    const std::pair<int, int> ranges[] = {
        {219, 224}, {231, 243}, {211, 211}, {244, 246}, {23, 23},   {247, 248}, {20, 20},
        {249, 315}, {464, 473}, {476, 476}, {360, 360}, {477, 481}, {78, 78},   {482, 487},
        {604, 636}, {938, 939}, {1096, 1096}, {1550, 1562}, {1650, 1657}, {1600, 1621}, {453, 453},
        {1685, 1687}, {1777, 1777}, {1220, 1220},
    };
    std::vector<int> numbers;
    for (const auto& [first, last] : ranges)
        for (int n = first; n <= last; ++n)
            numbers.push_back(n);
    return numbers;
}

}  // namespace

const std::vector<int>& TranslateIniNumbers()
{
    // Built once at the first call; the returned reference stays valid until the program ends.
    static const std::vector<int> numbers = BuildNumbers();
    return numbers;
}

QString TranslateIniKey(int nr)
{
    return QStringLiteral("id") + QString::number(nr);
}

void WriteTranslateIniFile(const QString& fileName, const std::function<QString(int)>& textOf)
{
    const std::optional<QByteArray> vorher = KvReadWholeFile(fileName, KvIniFile::MaxFileSize);
    KvIniFile ini(fileName, KvTextEncoding::Utf8, vorher.value_or(QByteArray()));
    for (int nr : TranslateIniNumbers()) {
        QString text = textOf(nr);
        // The pair goes first so that it becomes one blank; the single replacements alone would
        // leave two.
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        ini.WriteString(TranslateIniSection, TranslateIniKey(nr), text);
    }
    // a file that already holds these texts is left as it is
    if (!vorher || ini.Bytes() != *vorher)
        ini.UpdateFile();
}
