// "Guardar página del mapa…": the saved page as text, the same page opened
// from its file in the engine with the stand-in library, and what the window
// does when the file cannot be written.
#include "engine_sync.h"
#include "page/map_page.h"
#include "page/line_ends.h"
#include "page/page_export.h"
#include "test_main.h"
#include "tiny_disk.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSaveFile>
#include <QSlider>
#include <QStandardPaths>
#include <QWebEnginePage>
#include <QWebEngineSettings>

#include <algorithm>
#include <cerrno>

namespace {

const QByteArray kScriptStart = "  <script type=\"text/javascript\">\r\n";

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool isAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Sets an input as a user would leave it: text, list entry, track bar
// position, or "1" and "0" for a box.
void setInput(QWidget *input, const QString &value)
{
    if (auto *edit = qobject_cast<QLineEdit *>(input))
        edit->setText(value);
    else if (auto *list = qobject_cast<QComboBox *>(input))
        list->setCurrentIndex(list->findText(value));
    else if (auto *slider = qobject_cast<QSlider *>(input))
        slider->setValue(value.toInt());
    else if (auto *box = qobject_cast<QCheckBox *>(input))
        box->setChecked(value == QLatin1String("1"));
    else
        qFatal("no way to set %s", qPrintable(input->objectName()));
}

} // namespace

class TestPageExport final : public QObject, private WindowFixture
{
    Q_OBJECT

private:
    // Where the window was told to save, and what it asked.
    QString savePath;
    QStringList asked;

    void openWithMap()
    {
        QVERIFY(openWindow());
        form->setSaveFileChooser([this](const QString &caption, const QString &suggested, const QString &filter) {
            asked = {caption, suggested, filter};
            return savePath;
        });
        QVERIFY(waitForMapPage());
        QTRY_VERIFY(eval("map !== null").toBool());
    }
    // Ctrl+S with the focus in an input, or in the map.
    void pressCtrlS(bool inTheMap = false)
    {
        QWidget *target = inTheMap ? child<QWebEngineView>("wbWeb")->focusProxy() : child("eLong");
        target->setFocus();
        QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
    }

    // Opens a saved page from its file, as a browser would, in a page of the
    // profile that serves the stand-in library; returns what the library logged
    // once the page has built its second map.
    QList<QJsonObject> openSaved(const QString &path)
    {
        QWebEnginePage saved(&profile);
        // Browsers let a page opened from a file load its scripts from the
        // web; Qt WebEngine does only when asked to.
        saved.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
        MapPageLoad load(&saved);
        saved.load(QUrl::fromLocalFile(path));
        if (!load.wait() || !QTest::qWaitFor([&] { return stubLog(&saved, "Map").size() >= 2; }))
            return {};
        return stubLog(&saved);
    }

private slots:
    void init()
    {
        asked.clear();
        savePath = folder.filePath("mapa.html");
        QFile::remove(savePath);
    }
    void cleanup() { form.reset(); }

    void theSavedPageIsTheCarriedPageWithOneScriptBeforeTheBodyEnds()
    {
        const QByteArray page = withCrLf(mapPageBytes());
        const QByteArray saved = exportedPage(mapPageBytes(), "DoWeb(1,2)");
        QVERIFY(isAscii(saved));
        QCOMPARE(saved.count("\r\n"), saved.count('\n'));
        QCOMPARE(saved.count("\r\n"), saved.count('\r'));
        QVERIFY(saved.startsWith("<!DOCTYPE html>\r\n"));
        QVERIFY(saved.endsWith("\r\n</body>\r\n</html>"));
        // Take the script out and the page as carried is left, to the byte.
        const qsizetype start = saved.indexOf(kScriptStart);
        const qsizetype end = saved.indexOf("</body>");
        QVERIFY(start > 0 && end > start);
        QCOMPARE(saved.left(start) + saved.mid(end), page);
        QCOMPARE(saved.mid(start, end - start),
                 QByteArray("  <script type=\"text/javascript\">\r\n"
                            "    window.addEventListener(\"load\", function () {\r\n"
                            "      DoWeb(1,2);\r\n"
                            "    });\r\n"
                            "  </script>\r\n"));
    }

    void valuesReadBackExactlyAndStayInsideTheirScript_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("a script's end tag") << "</script><script>window.injected = 1;</script>";
        QTest::newRow("an HTML comment") << "<!-- <script>";
        QTest::newRow("beyond ASCII") << QString::fromUtf8("Cañón \u2028 \U0001F5FA");
    }

    void valuesReadBackExactlyAndStayInsideTheirScript()
    {
        QFETCH(QString, value);
        // Any statement does: this one keeps the value where the test can read it.
        const QString statement = QString("window.saved = '%1'").arg(value);
        const QByteArray saved = exportedPage(mapPageBytes(), statement);
        QVERIFY(isAscii(saved));
        QCOMPARE(saved.count("</script>"), withCrLf(mapPageBytes()).count("</script>") + 1);
        QVERIFY(writeFile(savePath, saved));

        QWebEnginePage page(&profile);
        MapPageLoad load(&page);
        page.load(QUrl::fromLocalFile(savePath));
        QVERIFY(load.wait());
        QTRY_COMPARE(evaluateSync(&page, "window.saved").toString(), value);
        QVERIFY(evaluateSync(&page, "window.injected === undefined").toBool());
    }

    void theSavedPageBuildsWhatAClickBuilds_data()
    {
        QTest::addColumn<QVariantMap>("inputs");
        QTest::addColumn<bool>("inTheMap"); // where the focus is when Ctrl+S comes
        QTest::newRow("presets") << QVariantMap() << true;
        QVariantMap changed{
            {"eLong", "-33.8688"},       {"eLat", "151.2093"},      {"cbTypMap", "TERRAIN"},
            {"tbZoom", "3"},             {"cbTMPosition", "BOTTOM_LEFT"}, {"cbTMStyle", "DROPDOWN_MENU"},
            {"cbNPosition", "RIGHT"},    {"cbNStyle", "ZOOM_PAN"},  {"cbSPosition", "TOP"},
            {"cbDireccion", "LEFT"},     {"cbNavSV", "BOTTOM"},     {"cbStyleNavSV", "SMALL"},
        };
        for (const char *box : {"chZoomClick", "chDrag", "chTeclado", "chWheel", "chShowTypeMap", "chNavigation",
                                "chScale", "chHombrecito", "chDireccion", "chCloseButton", "chLinks", "chNavSV"})
            changed.insert(box, "0");
        QTest::newRow("every input off its preset") << changed << false;
    }

    void theSavedPageBuildsWhatAClickBuilds()
    {
        QFETCH(QVariantMap, inputs);
        QFETCH(bool, inTheMap);
        openWithMap();
        for (auto it = inputs.begin(); it != inputs.end(); ++it)
            setInput(child(qPrintable(it.key())), it.value().toString());
        QVERIFY(!generate().isEmpty());
        const QList<QJsonObject> clicked = stubLog(page());

        pressCtrlS(inTheMap);
        QVERIFY(errorBoxes().isEmpty());
        QCOMPARE(asked, (QStringList{"Guardar página del mapa",
                                     QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                         .filePath("mapa.html"),
                                     "Páginas HTML (*.html *.htm)"}));
        const QByteArray saved = readFile(savePath);
        QVERIFY(isAscii(saved));
        QCOMPARE(saved.count("\r\n"), saved.count('\n'));
        QCOMPARE(saved.count("\r\n"), saved.count('\r'));
        QCOMPARE(openSaved(savePath), clicked);
    }

    void aRefusedCoordinateAsksForNoFile()
    {
        openWithMap();
        child<QLineEdit>("eLat")->setText("1,245507");
        QTest::mouseClick(child<QPushButton>("bMostrar"), Qt::LeftButton);
        QTRY_COMPARE(errorBoxes().size(), 1);
        const QString clickMessage = errorBoxes().constFirst()->text();
        errorBoxes().constFirst()->close();
        QTRY_VERIFY(errorBoxes().isEmpty());

        pressCtrlS();
        QTRY_COMPARE(errorBoxes().size(), 1);
        QCOMPARE(errorBoxes().constFirst()->text(), clickMessage);
        errorBoxes().constFirst()->close();
        QTRY_VERIFY(errorBoxes().isEmpty());
        QCOMPARE(QApplication::focusWidget(), child("eLat"));
        QVERIFY(asked.isEmpty());
        QVERIFY(!QFile::exists(savePath));
    }

    void cancelWritesNothing()
    {
        openWithMap();
        savePath.clear();
        pressCtrlS();
        QCOMPARE(asked.size(), 3);
        QVERIFY(errorBoxes().isEmpty());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"google.html"});
    }

    void aFileThatCannotBeWrittenIsToldAndTheOldOneKept_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("folder that does not exist") << "missing";
        QTest::newRow("existing file in a read-only folder") << "read-only";
        QTest::newRow("disk full") << "full";
    }

    void aFileThatCannotBeWrittenIsToldAndTheOldOneKept()
    {
        QFETCH(QString, where);
        const QByteArray earlier = "<!DOCTYPE html>\r\n<p>a map saved earlier</p>\r\n";
        TinyDisk disk;
        QTemporaryDir plain;
        if (where == "missing") {
            savePath = plain.filePath("no such folder/mapa.html");
        } else if (!disk.mounted()) {
            if (where == "full")
                QSKIP("needs a tmpfs of its own to fill, which only root may mount");
            // Without root, a folder without write permission refuses the file.
            savePath = plain.filePath("mapa.html");
            QVERIFY(writeFile(savePath, earlier));
            QVERIFY(QFile::setPermissions(plain.path(), QFile::ReadOwner | QFile::ExeOwner));
        } else {
            savePath = disk.filePath("mapa.html");
            QVERIFY(writeFile(savePath, earlier));
            // Root writes through permissions, so the folder's disk itself refuses.
            QVERIFY(where == "full" ? disk.leaveFree(0) : disk.makeReadOnly());
        }
        // The system's reason: what Qt says when it is refused the file itself.
        QSaveFile probe(savePath);
        const QString reason = probe.open(QIODevice::WriteOnly) ? qt_error_string(ENOSPC) : probe.errorString();
        probe.cancelWriting();
        QVERIFY(!reason.isEmpty());
        const QString folderOfFile = QFileInfo(savePath).path();
        const QStringList before = QDir(folderOfFile).entryList(QDir::Files);

        openWithMap();
        pressCtrlS();
        QTRY_COMPARE(errorBoxes().size(), 1);
        const QString message = errorBoxes().constFirst()->text();
        QVERIFY2(message.contains(QString("«%1»").arg(QDir::toNativeSeparators(savePath))), qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
        errorBoxes().constFirst()->close();
        QCOMPARE(QDir(folderOfFile).entryList(QDir::Files), before);
        if (where != "missing")
            QCOMPARE(readFile(savePath), earlier);
        QFile::setPermissions(plain.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The window goes on as before.
        QVERIFY(!generate().isEmpty());
    }
};

STUB_TEST_MAIN(TestPageExport)
#include "tst_page_export.moc"
