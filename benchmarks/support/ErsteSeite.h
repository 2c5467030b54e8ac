#pragma once
// The preview's work until it shows: a document laid out for a printer and
// its first page painted at 100 % zoom (793 x 1122 pixels for A4).

#include "preview/HTMLPreview.h"

#include <QImage>
#include <QPainter>

namespace kvbench {

// Lays the viewer's document out for `drucker`, paints page 1 and returns the
// number of pages.
inline int LayOutAndPaintFirstPage(const THTMLPreview& viewer, const kvpreview::TPrinterMetrics& drucker)
{
    TMetaFilePrinter mfp;
    viewer.PreviewPages(mfp, drucker);
    QImage seite(793, 1122, QImage::Format_RGB32);
    seite.fill(Qt::white);
    QPainter painter(&seite);
    painter.scale(793.0 / drucker.paperW, 1122.0 / drucker.paperH);
    mfp.DrawPage(painter, 0);
    return mfp.AvailablePages();
}

} // namespace kvbench
