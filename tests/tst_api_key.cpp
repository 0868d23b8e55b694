// The user's own map key: taken from MAPS_API_KEY, added on the network layer
// to the map library's request only.
#include "bridge/api_key.h"
#include "test_main.h"
#include "window_fixture.h"

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QUrlQuery>
#include <QWebEngineView>

namespace {

const QString kValidKey = "AIzaSy_Test-Key0123456789";

} // namespace

class TestApiKey final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { qunsetenv("MAPS_API_KEY"); }

    void theKeyGoesOnTheLibraryRequestOnly_data()
    {
        QTest::addColumn<bool>("set");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("used");
        QTest::addColumn<QString>("why"); // part of the warning; empty: no warning

        QTest::newRow("absent") << false << "" << false << "";
        QTest::newRow("empty") << true << "" << false << "";
        QTest::newRow("valid") << true << kValidKey << true << "";
        QTest::newRow("100 characters") << true << QString(100, 'k') << true << "";
        QTest::newRow("with a space") << true << "AIza Sy" << false << "solo puede tener";
        QTest::newRow("with &") << true << "AIza&callback=evil" << false << "solo puede tener";
        QTest::newRow("quoted") << true << "\"AIzaSy\"" << false << "solo puede tener";
        QTest::newRow("too long") << true << QString(101, 'k') << false << "más de 100";
    }

    void theKeyGoesOnTheLibraryRequestOnly()
    {
        QFETCH(bool, set);
        QFETCH(QString, value);
        QFETCH(bool, used);
        QFETCH(QString, why);
        if (set)
            qputenv("MAPS_API_KEY", value.toUtf8());

        QString warning;
        const std::optional<QString> key = takeApiKeyFromEnvironment(&warning);
        QCOMPARE(key.has_value(), used);
        // Taken, good or not: nothing started from here on inherits it.
        QVERIFY(!qEnvironmentVariableIsSet("MAPS_API_KEY"));
        if (why.isEmpty()) {
            QVERIFY(warning.isEmpty());
        } else {
            QVERIFY2(warning.contains("MAPS_API_KEY") && warning.contains(why), qPrintable(warning));
            QVERIFY(!warning.contains(value));
            QVERIFY(!warning.contains('\n'));
        }

        // The program's order: the key's interceptor goes on the profile when
        // the window asks for the profile, so each row has a profile of its
        // own. The fixture watches the page, behind the key's interceptor; it
        // only records the library's request (the engine does not follow a
        // second redirect there), so no map is built.
        WindowFixture window;
        StubMapLibrary &library = window.library;
        library.setMode(StubMapLibrary::Mode::Withhold);
        window.makeWindow(QString(), [&] {
            if (key)
                useApiKey(&window.profile, *key);
        });
        auto *view = window.child<QWebEngineView>("wbWeb");
        // The window gives the view its page later; the page asks for the
        // library only once its load is under way.
        QObject::connect(view, &QWebEngineView::loadStarted, &library, [&] { library.watch(view->page()); });
        QVERIFY(window.waitForMapPage());
        // Withheld, the library is asked for again at once past the cache, and
        // then only after a wait longer than the test.
        auto *health = window.form->findChild<MapHealth *>();
        health->setRetryIntervals(3600000, 3600000);
        TRY_COMPARE(health->state(), MapHealth::State::LibraryMissing);

        QCOMPARE(library.libraryRequests().size(), 2);
        for (const QUrl &request : library.libraryRequests()) {
            QCOMPARE(request.toString(QUrl::RemoveQuery), QString("https://maps.googleapis.com/maps/api/js"));
            const QUrlQuery query(request);
            QCOMPARE(query.queryItemValue("sensor"), QString("false"));
            QCOMPARE(query.hasQueryItem("key"), used);
            if (used) {
                QCOMPARE(query.queryItemValue("key"), value);
                QCOMPARE(query.queryItems().size(), 2);
            } else {
                QCOMPARE(request, QUrl("https://maps.googleapis.com/maps/api/js?sensor=false"));
            }
        }

        // Neighbours of the library's address are left alone.
        const QStringList others{"https://maps.googleapis.com/maps/api/other", "https://example.org/maps/api/js",
                                 "https://maps.googleapis.com:8443/maps/api/js"};
        for (const QString &address : others)
            window.eval(QString("new Image().src = '%1'").arg(address));
        TRY_VERIFY(library.otherRequests().size() >= 1 + others.size());
        for (const QString &address : others)
            QVERIFY2(library.otherRequests().contains(QUrl(address)), qPrintable(address));
        for (const QUrl &other : library.otherRequests())
            QVERIFY(!other.toString().contains("key="));

        // The page itself never holds the key, nor a page the user saves.
        QFile copy(window.folder.filePath("google.html"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QVERIFY(!copy.readAll().contains("key="));
        window.form->setSaveFileChooser([&](const QString &, const QString &, const QString &) {
            return window.folder.filePath("mapa.html");
        });
        QVERIFY(window.triggerAction("saveMapPageAction"));
        QFile saved(window.folder.filePath("mapa.html"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray savedPage = saved.readAll();
        QVERIFY(savedPage.contains("DoWeb("));
        QVERIFY(!savedPage.contains("key="));
        if (used)
            QVERIFY(!savedPage.contains(value.toUtf8()));
        QVERIFY(!window.child<QPlainTextEdit>("Memo1")->toPlainText().contains("key="));
        QVERIFY(!window.eval("document.documentElement.outerHTML").toString().contains("key="));
    }
};

STUB_TEST_MAIN(TestApiKey)
#include "tst_api_key.moc"
