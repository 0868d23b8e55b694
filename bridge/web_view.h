#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// What the program needs of a web view: a document to stream the map page into,
// and a way to run one script statement in that page.
class WebView
{
public:
    // ok is false when the statement threw or the page could not run it;
    // error then holds the text to show the user, at most kMaxErrorLength
    // characters of what the page gave, then "…" if it gave more.
    using Outcome = std::function<void(bool ok, const QString &error)>;
    static constexpr int kMaxErrorLength = 400;

    virtual ~WebView() = default;

    // Makes sure the view holds a document; one that is already there is kept.
    virtual void ensureDocument() = 0;
    // Drops whatever the document is still loading, so only what comes next shows.
    virtual void resetDocument() = 0;
    // Replaces the document with an HTML page given as bytes in memory.
    virtual void load(const QByteArray &html) = 0;
    // Runs one statement in the page's own script context. done is called once,
    // later, on this thread, and never after the view is gone.
    virtual void run(const QString &statement, Outcome done) = 0;
};
