#pragma once
// Writing GIF files (Qt reads GIF but cannot write it; giflib writes).

#include <QImage>
#include <QString>

// How a GIF file is written: a lasting file replaces the old one only when
// complete and is committed to the disk; a temporary one (a picture of a
// generated page, deleted again soon) is written straight into place and
// removed again when writing fails.
enum class TGifDatei { Dauerhaft, Temporaer };

// Saves the image as a GIF file with a palette of its own colours (at most
// 256; an image with more colours is reduced to 256 first). Raises EKolvanti
// with the file name when the file cannot be written.
void SaveGif(const QImage& image, const QString& fileName, TGifDatei Art = TGifDatei::Dauerhaft);
