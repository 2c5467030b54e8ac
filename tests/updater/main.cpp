// Headless tests of the update program's logic. The engine waits in local
// event loops, so an application object exists for the whole run. Its texts
// come from the shipped program folder's Translate.ini, as in the program.
#include "common/TYPEDEFQV.h"
#include "tests/TestMain.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    return RunAllTests<QCoreApplication>(argc, argv, TestSettings::Private, [] { InitTypeDefQV(QStringLiteral(KV_PROGRAM_DIR)); });
}
