#pragma once
// A small HTTP server on 127.0.0.1 for the tests: answers GET requests from
// a table of paths (or redirects them, from a second table) and records
// every request target it was asked for. It
// runs on the test's thread; the code under test waits in a local event
// loop, which serves it.

#include <QHostAddress>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>

class TLoopbackHttp : public QObject {
public:
    TLoopbackHttp()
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
    void Set(const QString& path, const QByteArray& body) { bodies_[path] = body; }
    // Answers `path` with "302 Found" to `location`.
    void Umleiten(const QString& path, const QByteArray& location) { redirects_[path] = location; }
    QStringList Requests() const { return requests_; }

private:
    void Serve(QTcpSocket* s)
    {
        QByteArray& buf = buffers_[s];
        buf += s->readAll();
        if (!buf.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> first = buf.left(buf.indexOf("\r\n")).split(' ');
        buf.clear();
        const QString target = first.size() > 1 ? QString::fromLatin1(first[1]) : QString();
        requests_ << target;
        QString path = target;
        const int q = path.indexOf(QLatin1Char('?'));
        if (q >= 0)
            path.truncate(q);
        QByteArray reply;
        if (redirects_.contains(path)) {
            reply = "HTTP/1.1 302 Found\r\nLocation: " + redirects_.value(path)
                + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        } else if (bodies_.contains(path)) {
            const QByteArray body = bodies_.value(path);
            reply = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size())
                + "\r\nConnection: close\r\n\r\n" + body;
        } else {
            reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        }
        s->write(reply);
        s->flush();
        s->disconnectFromHost();
    }
    QTcpServer server_;
    QMap<QString, QByteArray> bodies_;
    QMap<QString, QByteArray> redirects_;
    QMap<QTcpSocket*, QByteArray> buffers_;
    QStringList requests_;
};
