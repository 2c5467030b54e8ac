// Tests of the running program: each starts Kolvanti as main() does.
#include "tests/TestMain.h"

#include "common/ui/KvApplication.h"

namespace {
void benennen()
{
    QCoreApplication::setApplicationName(QStringLiteral("Kolvanti"));
}
} // namespace

int main(int argc, char** argv)
{
    return RunAllTests<TKvApplication>(argc, argv, TestSettings::Private, benennen);
}
