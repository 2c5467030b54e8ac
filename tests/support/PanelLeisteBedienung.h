#pragma once
// Clicks on the left panel's bars as a user makes them.

#include "frame/ui/KvPanelLeiste.h"

#include <QTest>
#include <gtest/gtest.h>

namespace kvtest {

// A click on the caption of panel `panel`.
inline void KlickeCaption(TKvPanelLeiste* bar, int panel)
{
    const QRect r = bar->CaptionRect(panel);
    ASSERT_FALSE(r.isEmpty());
    QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
}

// A click on item `item` of the open panel `panel`.
inline void KlickeItem(TKvPanelLeiste* bar, int panel, int item)
{
    const QRect r = bar->ItemRect(panel, item);
    ASSERT_FALSE(r.isEmpty()) << "item " << item << " of panel " << panel << " is not visible";
    QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
}

} // namespace kvtest
