// The window on a real X server under a window manager, as a desktop shows it:
// the native window on screen first is the one that shows the map, to the end.
#include "child_of.h"
#include "engine_sync.h"
#include "test_main.h"
#include "app/first_frame.h"
#include "app/tform1.h"

#include <QGuiApplication>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// The top-level windows the window manager lists (_NET_CLIENT_LIST).
QSet<WId> managedWindows()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {"-root", "-notype", "_NET_CLIENT_LIST"});
    if (!xprop.waitForFinished())
        qFatal("xprop did not answer");
    // "_NET_CLIENT_LIST: window id # 0x200007, 0x400003"
    const QByteArray answer = xprop.readAllStandardOutput();
    QSet<WId> ids;
    const qsizetype hash = answer.indexOf('#');
    if (hash < 0)
        return ids;
    // An empty list reads "window id # " with no id after it.
    for (const QByteArray &id : answer.mid(hash + 1).split(',')) {
        if (const WId window = WId(id.trimmed().toULongLong(nullptr, 16)))
            ids.insert(window);
    }
    return ids;
}

} // namespace

class TestNativeWindow final : public QObject
{
    Q_OBJECT

private:
    QWebEngineProfile profile;
    StubMapLibrary library{&profile};
    QTemporaryDir folder;

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY2(!qEnvironmentVariableIsSet("QT_WIDGETS_RHI"), "the test must see the window as made by default");
    }

    // Qt makes a window's native window anew, with a new id, when it has to
    // take the map view's GPU frames and was made for plain drawing.
    void theWindowShownFirstShowsTheMap()
    {
        TForm1 form([this] { return &profile; }, folder.filePath(QStringLiteral("google.html")));
        auto *view = childOf<QWebEngineView>(form, "wbWeb");
        MapPageLoad startUp(view);
        WId first = 0;
        afterFirstFrame(&form, [&] { first = form.internalWinId(); });
        QSet<WId> listed; // every top level the window manager listed meanwhile
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] { listed += managedWindows(); });
        poll.start(20);
        form.show();
        TRY_VERIFY(first != 0);
        QVERIFY(startUp.wait());
        TRY_VERIFY(evaluateSync(view->page(), "map !== null").toBool());
        // The map's frame, from the engine, reaches the window.
        TRY_VERIFY(!view->grab().isNull());
        listed += managedWindows();
        poll.stop();

        QCOMPARE(form.internalWinId(), first);
        QCOMPARE(listed, QSet<WId>{first});
    }
};

STUB_TEST_MAIN(TestNativeWindow)
#include "tst_native_window.moc"
