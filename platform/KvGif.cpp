/*
 * Encodes a QImage as a single-frame GIF, with giflib doing the encoding and a Qt file device
 * receiving the bytes. The image is reduced to palette indexes, the palette is padded to a power
 * of two, and the lines are fed to the encoder from top to bottom. A write counts as successful
 * only after both the encoder and the file have been finished, since either step can still fail.
 */
#include "platform/KvGif.h"

#include "platform/KvError.h"

#include <QFile>
#include <QSaveFile>

#include <gif_lib.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The device pointer given to EGifOpen comes back in UserData. A count other than `length`, such
// as the -1 of a failed write, makes giflib report an error.
int WriteToDevice(GifFileType* gif, const GifByteType* data, int length)
{
    auto* file = static_cast<QFileDevice*>(gif->UserData);
    return int(file->write(reinterpret_cast<const char*>(data), length));
}

[[noreturn]] void Fail(const QString& fileName, const QString& why)
{
    throw EKolvanti(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2").arg(fileName, why).toStdString());
}

}  // namespace

void SaveGif(const QImage& image, const QString& fileName, TGifDatei Art)
{
    if (image.isNull())
        Fail(fileName, QStringLiteral("leeres Bild"));
    // an image of at most 256 colours keeps them exactly
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    const QList<QRgb> table = indexed.colorTable();

    // giflib accepts only palettes whose size is a power of two: 5 colours need 3 bits, so 8
    // entries, of which the last three stay black.
    int bits = 1;
    while ((1 << bits) < table.size() && bits < 8)
        ++bits;
    std::vector<GifColorType> colours(std::size_t(1) << bits, GifColorType{0, 0, 0});
    for (qsizetype i = 0; i < table.size() && i < 256; ++i)
        colours[std::size_t(i)] = GifColorType{GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])),
                                              GifByteType(qBlue(table[i]))};

    // a lasting file goes through a committed copy; a temporary one needs no
    // trip to the disk
    std::unique_ptr<QFileDevice> datei;
    if (Art == TGifDatei::Dauerhaft)
        datei = std::make_unique<QSaveFile>(fileName);
    else
        datei = std::make_unique<QFile>(fileName);
    QFileDevice& file = *datei;
    const auto abbrechen = [&](const QString& why) {
        if (auto* save = dynamic_cast<QSaveFile*>(&file))
            save->cancelWriting();
        else if (file.isOpen()) {
            file.close();
            QFile::remove(fileName);
        }
        Fail(fileName, why);
    };
    if (!file.open(QIODevice::WriteOnly))
        Fail(fileName, file.errorString());
    int error = 0;
    GifFileType* gif = EGifOpen(&file, WriteToDevice, &error);
    if (!gif)
        abbrechen(QString::fromLatin1(GifErrorString(error)));
    ColorMapObject* map = GifMakeMapObject(1 << bits, colours.data());
    bool ok = map && EGifPutScreenDesc(gif, indexed.width(), indexed.height(), bits, 0, map) == GIF_OK
              && EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(std::size_t(std::max(indexed.width(), 0)));
    for (int y = 0; ok && y < indexed.height(); ++y) {
        // giflib takes a non-const line; copy it
        std::copy(indexed.constScanLine(y), indexed.constScanLine(y) + indexed.width(), line.begin());
        ok = EGifPutLine(gif, line.data(), indexed.width()) == GIF_OK;
    }
    // The code has to be read before EGifCloseFile, which frees `gif`.
    if (!ok)
        error = gif->Error;
    GifFreeMapObject(map);
    // Closing writes the GIF trailer and releases the encoder, so it also runs after a failed
    // line.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    if (!ok)
        abbrechen(QString::fromLatin1(GifErrorString(error)));
    if (auto* save = dynamic_cast<QSaveFile*>(&file)) {
        if (!save->commit())
            Fail(fileName, save->errorString());
    } else {
        file.close();
        if (file.error() != QFileDevice::NoError)
            abbrechen(file.errorString());
    }
}
