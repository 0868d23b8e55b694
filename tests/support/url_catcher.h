#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

// Catches what the program or the web engine hands to the desktop to open,
// instead of a browser or another program, for every scheme a page may name.
class UrlCatcher final : public QObject
{
    Q_OBJECT

public:
    // A scheme of no program at all, that a desktop might still have a handler for.
    static constexpr char kCustomScheme[] = "x-project1-test";

    UrlCatcher()
    {
        for (const QString &scheme : schemes())
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlCatcher() override
    {
        for (const QString &scheme : schemes())
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }

private:
    static QStringList schemes()
    {
        return {"http", "https", "file", "mailto", "ftp", "smb", "ssh", "javascript", "data", "about",
                QString::fromLatin1(kCustomScheme)};
    }
};
