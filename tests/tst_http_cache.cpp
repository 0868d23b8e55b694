// The web engine's HTTP cache as the program keeps it: on disk from one start
// to the next, capped, for one instance at a time, whatever lock an earlier
// one left, in memory where the disk will not take it, and passed over when
// the user reloads the map; and its cookies, which go with the program. The
// map library comes over HTTPS from a server on loopback, which Chromium
// caches as it caches the map service's. On an X server (the test's second
// run) the programs draw with the GL driver, as on a desktop.
#include "library_server.h"
#include "test_main.h"
#include "tiny_disk.h"
#include "app/map_messages.h"
#include "app/map_notice.h"
#include "app/program_identity.h"
#include "app/tform1.h"
#include "bridge/engine_start.h"
#include "bridge/map_health.h"
#include "bridge/program_profile.h"
#include "engine_sync.h"
#include "file_bytes.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <csignal>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kStartMs = 30000;

// The user's cache and data folders, and where the program keeps its own in
// them: each test's own, apart from the home folder, so that what lands where
// shows. They are where keepCacheAndDataIn(root) points.
struct Folders
{
    QTemporaryDir root;
    QString cache = root.filePath(QStringLiteral("cache"));
    QString data = root.filePath(QStringLiteral("data"));
    QString programCache() const { return cache + QStringLiteral("/Project1"); }
    QString programData() const { return data + QStringLiteral("/Project1"); }
    // The locks an instance that uses the folders holds, the data folder's first.
    QStringList locks() const
    {
        return {programData() + QStringLiteral("/lock"), programCache() + QStringLiteral("/lock")};
    }
};

// The window on a profile of the program's, in this process, made as the
// program makes them and gone in its order: the window with its page, then the
// profile, which lets the folders go.
struct ProgramWindow
{
    explicit ProgramWindow(const Folders &folders)
        : form([this] { return profile.profile(); }, folders.root.filePath(QStringLiteral("google.html")))
    {
    }
    ProgramProfile profile;
    TForm1 form;
};

// The pid the lock file names; 0 for none.
qint64 lockHolder(const QString &lock)
{
    return readFile(lock).split('\n').constFirst().toLongLong();
}

// Every file and folder under folder.
QStringList everythingUnder(const QString &folder)
{
    QStringList found;
    for (QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();)
        found << it.next();
    found.sort();
    return found;
}

// The built program, started as a user would, on the folders given, with the
// map service's host pointing at the server: on the test's X server if it has
// one, else on no display.
class Program final
{
public:
    // ownPidLocks, if given, are lock files written just before the program
    // starts that name the very process the program becomes, as a PID
    // namespace (a container, a sandboxed desktop program) gives every start
    // the same pid.
    Program(const QString &home, const QString &cache, const QString &data, quint16 port,
            const QStringList &ownPidLocks = QStringList())
    {
        const bool onX = QGuiApplication::platformName() == QLatin1String("xcb");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"WAYLAND_DISPLAY", "MAPS_API_KEY", "QTWEBENGINE_CHROMIUM_FLAGS"})
            environment.remove(QString::fromLatin1(name));
        if (!onX) {
            environment.remove(QStringLiteral("DISPLAY"));
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        }
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
        // Qt's warning when it has none would be a line of its own on the terminal.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        // Qt's warnings about the offscreen platform, which no desktop gives.
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("default.warning=false"));
        process.setProcessEnvironment(environment);
        QObject::connect(&process, &QProcess::readyReadStandardError, &process,
                         [this] { errors += process.readAllStandardError(); });
        const QStringList arguments{QStringLiteral("--webEngineArgs"),
                                    QString::fromLatin1(LibraryServer::resolverSwitch(port))};
        if (ownPidLocks.isEmpty()) {
            process.start(QStringLiteral(PROGRAM_PATH), arguments);
        } else {
            // The shell's pid is the program's once the shell execs it.
            const QString script =
                QStringLiteral(R"(for lock in %1; do printf '%s\n%s\n%s\n' $$ Project1 "$1" > "$lock"; done; )"
                               R"(shift; exec "$@")")
                    .arg(ownPidLocks.join(' '));
            process.start(QStringLiteral("sh"), QStringList{"-c", script, "sh", QSysInfo::machineHostName(),
                                                            QStringLiteral(PROGRAM_PATH)}
                                                    + arguments);
        }
    }
    ~Program()
    {
        process.kill();
        process.waitForFinished();
    }
    Q_DISABLE_COPY_MOVE(Program)

    qint64 pid() const { return process.processId(); }
    // Sends it signal and waits for its end; true if it ended as from a close
    // of its window.
    bool endsClosedBy(int signal)
    {
        ::kill(pid_t(pid()), signal);
        return process.waitForFinished(kStartMs) && process.exitStatus() == QProcess::NormalExit
               && process.exitCode() == 0;
    }

    QTemporaryDir runtime;
    QProcess process;
    QByteArray errors;
};

} // namespace

class TestHttpCache final : public QObject
{
    Q_OBJECT

public:
    TestHttpCache(const QString &home, quint16 port) : home_(home), port_(port), server_(home, port) {}

private:
    const QString home_;
    const quint16 port_;
    LibraryServer server_;

private slots:
    void initTestCase()
    {
        QVERIFY2(server_.ready(), qPrintable(server_.problem()));
        // By the program's name, the profile made here takes the program's folders.
        applyProgramIdentity();
    }

    void cleanup()
    {
        server_.setLibrary(LibraryServer::Library::Stub);
        server_.setCacheLifetime(3600);
        server_.setCookie(QByteArray());
    }

    // Two instances started together both show their map, each with the
    // library fetched, as is one started while they run; the first to come
    // keeps its cache on disk, the others in memory, and the next start finds
    // the library there.
    void oneInstanceAtATimeKeepsTheCacheOnDiskForTheNextStart()
    {
        const Folders folders;
        const int requests = server_.libraryRequests();
        const int shown = server_.mapsShown();
        {
            const Program first(home_, folders.cache, folders.data, port_);
            const Program second(home_, folders.cache, folders.data, port_);
            TRY_COMPARE_WITH_TIMEOUT(server_.mapsShown(), shown + 2, kStartMs);
            QCOMPARE(server_.libraryRequests(), requests + 2);
            QVERIFY(QFileInfo::exists(folders.programCache() + QStringLiteral("/lock")));
            const Program third(home_, folders.cache, folders.data, port_);
            TRY_COMPARE_WITH_TIMEOUT(server_.mapsShown(), shown + 3, kStartMs);
            QCOMPARE(server_.libraryRequests(), requests + 3);
            for (const Program *program : {&first, &second, &third})
                QVERIFY2(program->errors.isEmpty(), program->errors.constData());
        }
        const Program next(home_, folders.cache, folders.data, port_);
        TRY_COMPARE_WITH_TIMEOUT(server_.mapsShown(), shown + 4, kStartMs);
        QCOMPARE(server_.libraryRequests(), requests + 3);
        QVERIFY2(next.errors.isEmpty(), next.errors.constData());
        // The cache and the engine's other storage are where the README says.
        QVERIFY(QDir(folders.programCache()).exists(QStringLiteral("Cache")));
        QVERIFY(QDir(folders.programData()).exists());
        const QStringList elsewhere = QDir(home_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QCOMPARE(elsewhere, QStringList{".pki"});
    }

    void aLockNotProvenHeldIsTakenOver_data()
    {
        QTest::addColumn<QString>("lock");
        QTest::addColumn<bool>("taken"); // by the new start, else kept by the instance that holds it

        QTest::newRow("a live holder") << "live" << false;
        QTest::newRow("a dead holder (kill -9)") << "dead" << true;
        QTest::newRow("an empty file (a power cut)") << "empty" << true;
        QTest::newRow("a garbled file") << "garbled" << true;
        QTest::newRow("another host's (a shared home)") << "other host" << true;
        QTest::newRow("the starting process's own pid (a PID namespace)") << "own pid" << true;
        QTest::newRow("the folder removed while held (a cleaner)") << "removed" << false;
    }

    // Whatever locks an earlier start left, one instance keeps the cache on
    // disk: the one that still holds the folders, else the new start, which
    // leaves the library there for the next. None takes, removes or replaces
    // the lock of an instance that holds it.
    void aLockNotProvenHeldIsTakenOver()
    {
        QFETCH(QString, lock);
        QFETCH(bool, taken);

        const Folders folders;
        int shown = server_.mapsShown();
        std::optional<Program> holder;
        if (lock == QLatin1String("live") || lock == QLatin1String("dead") || lock == QLatin1String("removed")) {
            holder.emplace(home_, folders.cache, folders.data, port_);
            ++shown;
            TRY_COMPARE_WITH_TIMEOUT(server_.mapsShown(), shown, kStartMs);
            if (lock == QLatin1String("dead")) {
                holder->process.kill();
                QVERIFY(holder->process.waitForFinished());
            } else if (lock == QLatin1String("removed")) {
                QVERIFY(QDir(folders.programCache()).removeRecursively());
            }
        } else {
            QVERIFY(QDir().mkpath(folders.programCache()) && QDir().mkpath(folders.programData()));
            const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
            const QByteArray left = lock == QLatin1String("garbled")      ? QByteArrayLiteral("\xff\xfe\0\n\n7x\n")
                                    : lock == QLatin1String("other host") ? pid + "\nProject1\nanother-host\n"
                                                                          : QByteArray();
            for (const QString &file : folders.locks())
                QVERIFY(writeFile(file, left));
        }
        Program start(home_, folders.cache, folders.data, port_,
                      lock == QLatin1String("own pid") ? folders.locks() : QStringList());
        ++shown;
        TRY_COMPARE_WITH_TIMEOUT(server_.mapsShown(), shown, kStartMs);
        QVERIFY2(start.errors.isEmpty(), start.errors.constData());
        const int requests = server_.libraryRequests();
        const qint64 user = taken ? start.pid() : holder->pid();
        // The removed folder's lock is not made again: the data folder's
        // keeps other instances out.
        const QList<qint64> holders{user, lock == QLatin1String("removed") ? 0 : user};
        const auto named = [&folders] {
            QList<qint64> pids;
            for (const QString &file : folders.locks())
                pids << lockHolder(file);
            return pids;
        };
        QCOMPARE(named(), holders);
        QVERIFY(start.endsClosedBy(SIGTERM));
        QCOMPARE(named(), holders);
        if (taken) {
            const Program next(home_, folders.cache, folders.data, port_);
            ++shown;
            TRY_COMPARE_WITH_TIMEOUT(server_.mapsShown(), shown, kStartMs);
            QCOMPARE(server_.libraryRequests(), requests);
            QCOMPARE(named(), QList<qint64>(2, next.pid()));
        }
    }

    void aTerminationSignalEndsTheProgramAsAClose_data()
    {
        QTest::addColumn<int>("signal");

        QTest::newRow("SIGTERM (the session's end)") << int(SIGTERM);
        QTest::newRow("SIGHUP (the terminal gone)") << int(SIGHUP);
    }

    // As after a close of its window, the program ends with 0, its cache
    // written out and its lock let go: the next start takes both.
    void aTerminationSignalEndsTheProgramAsAClose()
    {
        QFETCH(int, signal);

        const Folders folders;
        const int requests = server_.libraryRequests();
        const int shown = server_.mapsShown();
        Program first(home_, folders.cache, folders.data, port_);
        TRY_COMPARE_WITH_TIMEOUT(server_.mapsShown(), shown + 1, kStartMs);
        QVERIFY(first.endsClosedBy(signal));
        const Program next(home_, folders.cache, folders.data, port_);
        TRY_COMPARE_WITH_TIMEOUT(server_.mapsShown(), shown + 2, kStartMs);
        QCOMPARE(server_.libraryRequests(), requests + 1);
        for (const QString &file : folders.locks())
            QCOMPARE(lockHolder(file), next.pid());
    }

    void aDiskHasRoomWhenItHoldsTheCacheInFull_data()
    {
        QTest::addColumn<qint64>("free");
        QTest::addColumn<bool>("room");

        QTest::newRow("as much free as the cache may take") << ProgramProfile::kCacheBytes << true;
        QTest::newRow("a page less") << ProgramProfile::kCacheBytes - 4096 << false;
    }

    void aDiskHasRoomWhenItHoldsTheCacheInFull()
    {
        QFETCH(qint64, free);
        QFETCH(bool, room);

        TinyDisk disk(ProgramProfile::kCacheBytes + 4 * 1024 * 1024);
        if (!disk.mounted())
            QSKIP("mounting a file system of its own needs root");
        QVERIFY(disk.leaveFree(free));
        // Not made yet: the disk is the one it will be made on.
        QCOMPARE(ProgramProfile::canKeepFilesIn(disk.filePath(QStringLiteral("cache/Project1"))), room);
    }

    void whereTheDiskTakesNothingTheCacheStaysInMemory_data()
    {
        QTest::addColumn<bool>("data"); // the folder the disk refuses: the data folder, else the cache folder
        QTest::addColumn<QString>("disk");
        QTest::newRow("the cache folder under a file") << false << "under a file";
        QTest::newRow("the cache folder on a read-only disk") << false << "read-only";
        QTest::newRow("the cache folder on a full disk") << false << "full";
        QTest::newRow("the cache folder on a disk with 100 kB left") << false << "nearly full";
        QTest::newRow("the data folder on a read-only disk") << true << "read-only";
    }

    // The map still comes, and one line says why it will come over the
    // network again at the next start. Off the record, nothing is written,
    // nor does the GL driver keep shaders on the refused disk: Mesa's cache
    // there ends the program on Debian 12 when it runs on X.
    void whereTheDiskTakesNothingTheCacheStaysInMemory()
    {
        QFETCH(bool, data);
        QFETCH(QString, disk);

        const Folders folders;
        TinyDisk tiny(2 * 1024 * 1024);
        QString refused;
        if (disk == QLatin1String("under a file")) {
            QFile file(folders.root.filePath(QStringLiteral("file")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            refused = file.fileName() + QStringLiteral("/folder");
        } else {
            if (!tiny.mounted())
                QSKIP("mounting a file system of its own needs root");
            refused = tiny.filePath(QStringLiteral("folder"));
            // The program's folder was made at an earlier start.
            QVERIFY(QDir().mkpath(refused + QStringLiteral("/Project1")));
            if (disk == QLatin1String("read-only"))
                QVERIFY(tiny.makeReadOnly());
            else
                QVERIFY(tiny.leaveFree(disk == QLatin1String("full") ? 0 : 100 * 1024));
        }
        const QStringList before = everythingUnder(refused);
        const QString cache = data ? folders.cache : refused;
        const QString other = (data ? folders.cache : folders.data) + QStringLiteral("/Project1");
        const int requests = server_.libraryRequests();
        const int shown = server_.mapsShown();
        const Program program(home_, cache, data ? refused : folders.data, port_);
        TRY_COMPARE_WITH_TIMEOUT(server_.mapsShown(), shown + 1, kStartMs);
        QCOMPARE(server_.libraryRequests(), requests + 1);
        QCOMPARE(QString::fromLocal8Bit(program.errors), cacheUnwritable(refused + QStringLiteral("/Project1")) + '\n');
        QVERIFY(QDir(other).isEmpty());
        QCOMPARE(everythingUnder(refused), before);
    }

    void theUsersReloadFetchesTheLibraryAnew_data()
    {
        QTest::addColumn<LibraryServer::Library>("wrong");
        QTest::addColumn<bool>("fromTheNotice"); // else F5

        QTest::newRow("F5 after a library whose map throws") << LibraryServer::Library::MapThrows << false;
        QTest::newRow("Reintentar after a library that does not parse") << LibraryServer::Library::Unparsable << true;
    }

    // A library gone wrong that the engine was allowed to keep for an hour is
    // fetched again when the user reloads; the start-up map comes with the
    // library put right, and so does the next start, from the disk.
    void theUsersReloadFetchesTheLibraryAnew()
    {
        QFETCH(LibraryServer::Library, wrong);
        QFETCH(bool, fromTheNotice);

        const Folders folders;
        keepCacheAndDataIn(folders.root);
        server_.setLibrary(wrong);
        const int requests = server_.libraryRequests();
        const int shown = server_.mapsShown();
        auto window = std::make_unique<ProgramWindow>(folders);
        QCOMPARE(window->profile.storage(), ProgramProfile::Storage::OnDisk);
        window->form.show();
        auto *health = window->form.findChild<MapHealth *>();
        health->setRetryIntervals(60000, 60000);
        // A library that does not parse is fetched again at once, past the cache, before it is told.
        const int fetched = wrong == LibraryServer::Library::Unparsable ? 2 : 1;
        TRY_COMPARE_WITH_TIMEOUT(server_.libraryRequests(), requests + fetched, kStartMs);
        TRY_VERIFY_WITH_TIMEOUT(health->state() != MapHealth::State::Loading, kStartMs);
        QWebEnginePage *page = window->form.findChild<QWebEngineView *>(QStringLiteral("wbWeb"))->page();
        QVERIFY(evaluateSync(page, QStringLiteral("map === null")).toBool());

        server_.setLibrary(LibraryServer::Library::Stub);
        if (fromTheNotice) {
            auto *notice = window->form.findChild<MapNotice *>(QStringLiteral("mapNotice"));
            TRY_VERIFY(notice->isVisible() && notice->offersRetry());
            QTest::mouseClick(notice->findChild<QPushButton *>(), Qt::LeftButton);
        } else {
            QTest::keyClick(&window->form, Qt::Key_F5);
        }
        TRY_COMPARE_WITH_TIMEOUT(server_.mapsShown(), shown + 1, kStartMs);
        QCOMPARE(server_.libraryRequests(), requests + fetched + 1);
        const QList<QJsonObject> maps = stubLog(page, QStringLiteral("Map"));
        QCOMPARE(maps.size(), 1);
        QCOMPARE(optionsOf(maps.constFirst()),
                 QString(R"({"zoom":8,"center":{"lat":0,"lng":0},"mapTypeId":"MapTypeId.ROADMAP"})"));
        window.reset();

        const Program next(home_, folders.cache, folders.data, port_);
        TRY_COMPARE_WITH_TIMEOUT(server_.mapsShown(), shown + 2, kStartMs);
        QCOMPARE(server_.libraryRequests(), requests + fetched + 1);
    }

    // What the cache the map comes with may take on disk is the program's
    // figure (50 MiB, as the README says): left to itself, the engine takes a
    // share of the disk.
    void theCacheOnDiskIsCapped()
    {
        const Folders folders;
        keepCacheAndDataIn(folders.root);
        const int shown = server_.mapsShown();
        auto window = std::make_unique<ProgramWindow>(folders);
        window->form.show();
        TRY_COMPARE_WITH_TIMEOUT(server_.mapsShown(), shown + 1, kStartMs);
        QCOMPARE(window->profile.storage(), ProgramProfile::Storage::OnDisk);
        QCOMPARE(window->profile.profile()->httpCacheType(), QWebEngineProfile::DiskHttpCache);
        QCOMPARE(qint64(window->profile.profile()->httpCacheMaximumSize()), ProgramProfile::kCacheBytes);
        window.reset();
    }

    // A cookie the map service sets to last a day lasts as long as the
    // program: sent while it runs, written nowhere in its data folder, and not
    // sent at the next start.
    void noCookieOutlivesTheProgram()
    {
        const Folders folders;
        keepCacheAndDataIn(folders.root);
        // A name nothing else in the folder has: the engine keeps names in
        // plain text, whatever it does with the values.
        const QByteArray name = "lasting" + QUuid::createUuid().toByteArray(QUuid::Id128);
        server_.setCookie(name + "=1; Max-Age=86400; Path=/; Secure; SameSite=None");
        // Asked for at every start, so that the next one says what cookies it has.
        server_.setCacheLifetime(0);
        const int shown = server_.mapsShown();
        auto window = std::make_unique<ProgramWindow>(folders);
        QCOMPARE(window->profile.storage(), ProgramProfile::Storage::OnDisk);
        window->form.show();
        TRY_COMPARE_WITH_TIMEOUT(server_.mapsShown(), shown + 1, kStartMs);
        // The user's reload asks for the library again, with the cookie.
        QTest::keyClick(&window->form, Qt::Key_F5);
        TRY_COMPARE_WITH_TIMEOUT(server_.mapsShown(), shown + 2, kStartMs);
        QVERIFY2(server_.libraryRequestCookies().contains(name), server_.libraryRequestCookies().constData());
        window.reset();

        const int requests = server_.libraryRequests();
        Program next(home_, folders.cache, folders.data, port_);
        TRY_COMPARE_WITH_TIMEOUT(server_.mapsShown(), shown + 3, kStartMs);
        QCOMPARE(server_.libraryRequests(), requests + 1);
        QVERIFY2(!server_.libraryRequestCookies().contains(name), server_.libraryRequestCookies().constData());
        // Once both have written out what they keep.
        QVERIFY(next.endsClosedBy(SIGTERM));
        for (const QString &file : everythingUnder(folders.programData()))
            QVERIFY2(!readFile(file).contains(name), qPrintable(file));
    }

    // A library kept on disk that does not parse is no sign of the user's
    // connection: it is fetched anew at once, and the map comes with nothing
    // said of the connection.
    void aBrokenLibraryFromTheCacheIsFetchedAnewWithoutBlamingTheConnection()
    {
        const Folders folders;
        keepCacheAndDataIn(folders.root);
        server_.setLibrary(LibraryServer::Library::Unparsable);
        const int requests = server_.libraryRequests();
        const int shown = server_.mapsShown();
        auto window = std::make_unique<ProgramWindow>(folders);
        window->form.show();
        auto *health = window->form.findChild<MapHealth *>();
        health->setRetryIntervals(60000, 60000);
        TRY_COMPARE_WITH_TIMEOUT(health->state(), MapHealth::State::LibraryMissing, kStartMs);
        QCOMPARE(server_.libraryRequests(), requests + 2);
        window.reset();

        // The next start finds the broken library on disk, kept for an hour.
        server_.setLibrary(LibraryServer::Library::Stub);
        window = std::make_unique<ProgramWindow>(folders);
        QCOMPARE(window->profile.storage(), ProgramProfile::Storage::OnDisk);
        QSignalSpy states(window->form.findChild<MapHealth *>(), &MapHealth::stateChanged);
        auto *notice = window->form.findChild<MapNotice *>(QStringLiteral("mapNotice"));
        window->form.show();
        TRY_COMPARE_WITH_TIMEOUT(server_.mapsShown(), shown + 1, kStartMs);
        QCOMPARE(server_.libraryRequests(), requests + 3);
        for (const QList<QVariant> &state : states)
            QVERIFY(state.constFirst().value<MapHealth::State>() != MapHealth::State::LibraryMissing);
        QVERIFY(notice->isHidden());
        window.reset();
    }
};

// The engine reads its switches once, as it starts: the map service's host
// points from the start at the port the server will listen on, and the home
// folder holds the NSS database the engine trusts the server's certificate by.
int main(int argc, char *argv[])
{
    const QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    const QTemporaryDir storage;
    keepCacheAndDataIn(storage);
    const quint16 port = LibraryServer::freePort();
    std::vector<QByteArray> arguments(argv, argv + argc);
    arguments.push_back("--webEngineArgs");
    arguments.push_back(LibraryServer::resolverSwitch(port));
    std::vector<char *> pointers;
    for (QByteArray &argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    EngineStart engine(int(arguments.size()), pointers.data());
    QApplication application(engine.argc(), engine.argv());
    TestHttpCache test(home.path(), port);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_http_cache.moc"
