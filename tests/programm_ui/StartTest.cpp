/*
 * Starts the whole program inside the test process and checks its main window and folder, then
 * starts it again once the first instance is gone.
 */
#include "support/LaufendesProgramm.h"

#include "common/TYPEDEFQV.h"

#include <QDir>

TEST(Programm, StartsWithTheShippedFolderAndShowsTheMainWindow)
{
    kvtest::LaufendesProgramm programm;
    // Stops here on a null window, which the next lines dereference.
    ASSERT_TRUE(programm.Hauptfenster());
    EXPECT_TRUE(programm.Hauptfenster()->isVisible());
    EXPECT_EQ(QDir(ProgrammPfad).canonicalPath(), QDir(programm.Programmordner()).canonicalPath());
    EXPECT_TRUE(programm.Hauptfenster()->windowTitle().contains(QStringLiteral("Kolvanti")));
}

TEST(Programm, StartsASecondTimeInTheSameProcess)
{
    {
        kvtest::LaufendesProgramm erster;
        ASSERT_TRUE(erster.Hauptfenster());
    }
    kvtest::LaufendesProgramm zweiter;
    EXPECT_TRUE(zweiter.Hauptfenster()->isVisible());
}
