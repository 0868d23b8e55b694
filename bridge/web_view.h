#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// What the program needs of a web view: a document to stream the map page into,
// and a way to run one script statement in that page or read a value from it.
class WebView
{
public:
    // ok is false when the statement threw or the page could not run it;
    // text then holds the page's error, at most kMaxErrorLength characters of
    // what the page gave, then "…" if it gave more; it is empty when no page
    // answered (there is none, or its renderer died). When ok, text is empty
    // for run and the expression's value for evaluate.
    using Outcome = std::function<void(bool ok, const QString &text)>;
    static constexpr int kMaxErrorLength = 400;

    virtual ~WebView() = default;

    // Makes sure the view holds a document; one that is already there is kept.
    virtual void ensureDocument() = 0;
    // Drops whatever the document is still loading, so only what comes next shows.
    virtual void resetDocument() = 0;
    // Replaces the document with an HTML page given as bytes in memory.
    virtual void load(const QByteArray &html) = 0;
    // Loads the page last given to load again, with everything it fetches
    // fetched anew, past every cache. False, and nothing done, while the view
    // holds no such page.
    virtual bool reloadAfresh() = 0;
    // Runs one statement in the page's own script context. done is called once,
    // later, on this thread, and never after the view is gone.
    virtual void run(const QString &statement, Outcome done) = 0;
    // Evaluates one expression in the same way, and gives its value as JSON
    // text: whatever the page made of it, for the caller to check; empty when
    // it has none in JSON (undefined, a function).
    virtual void evaluate(const QString &expression, Outcome done) = 0;
};
