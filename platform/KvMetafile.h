#pragma once
// A vector picture: the recorded drawing calls of a picture whose logical
// unit is 0.01 mm with y pointing upward and the origin at the bottom left,
// and its size in that unit. Drawing code paints on the recording canvas the
// picture hands out; the picture can then be played into an image of any
// pixel size (for the report's GIF files) or inspected call by call (tests).

#include "platform/KvCanvas.h"

#include <QColor>
#include <QImage>

#include <memory>
#include <vector>

class TMetafile {
public:
    // Size in 0.01 mm.
    TMetafile(int mmWidth, int mmHeight);

    int MMWidth() const { return FWidth; }
    int MMHeight() const { return FHeight; }

    // The canvas that records into this picture. Its clip rectangle is the
    // picture in logical units.
    TRecordingCanvas& Canvas() { return FCanvas; }
    const std::vector<TCanvasCall>& Calls() const { return FCanvas.Calls; }

    // Pixel size of the picture when its larger side is `inches` long at
    // `dpi` pixels per inch (each side to the nearest whole pixel, halves to
    // even, at least one pixel).
    QSize PixelSizeForLargerSide(double inches, double dpi) const;

    // Plays the picture into a new image of the given size on a background:
    // logical (x, y) lands on (x * w / MMWidth, (MMHeight - y) * h / MMHeight),
    // pen widths and font heights scale with the picture. Nothing is
    // anti-aliased, text included, so the image holds only the colours that
    // were drawn.
    QImage Render(QSize pixels, QColor background = Qt::white) const;

private:
    int FWidth;
    int FHeight;
    TRecordingCanvas FCanvas;
};
