// What leaves the map page for the user's browser: web addresses the user
// clicked, a few at a time, and nothing else.
#include "engine_sync.h"
#include "fresh_page.h"
#include "stub_library.h"
#include "test_main.h"
#include "url_catcher.h"
#include "bridge/engine_page.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QWebEngineProfile>

#include <memory>

class TestLinks final : public QObject
{
    Q_OBJECT

private:
    QWebEngineProfile profile;
    StubMapLibrary library{&profile};

private slots:
    void onlyWebLinksTheUserClickedLeaveThePage_data()
    {
        QTest::addColumn<QString>("script"); // run by the page first; sets scriptDone when done
        QTest::addColumn<bool>("userClicks"); // the user then clicks the page, on no link
        QTest::addColumn<QStringList>("links"); // then clicked by the user, one after another
        QTest::addColumn<QString>("target");    // of the links, and of the check link after them
        QTest::addColumn<bool>("opened");       // whether the one link is opened; if not, the check link is

        const QString done = "; window.scriptDone = true";
        const QString custom = QString::fromLatin1(UrlCatcher::kCustomScheme) + ":open";
        const QStringList schemes{"mailto:someone@example.org", "ftp://example.org/file", "smb://server/share",
                                  "ssh://example.org", "javascript:void(0)", "data:text/html,<p>a page</p>",
                                  "file:///etc/passwd", custom};
        const QStringList hosts{"http://127.0.0.1:8080/", "http://localhost:8080/", "http://localhost./",
                                "https://project1.localhost/other", "http://[::1]:8080/", "http://0.0.0.0:8080/"};
        for (const QString target : {"", "_blank"}) {
            const QString where = target.isEmpty() ? " in the page" : " in a new window";
            QTest::newRow(qPrintable("https" + where))
                << "" << false << QStringList{"https://example.org/clicked"} << target << true;
            QTest::newRow(qPrintable("http" + where))
                << "" << false << QStringList{"http://example.org/plain"} << target << true;
            // One page for all: the first one let out would hold back the check link.
            QTest::newRow(qPrintable("other schemes and this machine's addresses" + where))
                << "" << false << schemes + hosts << target << false;
        }
        QTest::newRow("window.open ten times")
            << "for (let i = 0; i < 10; ++i) window.open('https://example.org/' + i)" + done << false
            << QStringList() << "_blank" << false;
        QTest::newRow("location set on a timer")
            << "window.moves = 0; window.mover = setInterval(function () {"
               " location.href = 'https://example.org/moved';"
               " if (++moves === 5) { clearInterval(mover)" + done + "; } }, 5)"
            << false << QStringList() << "" << false;
        // Posted just after a click of the user's, when only its kind tells it from a link.
        QTest::newRow("a form posted on the user's click")
            << "document.addEventListener('click', function () {"
               " var f = document.createElement('form'); f.method = 'post'; f.action = 'https://example.org/post';"
               " document.body.appendChild(f); f.submit()" + done + "; }, {once: true})"
            << true << QStringList() << "" << false;
        QTest::newRow("a script's click on a link")
            << "var a = document.createElement('a'); a.href = 'https://example.org/scripted';"
               " document.body.appendChild(a); a.click()" + done
            << false << QStringList() << "" << false;
    }

    // Each row on a page of its own, so one row's link does not hold back the
    // next one's. When the links must stay, a link the user clicks after them is
    // the one opened: they were passed over, not late.
    void onlyWebLinksTheUserClickedLeaveThePage()
    {
        QFETCH(QString, script);
        QFETCH(bool, userClicks);
        QFETCH(QStringList, links);
        QFETCH(QString, target);
        QFETCH(bool, opened);
        FreshPage fresh(&profile);
        QVERIFY(fresh.load());
        QWebEnginePage *page = fresh.view.page();
        UrlCatcher catcher;
        EndedNavigations ended(page);
        QSignalSpy replaced(page, &QWebEnginePage::urlChanged);
        if (!script.isEmpty()) {
            const RunOutcome outcome = runSync(fresh.web, script);
            QVERIFY2(outcome.ok, qPrintable(outcome.error));
            if (userClicks)
                QVERIFY(clickPage(&fresh.view));
            TRY_VERIFY(evaluateSync(page, "window.scriptDone === true").toBool());
        }
        for (const QString &link : links)
            QVERIFY2(clickLink(&fresh.view, link, target), qPrintable(link));
        const QUrl last(opened ? links.constFirst() : "https://example.org/after");
        if (!opened)
            QVERIFY(clickLink(&fresh.view, last.toString(), target));
        TRY_COMPARE(catcher.opened, QList<QUrl>{last});
        // The address reaches the browser before the navigation is refused; only
        // once that navigation has ended does the page show that it stayed.
        if (target.isEmpty())
            TRY_VERIFY(ended.urls.contains(last));
        QVERIFY(evaluateSync(page, "map !== null && document.getElementById('map_canvas') !== null").toBool());
        QCOMPARE(replaced.count(), 0);
    }

    void aLinkFollowedFromTheKeyboardLeavesThePage_data()
    {
        QTest::addColumn<QString>("element"); // what the user moves to with Tab
        QTest::addColumn<int>("key");         // and then presses
        QTest::newRow("a link and Enter") << "a" << int(Qt::Key_Return);
        QTest::newRow("a link and the keypad's Enter") << "a" << int(Qt::Key_Enter);
        QTest::newRow("a button that sets the address, and Space") << "button" << int(Qt::Key_Space);
    }

    // As a keyboard user does: Tab to it, then the key.
    void aLinkFollowedFromTheKeyboardLeavesThePage()
    {
        QFETCH(QString, element);
        QFETCH(int, key);
        FreshPage fresh(&profile);
        QVERIFY(fresh.load());
        QWebEnginePage *page = fresh.view.page();
        UrlCatcher catcher;
        const QUrl link("https://example.org/from-the-keyboard");
        // The page counts the keys it is given, which reach it on a way of their
        // own, apart from scripts.
        QVERIFY(runSync(fresh.web, QString("var e = document.createElement('%1'); e.id = 'keyed'; e.textContent = 'go';"
                                           "if (e.localName === 'a') e.href = '%2';"
                                           "else e.onclick = function () { location.href = '%2'; };"
                                           "document.body.insertBefore(e, document.body.firstChild);"
                                           "window.keys = 0;"
                                           "addEventListener('keydown', function () { ++window.keys; }, true)")
                                       .arg(element, link.toString()))
                    .ok);
        // The engine takes keys for sure only once the user has clicked in the
        // page; on the page's clock that click is then left to go stale (a
        // second), so that only the key can count as the user's.
        const auto now = std::make_shared<qint64>(0);
        qobject_cast<EnginePage *>(page)->setClock([now] { return *now; });
        QVERIFY(clickPage(&fresh.view));
        *now += 1001;
        QWidget *keys = fresh.view.focusProxy();
        int pressed = 0;
        const auto press = [&](Qt::Key which) {
            QTest::keyClick(keys, which, which == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            ++pressed;
            return waitUntil([&] { return evaluateSync(page, "window.keys").toInt() == pressed; });
        };
        const auto focused = [&] { return evaluateSync(page, "document.activeElement.id === 'keyed'").toBool(); };
        while (pressed < 5 && !focused())
            QVERIFY(press(Qt::Key_Tab));
        QVERIFY(focused());
        QVERIFY(press(Qt::Key(key)));
        TRY_COMPARE(catcher.opened, QList<QUrl>{link});
    }

    void aClickCountsForTheUserForASecond_data()
    {
        QTest::addColumn<int>("after"); // ms on the page's clock from the click to the page's move
        QTest::addColumn<bool>("opened");
        QTest::newRow("at once") << 0 << true;
        QTest::newRow("a second later") << 1000 << true;
        QTest::newRow("just over a second later") << 1001 << false;
    }

    // A script that sets the page's address just after a click of the user's
    // can only be told from a link by the time since the click.
    void aClickCountsForTheUserForASecond()
    {
        QFETCH(int, after);
        QFETCH(bool, opened);
        FreshPage fresh(&profile);
        QVERIFY(fresh.load());
        QWebEnginePage *page = fresh.view.page();
        const auto now = std::make_shared<qint64>(0);
        qobject_cast<EnginePage *>(page)->setClock([now] { return *now; });
        UrlCatcher catcher;
        EndedNavigations ended(page);
        QVERIFY(clickPage(&fresh.view));
        *now += after;
        const QUrl moved("https://example.org/moved");
        QVERIFY(runSync(fresh.web, "location.href = '" + moved.toString() + "'").ok);
        // Handed to the browser, or not, before the navigation ends.
        TRY_VERIFY(ended.urls.contains(moved));
        QCOMPARE(catcher.opened, opened ? QList<QUrl>{moved} : QList<QUrl>());
    }

    void twoQuickClicksOpenOneLink()
    {
        FreshPage fresh(&profile);
        QVERIFY(fresh.load());
        UrlCatcher catcher;
        QVERIFY(clickLink(&fresh.view, "https://example.org/first", "_blank"));
        QVERIFY(clickLink(&fresh.view, "https://example.org/second", "_blank"));
        // Both clicks reached the page; the second came within the second.
        TRY_COMPARE(catcher.opened, QList<QUrl>{QUrl("https://example.org/first")});
        evaluateSync(fresh.view.page(), "0");
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl("https://example.org/first")});
    }

    void framesInsideThePageLoadInPlace_data()
    {
        QTest::addColumn<QUrl>("frame");
        QTest::newRow("the map service's address") << QUrl("https://maps.googleapis.com/maps/frame.html");
        QTest::newRow("the stand-in library's scheme") << QUrl("stubmaps:frame.html");
    }

    void framesInsideThePageLoadInPlace()
    {
        QFETCH(QUrl, frame);
        FreshPage fresh(&profile);
        QVERIFY(fresh.load());
        UrlCatcher catcher;
        QSignalSpy replaced(fresh.view.page(), &QWebEnginePage::urlChanged);
        const QString src = QString::fromUtf8(QJsonDocument(QJsonArray{frame.toString()}).toJson(QJsonDocument::Compact));
        QVERIFY(runSync(fresh.web, QString("var f = document.createElement('iframe'); f.src = %1[0];"
                                     "document.getElementById('map_canvas').appendChild(f)")
                                 .arg(src))
                    .ok);
        // A frame the page let load asks for its document.
        TRY_VERIFY(library.otherRequests().contains(frame));
        QVERIFY(catcher.opened.isEmpty());
        QVERIFY(evaluateSync(fresh.view.page(), "map !== null").toBool());
        QCOMPARE(replaced.count(), 0);
    }
};

STUB_TEST_MAIN(TestLinks)
#include "tst_links.moc"
