// The main window as the program builds it: regions, start-up load, page copy.
#include "engine_sync.h"
#include "file_bytes.h"
#include "odd_nodes.h"
#include "page/map_page.h"
#include "page_lines.h"
#include "test_main.h"
#include "tiny_disk.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

QByteArray pageWithCrLf()
{
    const std::string_view page = mapPageText();
    return QByteArray(page.data(), qsizetype(page.size())).replace("\r", "\r\n");
}

// Counts a window's paints, and tells whether its map view held a page at the
// first one.
class Paints final : public QObject
{
public:
    Paints(QWidget *window, QWidget *view) : view_(view) { window->installEventFilter(this); }

    int count = 0;
    bool pageAtFirst = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // findChild, not page(): asking a view for its page makes one.
        if (event->type() == QEvent::Paint && count++ == 0)
            pageAtFirst = view_->findChild<QWebEnginePage *>() != nullptr;
        return false;
    }

private:
    QWidget *view_;
};

// Drags the splitter's handle by dy pixels, as the mouse would.
void dragHandle(QSplitter *splitter, int dy)
{
    QWidget *handle = splitter->handle(1);
    const QPoint start = handle->rect().center();
    const auto send = [handle](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, handle->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(0, dy), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start + QPoint(0, dy), Qt::NoButton);
}

} // namespace

class TestWindow final : public QObject, private WindowFixture
{
    Q_OBJECT

private:
    QString copyPath() const { return folder.filePath("google.html"); }

private slots:
    void init() { library.setMode(StubMapLibrary::Mode::Serve); }
    void cleanup() { form.reset(); }

    void windowHasItsPropertiesAndRegions()
    {
        showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));

        QCOMPARE(form->windowTitle(), QString("Dozove Zudi Reza"));
        QCOMPARE(form->size(), QSize(777, 608));
        // Centred to the pixel: an odd width cannot sit exactly on an even screen's middle.
        QVERIFY((form->geometry().center() - form->screen()->availableGeometry().center()).manhattanLength() <= 1);
        QCOMPARE(form->palette().color(QPalette::Window), QColor(187, 219, 255));
        QCOMPARE(form->font().family(), QString("Tahoma"));
        QCOMPARE(QFontInfo(form->font()).pixelSize(), 11);

        auto *properties = child("pProperty");
        auto *splitter = child<QSplitter>("Splitter1");
        auto *web = child<QWebEngineView>("wbWeb");
        auto *status = child<QStatusBar>("StatusBar1");
        QCOMPARE(form->statusBar(), status);
        QCOMPARE(properties->geometry(), QRect(0, 0, 777, 233));
        QCOMPARE(splitter->handleWidth(), 3);
        QCOMPARE(splitter->handle(1)->cursor().shape(), Qt::SplitVCursor);
        QCOMPARE(web->geometry(), QRect(0, 236, 777, 353));
        QCOMPARE(status->geometry(), QRect(0, 589, 777, 19));

        auto *memo = child<QPlainTextEdit>("Memo1");
        QCOMPARE(memo->parentWidget(), properties);
        QCOMPARE(memo->geometry(), QRect(191, 144, 49, 33));
        QVERIFY(!memo->isVisible());
        const std::string_view page = mapPageText();
        QCOMPARE(memo->toPlainText(), QString::fromLatin1(page.data(), qsizetype(page.size())).replace('\r', '\n'));
    }

    // A window that is never shown loads its page once the event loop runs.
    void startUpLoadsTheMapPageAndRestoresTheCursor()
    {
        makeWindow();
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QVERIFY(waitForMapPage());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QVERIFY(waitForMap());
        QCOMPARE(page()->profile(), &profile);
    }

    void theEngineStartsOnceTheWindowsFirstFrameIsOut()
    {
        std::unique_ptr<Paints> paints;
        int paintsWhenAsked = -1;
        makeWindow(QString(), [&] { paintsWhenAsked = paints ? paints->count : 0; });
        auto *view = child<QWebEngineView>("wbWeb");
        paints = std::make_unique<Paints>(form.get(), view);
        form->show();
        QCOMPARE(profileRequests, 0);
        QVERIFY(waitForMapPage());
        QCOMPARE(profileRequests, 1);
        QVERIFY2(paintsWhenAsked > 0, "the profile was made before the window's first paint");
        QVERIFY2(!paints->pageAtFirst, "the view had a page before the window's first paint");
        QCOMPARE(view->page()->profile(), &profile);
        QVERIFY(waitForMap());
        // From then on the page hears whether it is seen.
        QVERIFY(view->page()->isVisible());
        form->hide();
        QVERIFY(!view->page()->isVisible());
        form->show();
        QVERIFY(view->page()->isVisible());

        // Reloads stay on that profile.
        MapPageLoad reload(view);
        QVERIFY(triggerAction("reloadMapAction"));
        QVERIFY(reload.wait());
        QCOMPARE(profileRequests, 1);
        // Gone before the locals it tells when it asks for the profile.
        form.reset();
    }

    void aDragOverTheMapBeforeTheEngineIsUpIsRefused()
    {
        makeWindow();
        auto *view = child<QWebEngineView>("wbWeb");
        form->show();
        QMimeData text;
        text.setText("41.118698");
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &enter);
        QVERIFY(!enter.isAccepted());
        QVERIFY(waitForMapPage());
        QVERIFY(waitForMap());
    }

    void draggingTheSplitterTradesHeightBetweenPanelAndMap()
    {
        showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        auto *splitter = child<QSplitter>("Splitter1");
        // The panel's pane, where the panel scrolls once it is shorter than the panel.
        QWidget *pane = splitter->widget(0);
        auto *properties = child("pProperty");
        auto *web = child<QWebEngineView>("wbWeb");
        auto *status = child<QStatusBar>("StatusBar1");
        const QRect statusBefore = status->geometry();

        // The handle follows the pointer to within the pixel it was grabbed by.
        for (const int dy : {50, -100}) {
            const int before = pane->height();
            dragHandle(splitter, dy);
            QVERIFY2(qAbs(pane->height() - (before + dy)) <= 1, qPrintable(QString::number(pane->height())));
            QCOMPARE(properties->height(), qMax(pane->height(), 233));
            QCOMPARE(pane->height() + web->height(), 233 + 353);
            QCOMPARE(web->geometry().bottom(), 588);
            QCOMPARE(status->geometry(), statusBefore);
        }
    }

    void enlargingGivesWidthToAllAndHeightToTheMap()
    {
        showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->resize(1000, 800);
        TRY_COMPARE(form->size(), QSize(1000, 800));

        QCOMPARE(child("pProperty")->geometry(), QRect(0, 0, 1000, 233));
        QCOMPARE(child<QSplitter>("Splitter1")->width(), 1000);
        QCOMPARE(child<QWebEngineView>("wbWeb")->geometry(), QRect(0, 236, 1000, 545));
        QCOMPARE(child<QStatusBar>("StatusBar1")->geometry(), QRect(0, 781, 1000, 19));
    }

    void pageCopyHasCrLfLinesAndIsOverwrittenAtEveryStart()
    {
        QFile stale(copyPath());
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write(QByteArray(100000, 'x'));
        stale.close();

        for (int start = 0; start < 2; ++start) {
            form.reset();
            makeWindow();
            QFile copy(copyPath());
            QVERIFY(copy.open(QIODevice::ReadOnly));
            const QByteArray bytes = copy.readAll();
            QCOMPARE(bytes, pageWithCrLf());
            QVERIFY(bytes.startsWith("<!DOCTYPE html>\r\n<html>\r\n"));
            QVERIFY(bytes.endsWith("\r\n</html>"));
            QCOMPARE(bytes.count('\r'), bytes.count('\n'));
        }
    }

    void aCopyThatCannotBeWrittenDoesNotStopThePage_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing folder") << "no such folder/google.html";
        // Root writes into read-only folders, so a folder in the file's place
        // stands in for a disk that refuses the write.
        QTest::newRow("a folder in its place") << "taken";
    }

    void aCopyThatCannotBeWrittenDoesNotStopThePage()
    {
        QFETCH(QString, path);
        QVERIFY(QDir(folder.path()).mkpath("taken"));
        const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        makeWindow(folder.filePath(path));
        QVERIFY(waitForMapPage());
        QVERIFY(waitForMap());
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QVERIFY(QFileInfo(folder.filePath("taken")).isDir());
    }

    // As users set it up: the copy's name a link to something else.
    void aLinkToWhatIsNoRegularFileIsNeverReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"named pipe", "socket", "folder", "block device", "null device"})
            QTest::newRow(kind) << kind;
    }

    void aLinkToWhatIsNoRegularFileIsNeverReplaced()
    {
#ifdef Q_OS_UNIX
        QFETCH(QString, kind);
        if (oddNodes::isDevice(kind) && ::geteuid() != 0)
            QSKIP("device nodes are made with mknod, which needs root");
        const LinkedNode place(kind, "google.html");
        QVERIFY(place.made());
        makeWindow(place.link());
        QVERIFY(place.untouched());
        QVERIFY(waitForMapPage());
        QVERIFY(waitForMap());
#else
        QSKIP("named pipes, sockets and device nodes as POSIX has them");
#endif
    }

    void aCopyThatDoesNotFitLeavesTheEarlierOne_data()
    {
        QTest::addColumn<int>("free");
        QTest::addColumn<bool>("replaced");
        const int size = int(pageWithCrLf().size());
        QTest::newRow("no room at all") << 0 << false;
        QTest::newRow("room for part of it") << size / 4096 * 4096 << false;
        QTest::newRow("room for all of it") << (size + 4095) / 4096 * 4096 << true;
    }

    void aCopyThatDoesNotFitLeavesTheEarlierOne()
    {
        QFETCH(int, free);
        QFETCH(bool, replaced);
        TinyDisk disk;
        if (!disk.mounted())
            QSKIP("needs a tmpfs of its own to fill, which only root may mount");
        const QString path = disk.filePath("google.html");
        const QByteArray earlier = "<!DOCTYPE html>\r\n<p>the copy of an earlier start</p>\r\n";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(earlier) == earlier.size());
        file.close();
        QVERIFY(disk.leaveFree(free));

        makeWindow(path);
        QCOMPARE(readFile(path), replaced ? pageWithCrLf() : earlier);
        // Nothing half-written is left beside it either.
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList({"filler", "google.html"}));
        QVERIFY(waitForMapPage());
        QVERIFY(waitForMap());
    }

    void thePageGetsNoDialogsAndTheWindowStaysClosable()
    {
        // Should a dialog open after all, it is counted and closed, so the test
        // fails instead of waiting on it.
        int dialogs = 0;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&dialogs] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                ++dialogs;
                modal->close();
            }
        });
        watch.start(50);
        PageLines caught;
        showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY(waitForMapPage());

        // Each gets at once the answer of a dialog dismissed.
        QCOMPARE(eval("JSON.stringify([alert('a'), confirm('b'), prompt('c', 'd')])").toString(),
                 QString("[null,false,null]"));
        QCOMPARE(caught.lines().size(), 3);
        for (const char *function : {"alert", "confirm", "prompt"})
            QVERIFY2(caught.lines().filter(QString("cuadro de diálogo (%1)").arg(function)).size() == 1,
                     qPrintable(caught.lines().join('\n')));

        eval("setTimeout(function () { for (;;) alert('again'); })");
        TRY_VERIFY(caught.lines().filter("se omitieron").size() > 0);
        QVERIFY(form->close());
        QVERIFY(!form->isVisible());
        QCOMPARE(dialogs, 0);
    }

    void withoutTheLibraryTheWindowStaysUp()
    {
        showWindow(StubMapLibrary::Mode::Withhold);
        QVERIFY(waitForMapPage());
        // Once the library has been asked for again past the cache, and not
        // again for the length of the test.
        auto *health = form->findChild<MapHealth *>();
        health->setRetryIntervals(3600000, 3600000);
        TRY_COMPARE(health->state(), MapHealth::State::LibraryMissing);
        QVERIFY(eval("map === null").toBool());
        QVERIFY(form->isVisible());
    }
};

STUB_TEST_MAIN(TestWindow)
#include "tst_window.moc"
