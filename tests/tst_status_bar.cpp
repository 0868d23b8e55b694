// The status bar of the real window: its panels, the hit test, the link.
#include "app/panel_bar.h"
#include "test_main.h"
#include "window_fixture.h"
#include "app/tform1.h"
#include "url_catcher.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>

namespace {

const QUrl kSite("https://maps.google.com");

void sendMouse(QWidget *widget, QEvent::Type type, Qt::MouseButton button, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

#ifdef Q_OS_LINUX
// The variables a process was started with, as /proc keeps them: what it
// inherited, whatever it changed later.
QByteArrayList startingEnvironment(const QString &process)
{
    QFile file(QStringLiteral("/proc/%1/environ").arg(process));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split('\0') : QByteArrayList();
}

bool names(const QByteArrayList &environment, const QByteArray &variable)
{
    return std::any_of(environment.begin(), environment.end(),
                       [&](const QByteArray &entry) { return entry.startsWith(variable + '='); });
}

// Stands in for the desktop's opener, started the way it is: a program of its
// own, which writes down the environment it was given.
class EnvironmentOpener final : public QObject
{
    Q_OBJECT

public:
    explicit EnvironmentOpener(const QString &written) : written_(written)
    {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    }
    ~EnvironmentOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

public slots:
    void open(const QUrl &)
    {
        QProcess::startDetached(QStringLiteral("/bin/sh"),
                                {QStringLiteral("-c"), QStringLiteral("env > \"$0.part\" && mv \"$0.part\" \"$0\""),
                                 written_});
    }

private:
    const QString written_;
};
#endif

bool isBlue(QRgb pixel)
{
    return qBlue(pixel) > 180 && qRed(pixel) < 100 && qGreen(pixel) < 100;
}

} // namespace

class TestStatusBar final : public QObject, private WindowFixture
{
    Q_OBJECT

private:
    PanelBar *bar = nullptr;

    void moveTo(QPoint at) { sendMouse(bar, QEvent::MouseMove, Qt::NoButton, at); }

private slots:
    void init()
    {
        QVERIFY(openWindow());
        bar = form->findChild<PanelBar *>("StatusBar1");
        QVERIFY(bar);
    }
    void cleanup() { form.reset(); }

    void threePanelsWithTheirTextsAndWidths()
    {
        QCOMPARE(bar->panelCount(), 3);
        QCOMPARE(bar->panelText(0), QString("Demo uso API de Google Maps"));
        QCOMPARE(bar->panelText(1), kSite.host());
        QCOMPARE(bar->panelText(2), QString("Dozove Zudi Reza - 2010"));
        QCOMPARE(bar->panelRect(0).left(), 0);
        QCOMPARE(bar->panelRect(0).width(), 170);
        QCOMPARE(bar->panelRect(1).left(), 170);
        QCOMPARE(bar->panelRect(1).width(), 100);
        // The last panel runs to the bar's end, whatever its width says.
        QCOMPARE(bar->panelRect(2).left(), 270);
        QCOMPARE(bar->panelRect(2).right(), bar->width() - 1);
        form->resize(1000, form->height());
        TRY_COMPARE(bar->panelRect(2).right(), 999);
    }

    void panelAtPoint_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("panel");
        QTest::newRow("inside panel 0") << QPoint(50, 10) << 0;
        QTest::newRow("left edge of panel 0") << QPoint(0, 10) << 0;
        QTest::newRow("last pixel of panel 0") << QPoint(169, 10) << 0;
        QTest::newRow("right edge of panel 0 is panel 1") << QPoint(170, 10) << 1;
        QTest::newRow("inside panel 1") << QPoint(220, 10) << 1;
        QTest::newRow("right edge of panel 1 is panel 2") << QPoint(270, 10) << 2;
        QTest::newRow("far end of panel 2") << QPoint(776, 10) << 2;
        QTest::newRow("top edge of a panel") << QPoint(220, 2) << 1;
        QTest::newRow("bottom edge of a panel") << QPoint(220, 18) << 1;
        QTest::newRow("above the panels") << QPoint(220, 1) << -1;
        QTest::newRow("below the bar") << QPoint(220, 19) << -1;
        QTest::newRow("left of the bar") << QPoint(-1, 10) << -1;
        QTest::newRow("right of the bar") << QPoint(777, 10) << -1;
    }

    void panelAtPoint()
    {
        QFETCH(QPoint, point);
        QFETCH(int, panel);
        QCOMPARE(bar->size(), QSize(777, 19));
        QCOMPARE(PanelAtPoint(*bar, point.x(), point.y()), panel);
    }

    void aBarWithoutPanelsHasNoPanelAnywhere()
    {
        PanelBar empty;
        empty.resize(300, 19);
        for (const QPoint at : {QPoint(0, 0), QPoint(5, 5), QPoint(299, 18)})
            QCOMPARE(PanelAtPoint(empty, at.x(), at.y()), -1);
    }

    void pointerIsTheHandOverTheLinkOnly()
    {
        const struct { QPoint at; Qt::CursorShape shape; } moves[] = {
            {{50, 10}, Qt::ArrowCursor},  {{220, 10}, Qt::PointingHandCursor}, {{400, 10}, Qt::ArrowCursor},
            {{220, 10}, Qt::PointingHandCursor}, {{220, 0}, Qt::ArrowCursor}, {{169, 10}, Qt::ArrowCursor},
        };
        for (const auto &move : moves) {
            moveTo(move.at);
            QCOMPARE(bar->cursor().shape(), move.shape);
        }
    }

    void releases_data()
    {
        QTest::addColumn<QPoint>("pressAt");
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("opened");
        QTest::newRow("left click on the link") << QPoint(220, 10) << QPoint(220, 10) << int(Qt::LeftButton) << 1;
        QTest::newRow("right click on the link") << QPoint(220, 10) << QPoint(220, 10) << int(Qt::RightButton) << 0;
        QTest::newRow("middle click on the link") << QPoint(220, 10) << QPoint(220, 10) << int(Qt::MiddleButton) << 0;
        QTest::newRow("pressed on panel 0, released on the link")
            << QPoint(50, 10) << QPoint(220, 10) << int(Qt::LeftButton) << 1;
        QTest::newRow("pressed on the link, released on panel 2")
            << QPoint(220, 10) << QPoint(400, 10) << int(Qt::LeftButton) << 0;
        QTest::newRow("left click on panel 0") << QPoint(50, 10) << QPoint(50, 10) << int(Qt::LeftButton) << 0;
    }

    void releases()
    {
        QFETCH(QPoint, pressAt);
        QFETCH(QPoint, releaseAt);
        QFETCH(int, button);
        QFETCH(int, opened);
        UrlCatcher catcher;
        sendMouse(bar, QEvent::MouseButtonPress, Qt::MouseButton(button), pressAt);
        sendMouse(bar, QEvent::MouseButtonRelease, Qt::MouseButton(button), releaseAt);
        QCOMPARE(catcher.opened, QList<QUrl>(opened, kSite));
    }

    // The test starts with MAPS_API_KEY set (ctest sets it) and, as root, runs the
    // engine without its sandbox; neither may reach what the program starts.
    // ctest runs it once more with the user's engine switches in the environment,
    // where Qt would read no switch of the program's.
    void programsTheProgramStartsInheritNeitherTheKeyNorTheSandboxSwitch()
    {
#ifdef Q_OS_LINUX
        const QByteArrayList given = startingEnvironment("self");
        if (!names(given, "MAPS_API_KEY"))
            QSKIP("start the test with MAPS_API_KEY set, as ctest does");
        QTemporaryDir folder;
        const QString written = folder.filePath("environment");
        EnvironmentOpener opener(written);
        sendMouse(bar, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(220, 10));
        sendMouse(bar, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(220, 10));
        TRY_VERIFY(QFile::exists(written));
        QFile file(written);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArrayList opened = file.readAll().split('\n');

        QVERIFY(waitForMapPage());
        const qint64 renderer = page()->renderProcessPid();
        QVERIFY(renderer > 0);
        const QByteArrayList rendering = startingEnvironment(QString::number(renderer));

        // The user's own engine switches, if inherited, only as the user gave them.
        const auto flagsIn = [](const QByteArrayList &environment) {
            for (const QByteArray &entry : environment) {
                if (entry.startsWith("QTWEBENGINE_CHROMIUM_FLAGS="))
                    return entry;
            }
            return QByteArray();
        };
        const QByteArray flags = flagsIn(given);
        for (const QByteArrayList &environment : {opened, rendering}) {
            QVERIFY(names(environment, "PATH"));
            QVERIFY(!names(environment, "MAPS_API_KEY"));
            QVERIFY(!names(environment, "QTWEBENGINE_DISABLE_SANDBOX"));
            const QByteArray inherited = flagsIn(environment);
            QVERIFY2(inherited.isEmpty() || inherited == flags, inherited.constData());
        }
        // As root the engine did start, with the switch among its arguments.
        QFile arguments(QStringLiteral("/proc/%1/cmdline").arg(renderer));
        QVERIFY(arguments.open(QIODevice::ReadOnly));
        const bool root = QFileInfo(QStringLiteral("/proc/self")).ownerId() == 0;
        QCOMPARE(arguments.readAll().split('\0').contains("--no-sandbox"), root);
#else
        QSKIP("reads what started processes inherited from /proc");
#endif
    }

    void theLinkIsSafeAndShowsItsOwnHost()
    {
        // What the program opens, not what this test expects it to.
        UrlCatcher catcher;
        sendMouse(bar, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(220, 10));
        sendMouse(bar, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(220, 10));
        QCOMPARE(catcher.opened.size(), 1);
        const QUrl link = catcher.opened.constFirst();
        QCOMPARE(link.scheme(), QString("https"));
        QCOMPARE(bar->panelText(1), link.host());
        QVERIFY(bar->fontMetrics().horizontalAdvance(bar->panelText(1)) <= 100);
    }

    void onlyTheLinkIsDrawnInBlue()
    {
        const QImage image = bar->grab().toImage();
        QHash<int, int> bluePixelsByPanel;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (isBlue(image.pixel(x, y)))
                    ++bluePixelsByPanel[PanelAtPoint(*bar, x, y)];
            }
        }
        QVERIFY2(bluePixelsByPanel.value(1) > 20, qPrintable(QString::number(bluePixelsByPanel.value(1))));
        QCOMPARE(bluePixelsByPanel.keys(), QList<int>{1});

        // The other panels do show text, in the bar's ordinary colour.
        int dark = 0;
        for (int x = 0; x < 170; ++x) {
            for (int y = 0; y < image.height(); ++y)
                dark += qGray(image.pixel(x, y)) < 100;
        }
        QVERIFY(dark > 20);
    }
};

STUB_TEST_MAIN(TestStatusBar)
#include "tst_status_bar.moc"
