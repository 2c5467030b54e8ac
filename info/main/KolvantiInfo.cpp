#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMessageBox::information(nullptr, QStringLiteral("Kolvanti"), QStringLiteral("Kolvanti " KV_VERSION_TEXT));
    return 0;
}
