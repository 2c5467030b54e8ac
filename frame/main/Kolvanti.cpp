// The main program: the application object, the start (frame/ui/ProgrammStart)
// and the event loop.

#include "common/ui/KvApplication.h"
#include "frame/ui/ProgrammStart.h"

int main(int argc, char** argv)
{
    TKvApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kolvanti"));
    int rc = 0;
    {
        TKolvantiProgramm programm;
        rc = programm.Starten();
        if (rc == 0)
            rc = app.exec();
    }
    return rc;
}
