#include "NuvradoTools.h"
#include "TYPEDEFQV.h"
#include "UTools.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InitTypeDefQV();
    InitNuvradoTools();
    InitTempDir();
    QMainWindow w;
    w.setWindowTitle(ProgrammCaption);
    w.resize(795, 585);
    w.show();
    return app.exec();
}
