// The information program: the information dialog with its update button and
// its further pages, as a program of its own. Several copies may run.

#include "common/ui/KvApplication.h"
#include "info/ui/InfoProgramm.h"

int main(int argc, char** argv)
{
    TKvApplication app(argc, argv);
    TInfoProgramm programm(QCoreApplication::arguments().mid(1));
    programm.Starten();
    return app.exec();
}
