#pragma once
// The text numbers that the code uses: literal lookup calls anywhere in the
// sources, the maintained list data/texts/numbers_used.txt and the numbers
// of the translation file.

#include "common/TranslateIni.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <map>
#include <set>

namespace used_texts {

inline const QString TextsDir = QStringLiteral(KV_SOURCE_DIR "/data/texts");
inline const QStringList LanguageFiles = {QStringLiteral("LG01_D.txt"), QStringLiteral("LG01_GB.txt")};

// Text numbers named by a literal in a lookup call anywhere in our sources,
// with the first place that names each.
inline std::map<int, QString> NumbersUsedInCode()
{
    static const QRegularExpression call(
        QStringLiteral(R"(\b(?:GetText|TranslatedText|GetTextNr|TextNr)\s*\(\s*(\d+)\s*\))"));
    std::map<int, QString> found;
    const QDir root(QStringLiteral(KV_SOURCE_DIR));
    for (const char* area : {"common", "platform", "calc", "frame", "fixings", "catalogue", "results",
                                "preview", "updater", "info", "tools"}) {
        QDirIterator it(root.filePath(QString::fromLatin1(area)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString source = QString::fromUtf8(file.readAll());
            auto matches = call.globalMatch(source);
            while (matches.hasNext()) {
                const int nr = matches.next().captured(1).toInt();
                found.emplace(nr, root.relativeFilePath(path));
            }
        }
    }
    return found;
}

// Numbers of the maintained list (single numbers and "first-last" ranges).
inline std::set<int> NumbersOfMaintainedList(QStringList& errors)
{
    std::set<int> numbers;
    QFile file(TextsDir + QStringLiteral("/numbers_used.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        errors << file.errorString();
        return numbers;
    }
    static const QRegularExpression entry(QStringLiteral(R"(^\s*(\d+)\s*(?:-\s*(\d+))?\s*$)"));
    int lineNo = 0;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        ++lineNo;
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const auto m = entry.match(line);
        if (!m.hasMatch()) {
            errors << QStringLiteral("numbers_used.txt line %1: \"%2\"").arg(lineNo).arg(line);
            continue;
        }
        const int first = m.captured(1).toInt();
        const int last = m.captured(2).isEmpty() ? first : m.captured(2).toInt();
        for (int n = first; n <= last; ++n)
            numbers.insert(n);
    }
    return numbers;
}

// All of them, each with the first place that names it.
inline std::map<int, QString> AllUsedTextNumbers(QStringList& errors)
{
    std::map<int, QString> used = NumbersUsedInCode();
    for (int nr : NumbersOfMaintainedList(errors))
        used.emplace(nr, QStringLiteral("data/texts/numbers_used.txt"));
    for (int nr : TranslateIniNumbers())
        used.emplace(nr, QStringLiteral("Translate.ini"));
    return used;
}

}  // namespace used_texts