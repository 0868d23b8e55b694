#include "library_server.h"

#include "stub_library.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#include <memory>

namespace {

const QByteArray kHost = "maps.googleapis.com";
const QByteArray kLibraryPath = "/maps/api/js";
const QByteArray kShownPath = "/maps/api/shown";
constexpr int kTickMs = 50;

// Once the page's own load handler has built the start-up map.
const QByteArray kReportShown = "\naddEventListener('load', function () { setTimeout(function () {\n"
                                "  if (typeof map === 'object' && map !== null)\n"
                                "    fetch('https://maps.googleapis.com/maps/api/shown', {mode: 'no-cors', "
                                "cache: 'no-store'});\n"
                                "}); });\n";

// Runs a tool to its end, quietly; false if it could not, with why.
bool runTool(const QString &tool, const QStringList &arguments, QString *problem)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *problem = QStringLiteral("%1 failed (install openssl and libnss3-tools: scripts/deps.sh does): %2")
                       .arg(tool, QString::fromLocal8Bit(process.readAll() + process.errorString().toLocal8Bit()));
        return false;
    }
    return true;
}

QByteArray response(const QByteArray &status, const QByteArray &headers, qint64 length)
{
    return "HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " + QByteArray::number(length) + "\r\n\r\n";
}

// The value of the Cookie header in a request's head; empty when it has none.
QByteArray cookiesOf(const QByteArray &head)
{
    for (const QByteArray &line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare("cookie", Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return QByteArray();
}

} // namespace

LibraryServer::LibraryServer(const QString &home, quint16 port)
{
    const QString certificate = keys_.filePath(QStringLiteral("certificate.pem"));
    const QString key = keys_.filePath(QStringLiteral("key.pem"));
    QDir nss(QDir(home).filePath(QStringLiteral(".pki/nssdb")));
    nss.removeRecursively();
    const QString database = QStringLiteral("sql:") + nss.path();
    if (!runTool(QStringLiteral("openssl"),
                 {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2",
                  "-subj", "/CN=" + kHost, "-addext", "subjectAltName=DNS:" + kHost, "-keyout", key, "-out",
                  certificate},
                 &problem_)
        || !nss.mkpath(QStringLiteral("."))
        || !runTool(QStringLiteral("certutil"), {"-d", database, "-N", "--empty-password"}, &problem_)
        || !runTool(QStringLiteral("certutil"),
                    {"-d", database, "-A", "-t", "CP,,", "-n", "stand-in map service", "-i", certificate}, &problem_))
        return;
    QFile certificateFile(certificate);
    QFile keyFile(key);
    if (!certificateFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        problem_ = QStringLiteral("the certificate made is not there");
        return;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(certificateFile.readAll()));
    configuration.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    setSslConfiguration(configuration);
    connect(this, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *socket = nextPendingConnection())
            serve(static_cast<QSslSocket *>(socket));
    });
    if (!listen(QHostAddress::LocalHost, port))
        problem_ = QStringLiteral("cannot listen on port %1: %2").arg(port).arg(errorString());
}

quint16 LibraryServer::freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        qFatal("no port is free on loopback");
    return probe.serverPort();
}

QByteArray LibraryServer::resolverSwitch(quint16 port)
{
    return "--host-resolver-rules=MAP " + kHost + " 127.0.0.1:" + QByteArray::number(port);
}

void LibraryServer::setPace(qint64 bytes, qint64 bytesPerSecond)
{
    padTo_ = bytes;
    bytesPerSecond_ = bytesPerSecond;
}

// Requests come one after another on a connection, each a head alone.
void LibraryServer::serve(QSslSocket *socket)
{
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    auto received = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
        *received += socket->readAll();
        qsizetype end;
        while ((end = received->indexOf("\r\n\r\n")) >= 0) {
            const QByteArray head = received->left(end);
            received->remove(0, end + 4);
            answer(socket, head.left(head.indexOf("\r\n")).split(' ').value(1), cookiesOf(head));
        }
    });
}

void LibraryServer::answer(QSslSocket *socket, const QByteArray &target, const QByteArray &cookies)
{
    const QByteArray path = target.split('?').constFirst();
    if (path == kShownPath) {
        socket->write(response("204 No Content", "Cache-Control: no-store\r\n", 0));
        ++mapsShown_;
        emit mapShown();
        return;
    }
    if (path != kLibraryPath) {
        socket->write(response("404 Not Found", "Cache-Control: no-store\r\n", 0));
        return;
    }
    libraryRequestCookies_ = cookies;
    ++libraryRequests_;
    emit libraryRequested();
    const QByteArray body = library();
    socket->write(response("200 OK",
                           "Content-Type: text/javascript; charset=UTF-8\r\nCache-Control: public, max-age="
                               + QByteArray::number(lifetimeSeconds_) + "\r\n"
                               + (cookie_.isEmpty() ? QByteArray() : "Set-Cookie: " + cookie_ + "\r\n"),
                           body.size()));
    if (bytesPerSecond_ <= 0) {
        socket->write(body);
        return;
    }
    auto rest = std::make_shared<QByteArray>(body);
    const qint64 chunk = qMax<qint64>(1, bytesPerSecond_ * kTickMs / 1000);
    auto *tick = new QTimer(socket);
    connect(tick, &QTimer::timeout, socket, [socket, tick, rest, chunk] {
        socket->write(rest->left(chunk));
        rest->remove(0, chunk);
        if (rest->isEmpty())
            tick->deleteLater();
    });
    tick->start(kTickMs);
}

QByteArray LibraryServer::library() const
{
    QByteArray text;
    switch (library_) {
    case Library::Stub:
        text = stubScript() + kReportShown;
        break;
    case Library::MapThrows:
        text = stubScript() + "google.maps.Map = function () { throw new Error('a map library gone wrong'); };\n"
            + kReportShown;
        break;
    case Library::Unparsable:
        text = "window.google = {maps: {(((";
        break;
    }
    const qint64 padding = padTo_ - text.size() - 5;
    if (padding > 0)
        text += "\n/*" + QByteArray(padding, 'x') + "*/";
    return text;
}
