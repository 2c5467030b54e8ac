// Test runner of the start-up rules. Started with "--hold-runone <folder>"
// the binary acts as a second program instance instead: it takes the
// single-instance lock, reports "held" or "busy" and waits until its input
// closes or it is killed.
#include "frame/doppelterStart.h"
#include "tests/TestMain.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--hold-runone") == 0) {
        const bool held = AcquireRunOne(QString::fromLocal8Bit(argv[2]));
        std::printf("%s\n", held ? "held" : "busy");
        std::fflush(stdout);
        char buf[64];
        while (std::fgets(buf, sizeof buf, stdin)) {
        }
        return held ? 0 : 3;
    }
    // Settings of this run stay in a folder of their own.
    return RunAllTests<QCoreApplication>(argc, argv, TestSettings::Private);
}
