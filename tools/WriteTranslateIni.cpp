// Build step: writes the program folder's initial "Translate.ini" from the
// German language text file, with the writer the main program uses.
//
// Usage: WriteTranslateIni <LG01_D.txt> <Translate.ini>

#include "common/LanguageTextFile.h"
#include "common/TranslateIni.h"

#include "platform/KvError.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: WriteTranslateIni <texts file> <Translate.ini>\n";
        return 2;
    }
    const LanguageTextFile texts = ReadLanguageTextFile(args[1]);
    if (!texts.ok()) {
        err << args[1] << ":\n" << texts.errors.join(QLatin1Char('\n')) << '\n';
        return 1;
    }
    try {
        WriteTranslateIniFile(args[2], [&](int nr) {
            const auto it = texts.texts.find(nr);
            return it != texts.texts.end() ? it->second : QString::number(nr) + QLatin1Char('?');
        });
    } catch (const EKolvanti& e) {
        err << e.what() << '\n';
        return 1;
    }
    return 0;
}
