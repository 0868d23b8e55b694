#pragma once

#include <QSslServer>
#include <QTemporaryDir>

#include <atomic>

class QSslSocket;

// The stand-in map library as the map service serves it: over HTTPS, with a
// cache lifetime, from a server on loopback, padded and slowed down, or with a
// cookie, if asked.
// Chromium caches nothing from a custom scheme or past a certificate error, so
// this is what a test of the engine's cache stands on. The engine finds the
// server at the service's address through resolverSwitch(), and trusts it
// through the NSS database of the home folder given, the one it reads
// ($HOME/.pki/nssdb). Certificate and key are made as the server starts, with
// openssl and certutil, and live in a temporary folder of its own.
//
// A page that ran the library reports its first map back to the server, so
// that the map of a program in another process is seen too.
class LibraryServer final : public QSslServer
{
    Q_OBJECT

public:
    enum class Library {
        Stub,       // the stand-in library
        MapThrows,  // one gone wrong: it loads, and its Map throws
        Unparsable, // a script that does not parse
    };

    // Listens on port, or on any free one. home's NSS database is made anew.
    explicit LibraryServer(const QString &home, quint16 port = 0);

    // A port on loopback that is free now, to name in the engine's switches
    // before the application object exists, and to listen on once it does.
    static quint16 freePort();
    // The engine's switch that sends requests for the map service's host to
    // the server on port.
    static QByteArray resolverSwitch(quint16 port);

    // Listening, with a certificate the engine trusts; else why not.
    bool ready() const { return problem_.isEmpty(); }
    const QString &problem() const { return problem_; }

    void setLibrary(Library library) { library_ = library; }
    // Pads the library to about bytes with a comment, and sends it at
    // bytesPerSecond; 0 sends it at once.
    void setPace(qint64 bytes, qint64 bytesPerSecond);
    // How long caches may keep the library.
    void setCacheLifetime(int seconds) { lifetimeSeconds_ = seconds; }
    // A cookie the library's responses set, as a Set-Cookie header's value;
    // empty: none.
    void setCookie(const QByteArray &cookie) { cookie_ = cookie; }

    int libraryRequests() const { return libraryRequests_; }
    // The cookies the last request for the library came with, as its Cookie
    // header has them.
    QByteArray libraryRequestCookies() const { return libraryRequestCookies_; }
    int mapsShown() const { return mapsShown_; }

signals:
    void libraryRequested();
    void mapShown();

private:
    void serve(QSslSocket *socket);
    void answer(QSslSocket *socket, const QByteArray &target, const QByteArray &cookies);
    QByteArray library() const;

    QTemporaryDir keys_;
    QString problem_;
    Library library_ = Library::Stub;
    qint64 padTo_ = 0;
    qint64 bytesPerSecond_ = 0;
    int lifetimeSeconds_ = 3600;
    QByteArray cookie_;
    QByteArray libraryRequestCookies_;
    std::atomic<int> libraryRequests_{0};
    std::atomic<int> mapsShown_{0};
};
