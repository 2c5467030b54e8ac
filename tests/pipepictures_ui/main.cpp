// Tests of the pipe dialog's pictures in the running program: each starts
// Kolvanti as main() does.
#include "common/ui/KvApplication.h"
#include "tests/TestMain.h"

int main(int argc, char** argv)
{
    return RunAllTests<TKvApplication>(argc, argv, TestSettings::Private,
                                       [] { QCoreApplication::setApplicationName(QStringLiteral("Kolvanti")); });
}
