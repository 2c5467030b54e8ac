#pragma once
// Writing GIF files (Qt reads GIF but cannot write it; giflib writes).

#include <QImage>
#include <QString>

// Saves the image as a GIF file with a palette of its own colours (at most
// 256; an image with more colours is reduced to 256 first). Raises EKolvanti
// with the file name when the file cannot be written.
void SaveGif(const QImage& image, const QString& fileName);
