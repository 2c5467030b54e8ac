/*
 * Maps a Windows file name to its Linux form, changing only the part after the last slash or
 * backslash.
 */
#include "platform/KvDeliverables.h"

QString DeliverableFileName(const QString& windowsName)
{
    // Without a separator this is -1, so the folder becomes empty and the name stays whole.
    const qsizetype slash = std::max(windowsName.lastIndexOf(QLatin1Char('/')),
                                     windowsName.lastIndexOf(QLatin1Char('\\')));
    const QString folder = windowsName.left(slash + 1);
    const QString name = windowsName.mid(slash + 1);
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) && name.size() > 4)
        return folder + name.left(name.size() - 4);
    if (name.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive) && name.size() > 4)
        return folder + QLatin1String("lib") + name.left(name.size() - 4) + QLatin1String(".so");
    return windowsName;
}
