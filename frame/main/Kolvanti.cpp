#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Kolvanti " KV_VERSION_TEXT));
    w.resize(795, 585);
    w.show();
    return app.exec();
}
