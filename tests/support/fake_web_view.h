#pragma once

#include "bridge/web_view.h"

#include <QList>
#include <QPair>
#include <QString>

#include <utility>

// A web view with no engine behind it: it keeps the statements it is given,
// for the test to answer when and as it likes.
class FakeWebView final : public WebView
{
public:
    void ensureDocument() override {}
    void resetDocument() override {}
    void load(const QByteArray &) override {}
    void run(const QString &statement, Outcome done) override { asked.append({statement, std::move(done)}); }
    void evaluate(const QString &expression, Outcome done) override { asked.append({expression, std::move(done)}); }
    bool reloadAfresh() override
    {
        freshReloads += holdsPage;
        return holdsPage;
    }

    // Answers the oldest statement not yet answered that which accepts; false
    // when there is none.
    template<typename Which>
    bool answerOldest(Which which, bool ok, const QString &text)
    {
        for (auto &[statement, outcome] : asked) {
            if (outcome && which(statement)) {
                std::exchange(outcome, nullptr)(ok, text);
                return true;
            }
        }
        return false;
    }

    // What the view was asked, oldest first; an answered one's outcome is empty.
    QList<QPair<QString, Outcome>> asked;
    // Whether it has a page to reload afresh, and how often it did.
    bool holdsPage = true;
    int freshReloads = 0;
};
