#include "common/ui/KvImageList.h"

#include "common/HtmlHint.h"
#include "common/ui/KvHtmlHintUi.h"

#include <QHash>
#include <QImage>

QPixmap ImageListMainMenuBild(int Index)
{
    if (Index < 0)
        return QPixmap();
    // Images, not pixmaps, are kept: they may outlive the application.
    // Keyed by the file: a test may start the program from several folders.
    static QHash<QString, QImage> bilder;
    const QString datei = HtmlHintImageFile(HtmlHintImageFolder(), Index);
    auto it = bilder.find(datei);
    if (it == bilder.end())
        it = bilder.insert(datei, QImage(datei));
    return it->isNull() ? QPixmap() : QPixmap::fromImage(*it);
}

QIcon ImageListMainMenuIcon(int Index)
{
    const QPixmap bild = ImageListMainMenuBild(Index);
    return bild.isNull() ? QIcon() : QIcon(bild);
}
