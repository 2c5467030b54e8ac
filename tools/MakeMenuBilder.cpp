// Writes the pictures of the main window's image list into a folder:
//   MakeMenuBilder <folder>
#include "common/MenuBilder.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeMenuBilder <folder>\n");
        return 2;
    }
    QString folder = QString::fromLocal8Bit(argv[1]);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return MenuBilderSchreiben(folder) ? 0 : 1;
}
