#pragma once
// A hostile HTTP server on 127.0.0.1 for the tests, of one behaviour for
// every request: an endless body, one byte a second, a redirect to another
// host, a redirect on the same host, or a good short reply ("good"). It runs
// on the test's thread; the code under test waits in a local event loop,
// which serves it.

#include <QHostAddress>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// A server of one behaviour for every request.
class THostileHttp : public QObject {
public:
    enum class Art { Endlos, Tropfen, Umleitung, UmleitungGleicherHost, Gut };

    explicit THostileHttp(Art art) : art_(art)
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s]() { Serve(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    qint64 Gesendet() const { return gesendet_; }

private:
    void Serve(QTcpSocket* s)
    {
        QByteArray& buf = buffers_[s];
        buf += s->readAll();
        if (!buf.contains("\r\n\r\n"))
            return;
        const QByteArray path = buf.left(buf.indexOf("\r\n")).split(' ').value(1);
        buf.clear();
        switch (art_) {
        case Art::Endlos: {
            s->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
            const QByteArray block(64 * 1024, 'x');
            QPointer<QTcpSocket> p(s);
            auto more = [this, p, block]() {
                if (p && p->bytesToWrite() < 256 * 1024) {
                    p->write(block);
                    gesendet_ += block.size();
                }
            };
            QObject::connect(s, &QTcpSocket::bytesWritten, s, more);
            more();
            break;
        }
        case Art::Tropfen: {
            s->write("HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\n");
            auto* t = new QTimer(s);
            QPointer<QTcpSocket> p(s);
            QObject::connect(t, &QTimer::timeout, s, [this, p]() {
                if (p) {
                    p->write("g", 1);
                    ++gesendet_;
                }
            });
            t->start(1000);
            break;
        }
        case Art::Umleitung:
            s->write("HTTP/1.1 302 Found\r\nLocation: http://127.0.0.2:" + QByteArray::number(server_.serverPort())
                     + "/anderswo\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            s->disconnectFromHost();
            break;
        case Art::UmleitungGleicherHost:
            if (path != "/ziel") {
                s->write("HTTP/1.1 302 Found\r\nLocation: /ziel\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                s->disconnectFromHost();
                break;
            }
            [[fallthrough]];
        case Art::Gut:
            s->write("HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\ngood");
            s->disconnectFromHost();
            break;
        }
    }

    Art art_;
    QTcpServer server_;
    QMap<QTcpSocket*, QByteArray> buffers_;
    qint64 gesendet_ = 0;
};

