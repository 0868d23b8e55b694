// Writing a file whole or not at all, on its own: what each kind of place a
// name may lead to gets, and what is left there when the write cannot be done.
#include "file_bytes.h"
#include "file_mode.h"
#include "odd_nodes.h"
#include "tiny_disk.h"
#include "app/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

Q_DECLARE_METATYPE(FileWrite)

namespace {

const QByteArray kEarlier = "<p>saved earlier</p>\r\n";
// More than one page of memory, so that a disk with room for a page of it
// takes part of it.
const QByteArray kBytes = QByteArray("<p>the page</p>\r\n").repeated(1000);

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

bool isRoot()
{
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

} // namespace

class TestWholeFile final : public QObject
{
    Q_OBJECT

private slots:
    void aFileIsWrittenWholeOrNotAtAll_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<FileWrite>("result");
        // The system's, whose words the reason holds; 0: none, or Qt's own words.
        QTest::addColumn<int>("error");
        QTest::newRow("nothing yet") << "nothing" << FileWrite::Written << 0;
        QTest::newRow("a regular file") << "file" << FileWrite::Written << 0;
        QTest::newRow("a link to a regular file") << "link to a file" << FileWrite::Written << 0;
        QTest::newRow("a missing folder") << "missing folder" << FileWrite::Failed << ENOENT;
        QTest::newRow("a read-only folder") << "read-only folder" << FileWrite::Failed << 0;
        QTest::newRow("a full disk") << "full disk" << FileWrite::Failed << ENOSPC;
        QTest::newRow("a disk with room for part of it") << "nearly full disk" << FileWrite::Failed << ENOSPC;
    }

    // What was there before stays as it was when the write fails, and no
    // other file is left beside it.
    void aFileIsWrittenWholeOrNotAtAll()
    {
        QFETCH(QString, place);
        QFETCH(FileWrite, result);
        QFETCH(int, error);
        QTemporaryDir plain;
        TinyDisk disk;
        QString folder = plain.path();
        QString path = plain.filePath("mapa.html");
        QString target = path; // where the bytes go
        const bool onDisk = place.endsWith("disk") || (place == "read-only folder" && isRoot());
        if (onDisk) {
            if (!disk.mounted())
                QSKIP("needs a tmpfs of its own, which only root may mount");
            folder = QFileInfo(disk.filePath("x")).path();
            path = target = disk.filePath("mapa.html");
        }
        if (place == "missing folder")
            path = target = plain.filePath("no such folder/mapa.html");
        if (place == "link to a file") {
            target = plain.filePath("target.html");
            QVERIFY(QFile::link(target, path));
        }
        if (place != "nothing" && place != "missing folder")
            QVERIFY(writeFile(target, kEarlier));
        if (place == "full disk")
            QVERIFY(disk.leaveFree(0));
        else if (place == "nearly full disk")
            QVERIFY(disk.leaveFree(4096));
        else if (place == "read-only folder" && isRoot())
            QVERIFY(disk.makeReadOnly()); // root writes through permissions
        else if (place == "read-only folder")
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        const QStringList before = entries(folder);

        QString reason;
        QCOMPARE(writeWholeFile(path, kBytes, &reason), result);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (result == FileWrite::Written) {
            QVERIFY(reason.isEmpty());
            QCOMPARE(readFile(target), kBytes);
            QCOMPARE(QFileInfo(path).symLinkTarget(), target == path ? QString() : target);
            QCOMPARE(entries(folder), before + (place == "nothing" ? QStringList{"mapa.html"} : QStringList()));
        } else {
            QVERIFY2(error ? reason.contains(qt_error_string(error)) : !reason.isEmpty(), qPrintable(reason));
            QCOMPARE(entries(folder), before);
            if (place != "missing folder")
                QCOMPARE(readFile(target), kEarlier);
        }
    }

    void aFileWrittenOverKeepsItsPermissions_data()
    {
        QTest::addColumn<bool>("linked"); // the name a link to the file
        QTest::addColumn<int>("permissions");
        const auto owner = QFile::ReadOwner | QFile::WriteOwner;
        for (const bool linked : {false, true}) {
            const char *how = linked ? " through a link" : "";
            QTest::addRow("0644%s", how) << linked << int(owner | QFile::ReadGroup | QFile::ReadOther);
            QTest::addRow("0600%s", how) << linked << int(owner);
            QTest::addRow("0750%s", how) << linked << int(owner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
            // Which only root may write.
            QTest::addRow("0444%s", how) << linked << int(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            QTest::addRow("0400%s", how) << linked << int(QFile::ReadOwner);
        }
    }

    void aFileWrittenOverKeepsItsPermissions()
    {
        QFETCH(bool, linked);
        QFETCH(int, permissions);
        const auto given = QFileDevice::Permissions(permissions);
        if (!(given & QFile::WriteOwner) && !isRoot())
            QSKIP("only root may write over a read-only file");
        QTemporaryDir folder;
        const QString target = folder.filePath("target.html");
        const QString path = linked ? folder.filePath("mapa.html") : target;
        QVERIFY(writeFile(target, kEarlier));
        QVERIFY(QFile::setPermissions(target, given));
        if (linked)
            QVERIFY(QFile::link(target, path));
        QCOMPARE(writeWholeFile(path, kBytes), FileWrite::Written);
        QCOMPARE(readFile(target), kBytes);
        const auto userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
        QCOMPARE(int(QFileInfo(target).permissions() & ~userBits), permissions);
    }

    void aNewFileGetsTheModeTheUmaskGives_data()
    {
        QTest::addColumn<int>("umask");
        QTest::newRow("umask 022") << 022;
        QTest::newRow("umask 027") << 027;
        QTest::newRow("umask 077") << 077;
    }

    // As any program's new file, whoever runs it: root's too.
    void aNewFileGetsTheModeTheUmaskGives()
    {
#ifdef Q_OS_UNIX
        QFETCH(int, umask);
        QTemporaryDir folder;
        const QString path = folder.filePath("mapa.html");
        {
            const UmaskSet given{mode_t(umask)};
            QCOMPARE(writeWholeFile(path, kBytes), FileWrite::Written);
        }
        QCOMPARE(readFile(path), kBytes);
        QCOMPARE(fileMode(path), QString::number(0666 & ~umask, 8));
#else
        QSKIP("a umask as POSIX has it");
#endif
    }

    void onlyARegularFileIsReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("linked"); // the name a link to it
        QTest::addColumn<FileWrite>("result");
        QTest::addColumn<int>("error"); // the system's, whose words the reason holds; 0: none
        for (const bool linked : {false, true}) {
            const char *how = linked ? ", linked" : "";
            QTest::addRow("a named pipe%s", how) << "named pipe" << linked << FileWrite::NotAFile << 0;
            QTest::addRow("a socket%s", how) << "socket" << linked << FileWrite::NotAFile << 0;
            QTest::addRow("a folder%s", how) << "folder" << linked << FileWrite::NotAFile << 0;
            QTest::addRow("a block device%s", how) << "block device" << linked << FileWrite::NotAFile << 0;
            // A character device takes the bytes: the null device all of them,
            // the full device none, as it says.
            QTest::addRow("the null device%s", how) << "null device" << linked << FileWrite::Written << 0;
            QTest::addRow("the full device%s", how) << "full device" << linked << FileWrite::Failed << ENOSPC;
        }
    }

    // And what is there is left as it was, a pipe with nothing written into it.
    void onlyARegularFileIsReplaced()
    {
#ifdef Q_OS_UNIX
        QFETCH(QString, kind);
        QFETCH(bool, linked);
        QFETCH(FileWrite, result);
        QFETCH(int, error);
        if (oddNodes::isDevice(kind) && !isRoot())
            QSKIP("device nodes are made with mknod, which needs root");
        const LinkedNode place(kind, "mapa.html");
        QVERIFY(place.made());
        const QString path = linked ? place.link() : QFileInfo(place.link()).symLinkTarget();
        QString reason;
        QCOMPARE(writeWholeFile(path, kBytes, &reason), result);
        if (error == 0)
            QVERIFY2(reason.isEmpty(), qPrintable(reason));
        else
            QVERIFY2(reason.contains(qt_error_string(error)), qPrintable(reason));
        QVERIFY(place.untouched());
#else
        QSKIP("named pipes, sockets and device nodes as POSIX has them");
#endif
    }
};

QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_whole_file.moc"
