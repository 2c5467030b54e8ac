#include "NuvradoTools.h"
#include "TYPEDEFQV.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InitTypeDefQV();
    InitNuvradoTools();
    QMessageBox::information(nullptr, QStringLiteral("Kolvanti"), ProgrammCaption);
    return 0;
}
