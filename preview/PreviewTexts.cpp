/*
 * Looks up numbered texts in Translate.ini beside the program; number 12 reads key Strings/id12
 * and yields "?i12" when that key is missing.
 */
#include "PreviewTexts.h"

#include <QCoreApplication>
#include <QSettings>

namespace kvpreview {

QString PreviewText(int number) {
    QSettings ini(PreviewProgramDir() + QStringLiteral("Translate.ini"), QSettings::IniFormat);
    return ini.value(QStringLiteral("Strings/id%1").arg(number), QStringLiteral("?i%1").arg(number)).toString();
}

QString PreviewProgramDir() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

} // namespace kvpreview
