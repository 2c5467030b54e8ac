#include "NuvradoTools.h"
#include "TYPEDEFQV.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The update program does nothing unless started with "Starten".
    if (argc < 2 || QString::fromLocal8Bit(argv[1]) != QStringLiteral("Starten"))
        return 0;
    InitTypeDefQV();
    InitNuvradoTools();
    return 0;
}
