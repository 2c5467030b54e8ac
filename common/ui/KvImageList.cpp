#include "common/ui/KvImageList.h"

#include "common/HtmlHint.h"
#include "common/ui/KvHtmlHintUi.h"

#include <QHash>
#include <QImage>
#include <QPixmapCache>

QPixmap ImageListMainMenuBild(int Index)
{
    if (Index < 0)
        return QPixmap();
    // Keyed by the file: a test may start the program from several folders.
    const QString datei = HtmlHintImageFile(HtmlHintImageFolder(), Index);
    // The bars ask for their pictures at every paint: the pixmap made from
    // a file is kept in the application's pixmap cache, which goes with the
    // application.
    QPixmap pm;
    if (QPixmapCache::find(datei, &pm))
        return pm;
    // Images, not pixmaps, are kept here: they may outlive the application.
    // Each file is read once even when the cache has let its pixmap go.
    static QHash<QString, QImage> bilder;
    auto it = bilder.find(datei);
    if (it == bilder.end())
        it = bilder.insert(datei, QImage(datei));
    if (it->isNull())
        return QPixmap();
    pm = QPixmap::fromImage(*it);
    QPixmapCache::insert(datei, pm);
    return pm;
}

QIcon ImageListMainMenuIcon(int Index)
{
    const QPixmap bild = ImageListMainMenuBild(Index);
    return bild.isNull() ? QIcon() : QIcon(bild);
}
