// The red strip above the pages of the main window: its buttons stay
// readable in every state, on every page.

#include "tests/support/LaufendesProgramm.h"

#include "frame/ui/UGeometrie.h"
#include "frame/ui/UMain.h"

#include <QImage>
#include <QTest>
#include <QToolButton>

using kvtest::LaufendesProgramm;

// The update button of the German program ("Aktualisierung") on the project
// page, under the mouse: its face is not drawn white behind its white
// caption. Nearly every pixel of a white face is near white; on the strip's
// red only the caption's are.
TEST(Streifen, AButtonUnderTheMouseKeepsItsWhiteCaptionReadable)
{
    LaufendesProgramm programm;
    ASSERT_TRUE(FormGeometrie);
    FormGeometrie->ShowPage(QStringLiteral("Projekt"));
    ASSERT_EQ(FormGeometrie->ActivePage(), QStringLiteral("Projekt"));
    QToolButton* button = FormGeometrie->SpeedButton1;
    ASSERT_TRUE(button && button->isVisible());
    EXPECT_TRUE(button->text().startsWith(QStringLiteral("Aktualisierung"))) << button->text().toStdString();
    const auto nearWhiteShare = [&]() {
        const QImage image = button->grab().toImage();
        qsizetype white = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 230 && c.green() > 230 && c.blue() > 230)
                    ++white;
            }
        return double(white) / double(image.width() * image.height());
    };
    EXPECT_LT(nearWhiteShare(), 0.5) << "at rest";
    QTest::mouseMove(button, button->rect().center());
    ASSERT_TRUE(kvtest::WarteBis([&] { return button->underMouse(); }));
    EXPECT_LT(nearWhiteShare(), 0.5) << "under the mouse";
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    ASSERT_TRUE(button->isDown());
    EXPECT_LT(nearWhiteShare(), 0.5) << "pressed";
    // released outside, so that the update does not start
    QTest::mouseMove(button, QPoint(-5, -5));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-5, -5));
}
