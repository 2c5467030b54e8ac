// The update program: runs the update wizard when its first parameter is
// exactly "Starten", and ends at once otherwise.

#include "common/ui/KvApplication.h"
#include "updater/NuvradoStart.h"
#include "updater/ui/NuvradoProgramm.h"

#include <QGuiApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QStringList params;
    for (int i = 1; i < argc; ++i)
        params << QString::fromLocal8Bit(argv[i]);
    // Before any window or application object exists.
    if (!ShouldRunUpdate(params))
        return 0;

    TKvApplication app(argc, argv);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kolvanti Nuvrado"));
    TNuvradoProgramm programm(params);
    programm.Starten();
    return app.exec();
}
