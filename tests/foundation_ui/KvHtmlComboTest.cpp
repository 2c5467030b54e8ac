/*
 * Compares KvHtmlComboBox with a plain QComboBox set up in the same way, so that Qt's own size
 * calculation supplies the expected values instead of fixed pixels. A second test opens the list
 * and checks which delegate draws the items.
 */
#include "platform/ui/KvHtmlCombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A plain combo box that Qt sizes itself for 20 characters and an icon: the
// box with HTML items must come out the same, without its own size policy.
QComboBox& QtsEigeneGroesse(QComboBox& box)
{
    // Under this policy the hint follows the given number of characters and not the items, so a
    // long name cannot widen the box.
    box.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box.setMinimumContentsLength(20);
    return box;
}

} // namespace

TEST(KvHtmlComboBox, IsSizedForTwentyCharactersAndAnIconWhateverItsItems)
{
    const QStringList items{QStringLiteral("<B>M10</B><IND x=\"60\"/>Gewindestange mit sehr langem Namen"),
                            QStringLiteral("kurz")};
    struct Fall {
        QFont font;
        QSize iconSize;
        QStringList items;
    };
    QFont gross = QApplication::font();
    gross.setPointSize(gross.pointSize() * 2);
    const Fall faelle[] = {
        {QApplication::font(), QSize(16, 16), {}},
        {QApplication::font(), QSize(16, 16), items},
        {gross, QSize(16, 16), items},
        {QApplication::font(), QSize(40, 40), items}, // an icon taller than the text
    };
    for (const Fall& f : faelle) {
        KvHtmlComboBox html;
        QComboBox plain;
        // Both boxes get the same font, icon size and items, but only the plain one is given the
        // size policy; the HTML box has to reach that size by itself.
        for (QComboBox* b : {static_cast<QComboBox*>(&html), &QtsEigeneGroesse(plain)}) {
            b->setFont(f.font);
            b->setIconSize(f.iconSize);
            b->addItems(f.items);
        }
        EXPECT_EQ(html.sizeHint(), plain.sizeHint()) << f.font.pointSize() << " pt, icon " << f.iconSize.height();
        EXPECT_EQ(html.minimumSizeHint(), plain.minimumSizeHint());
    }
}

TEST(KvHtmlComboBox, TheListDrawsItsItemsAsHtmlOnceItOpens)
{
    KvHtmlComboBox box;
    box.addItems({QStringLiteral("<B>eins</B>"), QStringLiteral("zwei")});
    box.show();
    box.showPopup();
    // The delegate is checked after showPopup, on the view as well as on the box; dynamic_cast
    // gives null for a delegate of another type.
    EXPECT_NE(dynamic_cast<KvHtmlItemDelegate*>(box.view()->itemDelegate()), nullptr);
    EXPECT_NE(dynamic_cast<KvHtmlItemDelegate*>(box.itemDelegate()), nullptr);
    box.hidePopup();
}
