// The choice dialog and the preview need an application object with widgets.
#include "tests/TestMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    return RunAllTests<QApplication>(argc, argv);
}
