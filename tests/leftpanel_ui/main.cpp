// Tests of the pictures of the left panel and the route page and of the
// catalogue bar's marks in the running program: each starts Kolvanti as
// main() does.
#include "common/ui/KvApplication.h"
#include "tests/TestMain.h"

int main(int argc, char** argv)
{
    return RunAllTests<TKvApplication>(argc, argv, TestSettings::Private,
                                       [] { QCoreApplication::setApplicationName(QStringLiteral("Kolvanti")); });
}
