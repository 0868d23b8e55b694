// Measures start-up, command round trips and memory of the real window against
// a bare web view holding the same page, with the stand-in map library served
// as in the tests, and the window's first frame against a bare widgets window
// of the same size. Prints one line per figure: medians and their ratio.
//
//   bench            runs everything and prints the table
//   bench --child program|bare|widgets|widgets-gpu   one start-up, reported on stdout (used by bench)
//   bench --child flood-program|flood-bare   the main process's memory under a console flood
//   bench --child slow-program|slow-bare --webEngineArgs --host-resolver-rules=...
//                    one start-up, the library over HTTPS from a slow server, cached on disk
#include "app/first_frame.h"
#include "app/page_copy.h"
#include "app/settings_panel.h"
#include "app/start_up.h"
#include "app/tform1.h"
#include "bridge/engine_start.h"
#include "bridge/engine_web_view.h"
#include "bridge/program_profile.h"
#include "library_server.h"
#include "page/map_command.h"
#include "page/map_page.h"
#include "stub_library.h"
#include "test_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QQuickWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kStartRuns = 12;
constexpr int kRoundTrips = 400;
constexpr int kRebuilds = 200;
constexpr int kWarmRebuilds = 20;
const QString kFirstMapTitle = QStringLiteral("maps-stub: first map");
// A library gone wrong: 2,000 console lines every 20 ms.
const QString kFlood = QStringLiteral(
    "setInterval(function () { for (var i = 0; i < 2000; ++i) console.log('flood line ' + i); }, 20)");
constexpr int kFloodSeconds = 30;
constexpr int kFloodRuns = 3;
// A slow link: the library padded to about 400 kB, at 200 kB/s, kept for an hour.
constexpr int kSlowRuns = 5;
constexpr qint64 kSlowLibraryBytes = 400 * 1000;
constexpr qint64 kSlowBytesPerSecond = 200 * 1000;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A figure from /proc/<pid>/status in MiB (VmRSS, VmHWM), or -1 off Linux.
double statusMiB(qint64 pid, const char *field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return -1;
}

// Waits until the stand-in library has built the first map of the page in
// view, woken by the title it sets rather than by polling, so the figures carry
// no polling delay. The title comes with the signal: asking the view for it
// before the window gives the view its page would make a page of its own.
bool waitForFirstMap(QWebEngineView *view)
{
    QEventLoop loop;
    QObject::connect(view, &QWebEngineView::titleChanged, &loop, [&loop](const QString &title) {
        if (title == kFirstMapTitle)
            loop.quit();
    });
    QTimer::singleShot(30000, &loop, [&loop] { loop.exit(1); });
    return loop.exec() == 0;
}

// Runs a statement and waits for its result. Statements run in order, so this
// also waits for everything sent to the page before it.
void roundTrip(QWebEnginePage *page, const QString &statement)
{
    QEventLoop loop;
    page->runJavaScript(statement, [&loop](const QVariant &) { loop.quit(); });
    QTimer::singleShot(30000, &loop, [&loop] { loop.exit(1); });
    if (loop.exec() != 0)
        qFatal("a statement never came back from the page");
}

// A page whose console handler does nothing: what a flood costs the engine itself.
class QuietPage final : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}
};

void reportVisible()
{
    std::printf("visible\n");
    std::fflush(stdout);
}

// One start-up in this process: reports when the window's first frame is on
// screen and when the start-up map exists, then the peak memory of this process
// and of the renderer. The bare widgets window reports its first frame only.
int child(const QString &kind, int argc, char *argv[])
{
    EngineStart engine(argc, argv);
    StubMapLibrary::registerScheme();
    QApplication application(engine.argc(), engine.argv());
    if (kind == QLatin1String("widgets") || kind == QLatin1String("widgets-gpu")) {
        QWidget window;
        window.resize(777, 608);
        // As the program's window is made for the map's GPU frames from the
        // start, so is this one: what such a window costs, with nothing of ours.
        if (kind == QLatin1String("widgets-gpu"))
            (new QQuickWidget(&window))->hide();
        afterFirstFrame(&window, [] {
            reportVisible();
            QCoreApplication::quit();
        });
        window.show();
        return application.exec();
    }
    // The program's profile as its main makes it, on disk; the bare view's off
    // the record. Over the slow link the library comes from the server and
    // the bare view keeps it on disk too; else the stand-in serves it.
    const bool slow = kind.startsWith(QLatin1String("slow-"));
    std::unique_ptr<ProgramProfile> programProfile;
    std::unique_ptr<QWebEngineProfile> bareProfile;
    const auto makeProfile = [&] {
        QWebEngineProfile *made = nullptr;
        if (kind.endsWith(QLatin1String("program"))) {
            programProfile = std::make_unique<ProgramProfile>();
            made = programProfile->profile();
        } else {
            bareProfile = slow ? std::make_unique<QWebEngineProfile>(QStringLiteral("bare"))
                               : std::make_unique<QWebEngineProfile>();
            made = bareProfile.get();
        }
        if (!slow)
            new StubMapLibrary(made);
        return made;
    };
    std::unique_ptr<QWidget> window;
    QWebEngineView *view = nullptr;
    std::future<QList<QImage>> icon;
    WId shown = 0; // the program's native window at its first frame
    const bool flood = kind.startsWith(QLatin1String("flood-"));
    if (kind.endsWith(QLatin1String("program"))) {
        // As the program's main does: the window asks for the profile.
        icon = prepareProgram(&application);
        auto form = std::make_unique<TForm1>(makeProfile, defaultPageCopyPath());
        // Reported before the window's own call after its first frame, which
        // starts the engine: the later watcher of an event hears of it first.
        afterFirstFrame(form.get(), [&shown, form = form.get()] {
            shown = form->internalWinId();
            reportVisible();
        });
        form->show();
        applyIconAfterFirstFrame(form.get(), icon);
        view = form->findChild<QWebEngineView *>(QStringLiteral("wbWeb"));
        window = std::move(form);
    } else {
        auto bare = std::make_unique<QWebEngineView>();
        QWebEngineProfile *profile = makeProfile();
        bare->setPage(flood ? new QuietPage(profile, bare.get()) : new QWebEnginePage(profile, bare.get()));
        bare->resize(777, 353);
        bare->show();
        bare->setContent(mapPageBytes(), QStringLiteral("text/html"));
        view = bare.get();
        window = std::move(bare);
    }
    if (!waitForFirstMap(view))
        return 1;
    // The time to the first frame counts only for the window that shows the map.
    if (shown != 0 && window->internalWinId() != shown)
        qFatal("the window shown first was replaced by another native window");
    std::printf("ready\n");
    std::fflush(stdout);
    if (flood) {
        view->page()->runJavaScript(kFlood);
        QTest::qWait(kFloodSeconds * 1000);
        std::printf("%.1f\n", statusMiB(QCoreApplication::applicationPid(), "VmRSS:"));
        std::fflush(stdout);
        return 0;
    }
    QTest::qWait(300); // let the page settle before reading peaks
    std::printf("%.1f %.1f\n", statusMiB(QCoreApplication::applicationPid(), "VmHWM:"),
                statusMiB(view->page()->renderProcessPid(), "VmHWM:"));
    std::fflush(stdout);
    return 0;
}

struct StartUp
{
    double visibleMs = 0;
    double ms = 0;
    double browserPeakMiB = 0;
    double rendererPeakMiB = 0;
};

// One child process; its times count from just before the process starts.
StartUp startOnce(const QString &kind, const QStringList &engineSwitches = {},
                  const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setProcessEnvironment(environment);
    QStringList arguments{QStringLiteral("--child"), kind};
    if (!engineSwitches.isEmpty())
        arguments << QStringLiteral("--webEngineArgs") << engineSwitches;
    QElapsedTimer clock;
    clock.start();
    process.start(QCoreApplication::applicationFilePath(), arguments);
    StartUp result;
    while (process.state() != QProcess::NotRunning || process.canReadLine()) {
        if (!process.canReadLine() && !process.waitForReadyRead(30000))
            break;
        if (!process.canReadLine())
            continue;
        const QByteArray line = process.readLine().trimmed();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        if (line == "visible") {
            result.visibleMs = ms;
        } else if (line == "ready") {
            result.ms = ms;
        } else {
            const QList<QByteArray> peaks = line.split(' ');
            result.browserPeakMiB = peaks.value(0).toDouble();
            result.rendererPeakMiB = peaks.value(1).toDouble();
        }
    }
    process.waitForFinished();
    if (!kind.endsWith(QLatin1String("bare")) && result.visibleMs == 0)
        qFatal("a %s start-up never showed its window", qPrintable(kind));
    if (!kind.startsWith(QLatin1String("widgets")) && result.ms == 0)
        qFatal("a %s start-up never showed its map", qPrintable(kind));
    return result;
}

void printRatio(const char *figure, double program, const char *reference, double bare, const char *unit,
                const char *target)
{
    std::printf("%-34s program %8.2f %s   %-18s %8.2f %s   ratio %5.2f   (%s)\n", figure, program, unit, reference,
                bare, unit, program / bare, target);
}

// Milliseconds that one call of step takes, as a median over runs.
double medianMs(int runs, const std::function<void()> &step)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        step();
        times << double(clock.nsecsElapsed()) / 1e6;
    }
    return median(times);
}

// First and second start-ups over a slow link, in milliseconds.
struct SlowStarts
{
    QList<double> programFirst, programSecond, bareFirst, bareSecond;
};

// The program and the bare view in turns, each first start on an empty cache
// of its own and the second on what the first left there. The server runs on
// a thread of its own, as the start-ups are timed in a loop that blocks this one.
SlowStarts slowStarts()
{
    const QTemporaryDir home;
    QThread serving;
    serving.start();
    QObject onServing;
    onServing.moveToThread(&serving);
    std::unique_ptr<LibraryServer> server;
    QMetaObject::invokeMethod(
        &onServing,
        [&] {
            server = std::make_unique<LibraryServer>(home.path());
            server->setPace(kSlowLibraryBytes, kSlowBytesPerSecond);
        },
        Qt::BlockingQueuedConnection);
    if (!server->ready())
        qFatal("the slow link's server did not start: %s", qPrintable(server->problem()));
    const QStringList toServer{QString::fromLatin1(LibraryServer::resolverSwitch(server->serverPort()))};
    SlowStarts starts;
    for (int i = 0; i < kSlowRuns; ++i) {
        for (const bool program : {true, false}) {
            const QTemporaryDir storage;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("HOME"), home.path());
            environment.insert(QStringLiteral("XDG_CACHE_HOME"), storage.filePath(QStringLiteral("cache")));
            environment.insert(QStringLiteral("XDG_DATA_HOME"), storage.filePath(QStringLiteral("data")));
            const QString kind = program ? QStringLiteral("slow-program") : QStringLiteral("slow-bare");
            (program ? starts.programFirst : starts.bareFirst) << startOnce(kind, toServer, environment).ms;
            (program ? starts.programSecond : starts.bareSecond) << startOnce(kind, toServer, environment).ms;
        }
    }
    QMetaObject::invokeMethod(&onServing, [&] { server.reset(); }, Qt::BlockingQueuedConnection);
    serving.quit();
    serving.wait();
    return starts;
}

int driver()
{
    // Nothing of the user's is read or written: every start-up keeps its
    // cache and data in the benchmark's own folders.
    const QTemporaryDir storage;
    keepCacheAndDataIn(storage);

    QList<double> programVisible, widgetsVisible, gpuWidgetsVisible, programStart, bareStart, programBrowser, bareBrowser,
        programRenderer, bareRenderer;
    // Taken in turns, so a busy spell of the machine falls on all three alike.
    for (int i = 0; i < kStartRuns; ++i) {
        for (const bool program : {true, false}) {
            const StartUp s = startOnce(program ? QStringLiteral("program") : QStringLiteral("bare"));
            if (program)
                programVisible << s.visibleMs;
            (program ? programStart : bareStart) << s.ms;
            (program ? programBrowser : bareBrowser) << s.browserPeakMiB;
            (program ? programRenderer : bareRenderer) << s.rendererPeakMiB;
        }
        widgetsVisible << startOnce(QStringLiteral("widgets")).visibleMs;
        gpuWidgetsVisible << startOnce(QStringLiteral("widgets-gpu")).visibleMs;
    }

    const SlowStarts slow = slowStarts();

    // The flood's child reports its memory where a start-up reports its peaks.
    QList<double> programFlood, bareFlood;
    for (int i = 0; i < kFloodRuns; ++i) {
        programFlood << startOnce(QStringLiteral("flood-program")).browserPeakMiB;
        bareFlood << startOnce(QStringLiteral("flood-bare")).browserPeakMiB;
    }

    // The command figures run in this process, against one window.
    QWebEngineProfile profile;
    StubMapLibrary library(&profile);
    QTemporaryDir folder;
    TForm1 form([&profile] { return &profile; }, folder.filePath(QStringLiteral("google.html")));
    form.show();
    auto *view = form.findChild<QWebEngineView *>(QStringLiteral("wbWeb"));
    if (!waitForFirstMap(view))
        qFatal("the window never showed its start-up map");
    QWebEnginePage *page = view->page();
    auto *generate = form.findChild<QPushButton *>(QStringLiteral("bMostrar"));
    // The click sends the guarded DoWeb; an empty statement after it comes back once DoWeb is done.
    const auto rebuild = [&] {
        generate->click();
        roundTrip(page, QString());
    };
    // A bare caller sending the same two statements: DoWeb as the program
    // composes it from the panel, guarded as the program sends it, then the empty one.
    const QString doWeb = guardedScript(
        composeDoWeb(form.findChild<SettingsPanel *>(QStringLiteral("pProperty"))->settings()).statement, false);
    const auto bareRebuild = [&] {
        page->runJavaScript(doWeb, [](const QVariant &) {});
        roundTrip(page, QString());
    };
    rebuild(); // the first rebuild pays for compiling the script both send
    // In turns, so a busy spell of the machine falls on both alike.
    QList<double> clicks, bare;
    for (int i = 0; i < kRoundTrips; ++i) {
        clicks << medianMs(1, rebuild);
        bare << medianMs(1, bareRebuild);
    }

    QList<double> rebuilds;
    double warmRss = 0;
    for (int i = 0; i < kRebuilds; ++i) {
        rebuilds << medianMs(1, rebuild);
        if (i + 1 == kWarmRebuilds)
            warmRss = statusMiB(page->renderProcessPid(), "VmRSS:");
    }
    const double endRss = statusMiB(page->renderProcessPid(), "VmRSS:");

    std::printf("\nmedians on the %s platform; start-ups over %d runs each (%d over the slow link), from process "
                "start; round trips over %d\n",
                qPrintable(QGuiApplication::platformName()), kStartRuns, kSlowRuns, kRoundTrips);
    printRatio("window first visible", median(programVisible), "bare widgets, GPU", median(gpuWidgetsVisible), "ms",
               "target <= 1.35");
    printRatio("  the same, against plain widgets", median(programVisible), "bare widgets", median(widgetsVisible),
               "ms", "a window drawn on the CPU only");
    printRatio("start-up to first map", median(programStart), "bare view", median(bareStart), "ms",
               "target <= 1.10");
    printRatio("second start over a slow link", median(slow.programSecond), "bare view, disk cache",
               median(slow.bareSecond), "ms", "target <= 1.2");
    printRatio("  the same, first start", median(slow.programFirst), "bare view, disk cache", median(slow.bareFirst),
               "ms", "nothing cached yet: 400 kB at 200 kB/s");
    const double share = median(clicks) - median(bare);
    printRatio("Generar Mapa round trip", median(clicks), "bare caller", median(bare), "ms",
               qPrintable(QStringLiteral("the program's share %1 ms; targets: ratio <= 1.2, share <= 0.05 ms")
                              .arg(share, 0, 'f', 3)));
    std::printf("%-34s %8.2f ms per rebuild; renderer RSS %.1f MiB after %d, %.1f MiB after %d: %+.1f %%   "
                "(target <= +10 %%)\n",
                "200 rebuilds in a row", median(rebuilds), warmRss, kWarmRebuilds, endRss, kRebuilds,
                (endRss / warmRss - 1) * 100);
    printRatio("peak RSS, browser process", median(programBrowser), "bare view", median(bareBrowser), "MiB",
               "after start-up");
    printRatio("peak RSS, renderer", median(programRenderer), "bare view", median(bareRenderer), "MiB",
               "after start-up");
    printRatio("RSS, browser, console flood", median(programFlood), "quiet bare view", median(bareFlood), "MiB",
               "after 30 s of 100,000 lines a second; target <= 1.5");
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0)
        return child(QString::fromLatin1(argv[2]), argc, argv);
    EngineStart engine(argc, argv);
    StubMapLibrary::registerScheme();
    QApplication application(engine.argc(), engine.argv());
    return driver();
}
