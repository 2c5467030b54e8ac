/*
 * Turns the bytes of a language text file into a map from text number to text, plus a list of
 * errors. ReadLanguageTextFile only loads the file; ParseLanguageTextFile checks line by line, and
 * each failed check records an error and moves on to the next line.
 */
#include "common/LanguageTextFile.h"

#include <QFile>
#include <QStringDecoder>

LanguageTextFile ParseLanguageTextFile(const QByteArray& content)
{
    LanguageTextFile result;
    const QList<QByteArray> lines = content.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray raw = lines[i];
        if (raw.endsWith('\r'))
            raw.chop(1);
        // Counts from 1 and includes ignored lines, so the number matches a text editor's.
        const QString where = QStringLiteral("line %1: ").arg(i + 1);
        if (raw.isEmpty() || raw.startsWith('#'))
            continue;

        // A fresh stateless decoder per line reports a sequence cut off at the line's end as an
        // error and carries nothing over.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // decode converts only when its result becomes a QString, so hasError must be asked after
        // this assignment.
        const QString line = decoder.decode(raw);
        if (decoder.hasError()) {
            result.errors << where + QStringLiteral("not valid UTF-8");
            continue;
        }
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0) {
            result.errors << where + QStringLiteral("no tab between number and text");
            continue;
        }
        const QString number = line.left(tab);
        bool isNumber = !number.isEmpty();
        for (const QChar c : number)
            isNumber = isNumber && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        // At most nine digits keep toInt within int range: "999999999" passes, ten digits are
        // refused, and "007" gives 7.
        const int nr = isNumber && number.size() <= 9 ? number.toInt() : -1;
        if (nr < 0) {
            result.errors << where + QStringLiteral("\"%1\" is not a text number").arg(number);
            continue;
        }
        const QString text = line.mid(tab + 1);
        if (text.isEmpty()) {
            result.errors << where + QStringLiteral("text %1 is empty").arg(nr);
            continue;
        }
        if (text.contains(QLatin1Char('\t'))) {
            result.errors << where + QStringLiteral("text %1 holds a tab").arg(nr);
            continue;
        }
        if (text.size() > MaxLanguageTextLength) {
            result.errors << where + QStringLiteral("text %1 has %2 characters, more than %3")
                                         .arg(nr).arg(text.size()).arg(MaxLanguageTextLength);
            continue;
        }
        // emplace keeps the first text of a number; "7" and "007" count as the same one.
        if (!result.texts.emplace(nr, text).second)
            result.errors << where + QStringLiteral("text %1 is given twice").arg(nr);
    }
    return result;
}

LanguageTextFile ReadLanguageTextFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        LanguageTextFile result;
        result.errors << QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return result;
    }
    return ParseLanguageTextFile(file.readAll());
}
