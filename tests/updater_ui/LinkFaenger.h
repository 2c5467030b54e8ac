#pragma once
// Takes the links a program opens instead of the desktop, for window tests.

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

// Takes every link the program opens instead of the desktop.
class TLinkFaenger : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Geoeffnet;
    TLinkFaenger()
    {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Oeffnen");
    }
    ~TLinkFaenger() override
    {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
public slots:
    void Oeffnen(const QUrl& url) { Geoeffnet << url; }
};
