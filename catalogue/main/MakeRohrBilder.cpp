// Build step: draws the pipe dialog's schematic pictures into a folder.
//   kv_makerohrbilder <folder>

#include "catalogue/RohrBilder.h"

#include <QGuiApplication>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: kv_makerohrbilder <folder>\n");
        return 2;
    }
    try {
        RohrBilder::AlleSchreiben(args[0]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kv_makerohrbilder: %s\n", e.what());
        return 1;
    }
    return 0;
}
