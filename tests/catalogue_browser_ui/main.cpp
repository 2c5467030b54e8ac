// Tests of the running program: each starts Kolvanti as main() does.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/ui/KvApplication.h"

int main(int argc, char** argv)
{
    QTemporaryDir settings;
    qputenv("KOLVANTI_SETTINGS_DIR", QFile::encodeName(settings.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TKvApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kolvanti"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
