// "Guardar página del mapa…": the saved page as text, the same page opened
// from its file in the engine with the stand-in library; and what it shares
// with "Guardar imagen del mapa…": the dialog, the notice that confirms, and
// what the window does when the file cannot be written.
#include "engine_sync.h"
#include "file_bytes.h"
#include "file_mode.h"
#include "app/map_notice.h"
#include "odd_nodes.h"
#include "panel_input.h"
#include "page/map_page.h"
#include "page/line_ends.h"
#include "page/page_export.h"
#include "test_main.h"
#include "tiny_disk.h"
#include "window_fixture.h"

#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineSettings>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>

namespace {

const QByteArray kScriptStart = "  <script type=\"text/javascript\">\r\n";

// What the window asks for each save: the dialog's caption, the name it
// suggests and its filter.
QStringList dialogFor(const QString &what)
{
    if (what == QLatin1String("page"))
        return {"Guardar página del mapa", "mapa.html", "Páginas HTML (*.html *.htm)"};
    return {"Guardar imagen del mapa", "mapa.png", "Imágenes PNG (*.png)"};
}

bool isAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

class TestPageExport final : public QObject, private WindowFixture
{
    Q_OBJECT

private:
    // Where the window was told to save, and what it asked.
    QString savePath;
    QStringList asked;
    // The name the dialog suggests for what, "page" or "picture".
    static QString fileName(const QString &what) { return what == QLatin1String("page") ? "mapa.html" : "mapa.png"; }
    // The user's home folder, with a documents folder in it.
    std::unique_ptr<QTemporaryDir> home;

    // With the platform's dialog, or in its place one that answers savePath.
    void openWithMap(bool platformsDialog = false)
    {
        QVERIFY(openWindow());
        if (!platformsDialog) {
            form->setSaveFileChooser([this](const QString &caption, const QString &suggested, const QString &filter) {
                asked = {caption, suggested, filter};
                return savePath;
            });
        }
        QVERIFY(waitForMapPage());
        QVERIFY(waitForMap());
        // The picture needs the map on screen.
        TRY_VERIFY(form->findChild<QAction *>("saveMapPictureAction")->isEnabled());
    }
    // The key of a save, "page" (Ctrl+S) or "picture" (Ctrl+E), with the focus
    // in a text box, or in the map.
    void save(const QString &what, bool inTheMap = false)
    {
        const bool page = what == QLatin1String("page");
        QWidget *target = inTheMap ? child<QWebEngineView>("wbWeb")->focusProxy() : child(page ? "eLong" : "eLat");
        target->setFocus();
        QTest::keyClick(target, page ? Qt::Key_S : Qt::Key_E, Qt::ControlModifier);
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
        if (!load.wait() || !waitUntil([&] { return stubLog(&saved, "Map").size() >= 2; }))
            return {};
        return stubLog(&saved);
    }

private slots:
    void init()
    {
        asked.clear();
        savePath = folder.filePath(fileName("page"));
        for (const char *what : {"page", "picture"})
            QFile::remove(folder.filePath(fileName(what)));
        home = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(home->path()).mkdir("Documents"));
        qputenv("HOME", QFile::encodeName(home->path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home->filePath(".config")));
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
        TRY_COMPARE(evaluateSync(&page, "window.saved").toString(), value);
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

        save("page", inTheMap);
        QVERIFY(errorBoxes().isEmpty());
        QCOMPARE(asked, (QStringList{"Guardar página del mapa", home->filePath("Documents/mapa.html"),
                                     "Páginas HTML (*.html *.htm)"}));
        const QByteArray saved = readFile(savePath);
        QVERIFY(isAscii(saved));
        QCOMPARE(saved.count("\r\n"), saved.count('\n'));
        QCOMPARE(saved.count("\r\n"), saved.count('\r'));
        QCOMPARE(openSaved(savePath), clicked);
    }

    // The folder the program was started from is never offered: it may be "/".
    void theDialogStartsInTheDocumentsFolderElseAtHome_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("userDirs"); // the user's user-dirs.dirs; empty: none
        QTest::addColumn<QString>("made");     // folder made under home; empty: none
        QTest::addColumn<QString>("folder");   // the one suggested, under home
        QTest::newRow("page: Documents") << "page" << "" << "Documents" << "Documents";
        QTest::newRow("page: no documents folder") << "page" << "" << "" << "";
        QTest::newRow("page: a documents folder of another name")
            << "page" << "XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n" << "Documentos" << "Documentos";
        QTest::newRow("page: a documents folder named, not there")
            << "page" << "XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n" << "" << "";
        QTest::newRow("picture: Documents") << "picture" << "" << "Documents" << "Documents";
        QTest::newRow("picture: no documents folder") << "picture" << "" << "" << "";
    }

    void theDialogStartsInTheDocumentsFolderElseAtHome()
    {
        QFETCH(QString, what);
        savePath = folder.filePath(fileName(what));
        QFETCH(QString, userDirs);
        QFETCH(QString, made);
        QFETCH(QString, folder);
        QVERIFY(QDir(home->filePath("Documents")).removeRecursively());
        if (!made.isEmpty())
            QVERIFY(QDir(home->path()).mkdir(made));
        if (!userDirs.isEmpty()) {
            QVERIFY(QDir(home->path()).mkdir(".config"));
            QVERIFY(writeFile(home->filePath(".config/user-dirs.dirs"), userDirs.toUtf8()));
        }
        const QString started = QDir::currentPath();
        QVERIFY(QDir::setCurrent(WindowFixture::folder.path()));
        openWithMap();
        save(what);
        QDir::setCurrent(started);
        QStringList dialog = dialogFor(what);
        dialog[1] = QDir(home->filePath(folder)).filePath(dialog[1]);
        QCOMPARE(asked, dialog);
        QVERIFY(QFile::exists(savePath));
    }

    // The same rule for both, and the refusal ends by naming what to do again.
    void aRefusedCoordinateAsksForNoFile_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("told"); // where the message starts
        QTest::newRow("decimal comma") << "eLat" << "1,245507" << "«Longitud» no contiene un número válido.";
        QTest::newRow("hidden mark") << "eLat" << "1\u200F.2" << "«Longitud» contiene entre las cifras un carácter";
        QTest::newRow("longitude beyond 180")
            << "eLat" << "500" << "«Longitud» está fuera de su rango, que va de -180 a 180.";
        QTest::newRow("latitude beyond -90")
            << "eLong" << "-90.5" << "«Latitud» está fuera de su rango, que va de -90 a 90.";
    }

    void aRefusedCoordinateAsksForNoFile()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, told);
        const QString clickEnd = "y pulse de nuevo «Generar Mapa».";
        const QString saveEnd = "y vuelva a guardar la página.";
        openWithMap();
        child<QLineEdit>(qPrintable(box))->setText(typed);
        const int maps = stubLog(page(), "Map").size();
        QTest::mouseClick(child<QPushButton>("bMostrar"), Qt::LeftButton);
        TRY_COMPARE(errorBoxes().size(), 1);
        const QString clickMessage = errorBoxes().constFirst()->text();
        QVERIFY2(clickMessage.startsWith(told) && clickMessage.endsWith(clickEnd), qPrintable(clickMessage));
        errorBoxes().constFirst()->close();
        TRY_VERIFY(errorBoxes().isEmpty());

        save("page");
        TRY_COMPARE(errorBoxes().size(), 1);
        const QString saveMessage = errorBoxes().constFirst()->text();
        QVERIFY2(saveMessage.endsWith(saveEnd), qPrintable(saveMessage));
        QCOMPARE(saveMessage.chopped(saveEnd.size()), clickMessage.chopped(clickEnd.size()));
        errorBoxes().constFirst()->close();
        TRY_VERIFY(errorBoxes().isEmpty());
        QCOMPARE(QApplication::focusWidget(), child(qPrintable(box)));
        QVERIFY(asked.isEmpty());
        QVERIFY(!QFile::exists(savePath));
        QCOMPARE(stubLog(page(), "Map").size(), maps);
    }

    void aSavedFileIsConfirmedInTheNoticeThatGoesByItself_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("told");
        QTest::newRow("page") << "page" << "Página guardada en «%1».";
        QTest::newRow("picture") << "picture" << "Imagen guardada en «%1».";
    }

    void aSavedFileIsConfirmedInTheNoticeThatGoesByItself()
    {
        QFETCH(QString, what);
        savePath = folder.filePath(fileName(what));
        QFETCH(QString, told);
        openWithMap();
        MapNotice *notice = child<MapNotice>("mapNotice");
        // Six seconds to read it; here it goes sooner.
        QCOMPARE(notice->passingMs(), 6000);
        notice->setPassingMs(20);
        save(what);
        QVERIFY(QFile::exists(savePath));
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), told.arg(QDir::toNativeSeparators(savePath)));
        QVERIFY(!notice->offersRetry());
        QVERIFY(errorBoxes().isEmpty());
        TRY_VERIFY(notice->isHidden());

        // Or with its close button, before its time.
        notice->setPassingMs(MapNotice::kPassingMs);
        save(what);
        QVERIFY(notice->isVisible());
        QTest::mouseClick(notice->findChild<QToolButton *>(), Qt::LeftButton);
        QVERIFY(notice->isHidden());
    }

    void theConfirmationNeverCoversTheMapsTrouble()
    {
        openWithMap();
        MapNotice *notice = child<MapNotice>("mapNotice");
        eval("mapsStub.refuseKey('RefererNotAllowedMapError')");
        TRY_VERIFY(notice->isVisible());
        const QString trouble = notice->text();
        notice->setPassingMs(20);
        save("page");
        QVERIFY(QFile::exists(savePath));
        QCOMPARE(notice->text(), trouble);
        // Nor takes it away when its own time is up.
        QVERIFY(!waitUntil([&] { return notice->isHidden(); }, 5 * notice->passingMs()));
        QCOMPARE(notice->text(), trouble);
    }

    void cancelWritesNothing_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("page") << "page";
        QTest::newRow("picture") << "picture";
    }

    void cancelWritesNothing()
    {
        QFETCH(QString, what);
        openWithMap();
        savePath.clear();
        save(what);
        QCOMPARE(asked.size(), 3);
        QVERIFY(errorBoxes().isEmpty());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"google.html"});
    }

    void aFileThatCannotBeWrittenIsToldAndTheOldOneKept_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("where");
        QTest::newRow("page: folder that does not exist") << "page" << "missing";
        QTest::newRow("page: existing file in a read-only folder") << "page" << "read-only";
        QTest::newRow("page: disk full") << "page" << "full";
        QTest::newRow("picture: folder that does not exist") << "picture" << "missing";
        QTest::newRow("picture: disk full") << "picture" << "full";
    }

    void aFileThatCannotBeWrittenIsToldAndTheOldOneKept()
    {
        QFETCH(QString, what);
        QFETCH(QString, where);
        const QByteArray earlier = "<!DOCTYPE html>\r\n<p>a map saved earlier</p>\r\n";
        TinyDisk disk;
        QTemporaryDir plain;
        if (where == "missing") {
            savePath = plain.filePath("no such folder/" + fileName(what));
        } else if (!disk.mounted()) {
            if (where == "full")
                QSKIP("needs a tmpfs of its own to fill, which only root may mount");
            // Without root, a folder without write permission refuses the file.
            savePath = plain.filePath(fileName(what));
            QVERIFY(writeFile(savePath, earlier));
            QVERIFY(QFile::setPermissions(plain.path(), QFile::ReadOwner | QFile::ExeOwner));
        } else {
            savePath = disk.filePath(fileName(what));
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
        save(what);
        TRY_COMPARE(errorBoxes().size(), 1);
        const QString message = errorBoxes().constFirst()->text();
        QVERIFY2(message.contains(QString("«%1»").arg(QDir::toNativeSeparators(savePath))), qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
        QVERIFY2(message.startsWith(what == "page" ? "No se pudo guardar la página del mapa en"
                                                   : "No se pudo guardar la imagen del mapa en")
                     && message.endsWith(what == "page" ? "vuelva a guardar la página." : "vuelva a guardar la imagen."),
                 qPrintable(message));
        errorBoxes().constFirst()->close();
        QCOMPARE(QDir(folderOfFile).entryList(QDir::Files), before);
        if (where != "missing")
            QCOMPARE(readFile(savePath), earlier);
        QFile::setPermissions(plain.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The window goes on as before.
        QVERIFY(!generate().isEmpty());
    }

    // A name the dialog gave, linked to what is no regular file.
    void aPlaceThatHoldsNoRegularFileIsNeverReplaced_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("told"); // part of the error box; empty: none
        const QString refused = "no es un archivo normal";
        QTest::newRow("page: named pipe") << "page" << "named pipe" << refused;
        QTest::newRow("page: socket") << "page" << "socket" << refused;
        QTest::newRow("page: folder") << "page" << "folder" << refused;
        QTest::newRow("page: block device") << "page" << "block device" << refused;
        // A character device takes the file: the null device all of it, the
        // full device none, as it says.
        QTest::newRow("page: null device") << "page" << "null device" << "";
        QTest::newRow("page: full device") << "page" << "full device" << qt_error_string(ENOSPC);
        QTest::newRow("picture: named pipe") << "picture" << "named pipe" << "No se pudo guardar la imagen del mapa";
        QTest::newRow("picture: null device") << "picture" << "null device" << "";
    }

    void aPlaceThatHoldsNoRegularFileIsNeverReplaced()
    {
#ifdef Q_OS_UNIX
        QFETCH(QString, what);
        QFETCH(QString, kind);
        QFETCH(QString, told);
        if (oddNodes::isDevice(kind) && ::geteuid() != 0)
            QSKIP("device nodes are made with mknod, which needs root");
        const LinkedNode place(kind, fileName(what));
        QVERIFY(place.made());
        savePath = place.link();
        openWithMap();
        save(what);
        if (told.isEmpty()) {
            QVERIFY(errorBoxes().isEmpty());
        } else {
            TRY_COMPARE(errorBoxes().size(), 1);
            const QString message = errorBoxes().constFirst()->text();
            QVERIFY2(message.contains(QString("«%1»").arg(QDir::toNativeSeparators(savePath))), qPrintable(message));
            QVERIFY2(message.contains(told), qPrintable(message));
            errorBoxes().constFirst()->close();
        }
        QVERIFY(place.untouched());
        QVERIFY(!generate().isEmpty());
#else
        QSKIP("named pipes, sockets and device nodes as POSIX has them");
#endif
    }

    // As desktop programs name a file: the filter's extension on a name that
    // does not end in it, in any case.
    void aNameGetsTheFiltersExtension_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("page: none") << "page" << "mapa" << "mapa.html";
        QTest::newRow("page: another") << "page" << "mapa.v2" << "mapa.v2.html";
        QTest::newRow("page: the picture's") << "page" << "mapa.png" << "mapa.png.html";
        QTest::newRow("page: its own inside") << "page" << "mapa.html.bak" << "mapa.html.bak.html";
        QTest::newRow("page: in capitals") << "page" << "MAPA.HTML" << "MAPA.HTML";
        QTest::newRow("page: the short one") << "page" << "mapa.htm" << "mapa.htm";
        QTest::newRow("page: the short one, mixed case") << "page" << "Mapa.Htm" << "Mapa.Htm";
        QTest::newRow("page: a folder's dot") << "page" << "v1.0/mapa" << "v1.0/mapa.html";
        QTest::newRow("picture: none") << "picture" << "mapa" << "mapa.png";
        QTest::newRow("picture: another") << "picture" << "mapa.v2" << "mapa.v2.png";
        QTest::newRow("picture: the page's") << "picture" << "mapa.html" << "mapa.html.png";
        QTest::newRow("picture: in capitals") << "picture" << "MAPA.PNG" << "MAPA.PNG";
    }

    void aNameGetsTheFiltersExtension()
    {
        QFETCH(QString, what);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QTemporaryDir place;
        QVERIFY(QDir(place.path()).mkdir("v1.0"));
        savePath = place.filePath(typed);
        openWithMap();
        save(what);
        QVERIFY(errorBoxes().isEmpty());
        const QString path = place.filePath(saved);
        QCOMPARE(child<MapNotice>("mapNotice")->text(),
                 QString(what == "page" ? "Página guardada en «%1»." : "Imagen guardada en «%1».")
                     .arg(QDir::toNativeSeparators(path)));
        QVERIFY(readFile(path).startsWith(what == "page" ? "<!DOCTYPE html>" : "\x89PNG"));
        if (saved != typed)
            QVERIFY(!QFileInfo::exists(savePath));
    }

    // The dialogs that open in turn as the window saves, answered by answers:
    // for a file dialog, the name to type there or "" to cancel it; for a
    // question, "Yes" or "No". Returns what each dialog was: "dialog", or the
    // question's text. Each is answered from the event loop, as it may open
    // the next. A dialog answered once is never taken for a new one: the file
    // dialog is the active one again between its own question's answer and
    // its closing, however long a busy machine takes over that.
    QStringList answered(QStringList answers, const std::function<void()> &save)
    {
        QStringList dialogs;
        QList<QPointer<QWidget>> seen;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || seen.contains(modal))
                return;
            seen << modal;
            // One more than expected is turned down, and seen.
            const QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
            std::function<void()> answering = [modal] { modal->close(); };
            if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                dialogs << "dialog";
                auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
                name->setText(answer);
                if (!answer.isEmpty())
                    answering = [name] { QTest::keyClick(name, Qt::Key_Return); };
            } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                dialogs << box->text();
                QAbstractButton *button = box->button(answer == "Yes" ? QMessageBox::Yes : QMessageBox::No);
                answering = [button] { button->click(); };
            } else {
                dialogs << modal->metaObject()->className();
            }
            QMetaObject::invokeMethod(modal, answering, Qt::QueuedConnection);
        });
        watch.start(10);
        save();
        return dialogs;
    }

    // Where the extension leads to a file the dialog did not ask about, the
    // window asks before replacing it; not to replace it asks for a name again.
    void theFileTheExtensionLeadsToIsReplacedOnceTheUserSaysSo_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QStringList>("chosen"); // what the dialog gives, each time it is asked
        QTest::addColumn<QString>("answer");     // to the question, if asked
        QTest::addColumn<bool>("replaced");
        QTest::newRow("page: replaced") << "page" << QStringList{"mapa"} << "Yes" << true;
        QTest::newRow("page: kept, then cancelled") << "page" << QStringList{"mapa", ""} << "No" << false;
        QTest::newRow("picture: replaced") << "picture" << QStringList{"mapa.v2"} << "Yes" << true;
        QTest::newRow("picture: kept, then cancelled") << "picture" << QStringList{"mapa.v2", ""} << "No" << false;
        // The dialog asked about that name itself.
        QTest::newRow("picture: named in full") << "picture" << QStringList{"mapa.v2.png"} << "" << true;
    }

    void theFileTheExtensionLeadsToIsReplacedOnceTheUserSaysSo()
    {
        QFETCH(QString, what);
        QFETCH(QStringList, chosen);
        QFETCH(QString, answer);
        QFETCH(bool, replaced);
        const QString named = what == "page" ? "mapa.html" : "mapa.v2.png";
        const QString path = folder.filePath(named);
        const QByteArray earlier = "a file saved earlier";
        QVERIFY(writeFile(path, earlier));
        openWithMap();
        QStringList suggested;
        form->setSaveFileChooser([&](const QString &, const QString &offered, const QString &) {
            suggested << offered;
            return chosen.isEmpty() ? QString() : folder.filePath(chosen.takeFirst());
        });
        const QStringList dialogs = answered({answer}, [&] { save(what); });
        QCOMPARE(dialogs, answer.isEmpty() ? QStringList()
                                           : QStringList{QString("Ya existe «%1». ¿Quiere reemplazarlo por %2?")
                                                             .arg(QDir::toNativeSeparators(path),
                                                                  what == "page" ? "la página del mapa"
                                                                                 : "la imagen del mapa")});
        // Asked again, the dialog offers the name the extension made.
        if (answer == "No")
            QCOMPARE(suggested.constLast(), path);
        QVERIFY(chosen.isEmpty());
        QCOMPARE(readFile(path) != earlier, replaced);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), (QStringList{"google.html", named}));
    }

    // With the platform's dialog (Qt's own here): it asks about the file it
    // names, the window about the one the extension leads to.
    void theDialogAndTheWindowEachAskBeforeAFileIsReplaced_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("existing"); // a file in the documents folder; empty: none
        QTest::addColumn<QStringList>("answers");
        // "dialog", or whose question, the dialog's (Qt's words) or the window's
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<QString>("saved"); // empty: nothing is written
        QTest::newRow("page: a name without one") << "page" << "" << QStringList{"mapa"} << QStringList{"dialog"}
                                                  << "mapa.html";
        QTest::newRow("picture: without one, over a file")
            << "picture" << "mapa.png" << QStringList{"mapa", "Yes"} << QStringList{"dialog", "the window's"}
            << "mapa.png";
        QTest::newRow("picture: its own, over a file")
            << "picture" << "mapa.png" << QStringList{"mapa.png", "Yes"} << QStringList{"dialog", "the dialog's"}
            << "mapa.png";
        QTest::newRow("picture: another, over a file, kept")
            << "picture" << "mapa.v2.png" << QStringList{"mapa.v2", "No", ""}
            << QStringList{"dialog", "the window's", "dialog"} << "";
    }

    void theDialogAndTheWindowEachAskBeforeAFileIsReplaced()
    {
        QFETCH(QString, what);
        QFETCH(QString, existing);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, dialogs);
        QFETCH(QString, saved);
        const QDir documents(home->filePath("Documents"));
        const QByteArray earlier = "a file saved earlier";
        if (!existing.isEmpty())
            QVERIFY(writeFile(documents.filePath(existing), earlier));
        openWithMap(true);
        QStringList seen = answered(answers, [&] { save(what); });
        for (QString &dialog : seen) {
            if (dialog != "dialog") {
                QVERIFY2(dialog.contains(existing), qPrintable(dialog));
                dialog = dialog.startsWith("Ya existe «") ? "the window's" : "the dialog's";
            }
        }
        QCOMPARE(seen, dialogs);
        QVERIFY(errorBoxes().isEmpty());
        if (!saved.isEmpty())
            QVERIFY(readFile(documents.filePath(saved)).startsWith(what == "page" ? "<!DOCTYPE html>" : "\x89PNG"));
        if (!existing.isEmpty() && saved != existing)
            QCOMPARE(readFile(documents.filePath(existing)), earlier);
        QStringList files{existing, saved};
        files.removeAll(QString());
        files.removeDuplicates();
        QCOMPARE(documents.entryList(QDir::Files), files);
    }

    void aFileSavedOverKeepsItsPermissions_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("permissions");
        QTest::addColumn<bool>("readOnly"); // which only root may write
        const auto owner = QFile::ReadOwner | QFile::WriteOwner;
        const int readOnly = int(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        const int shared = int(owner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
        QTest::newRow("page: 0644") << "page" << int(owner | QFile::ReadGroup | QFile::ReadOther) << false;
        QTest::newRow("page: 0600") << "page" << int(owner) << false;
        QTest::newRow("page: 0750") << "page" << shared << false;
        QTest::newRow("page: 0444") << "page" << readOnly << true;
        QTest::newRow("page: 0400") << "page" << int(QFile::ReadOwner) << true;
        QTest::newRow("picture: 0750") << "picture" << shared << false;
        QTest::newRow("picture: 0444") << "picture" << readOnly << true;
    }

    void aFileSavedOverKeepsItsPermissions()
    {
        QFETCH(QString, what);
        savePath = folder.filePath(fileName(what));
        QFETCH(int, permissions);
        QFETCH(bool, readOnly);
        // The test's own folder belongs to whoever runs it.
        if (readOnly && QFileInfo(folder.path()).ownerId() != 0)
            QSKIP("only root may write over a read-only file");
        const QByteArray earlier = "<!DOCTYPE html>\r\n<p>a map saved earlier</p>\r\n";
        QVERIFY(writeFile(savePath, earlier));
        const auto given = QFileDevice::Permissions(permissions);
        QVERIFY(QFile::setPermissions(savePath, given));
        openWithMap();
        save(what);
        QVERIFY(errorBoxes().isEmpty());
        QVERIFY(readFile(savePath) != earlier);
        const auto userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
        QCOMPARE(int(QFileInfo(savePath).permissions() & ~userBits), permissions);
    }

    void aNewFileGetsTheModeTheUmaskGives_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("umask");
        for (const char *what : {"page", "picture"}) {
            QTest::addRow("%s, umask 022", what) << what << 022;
            QTest::addRow("%s, umask 027", what) << what << 027;
        }
    }

    // Whoever runs the program, root too: the umask decides who else may
    // read the file, as for any program's new file.
    void aNewFileGetsTheModeTheUmaskGives()
    {
#ifdef Q_OS_UNIX
        QFETCH(QString, what);
        QFETCH(int, umask);
        savePath = folder.filePath(fileName(what));
        openWithMap();
        {
            const UmaskSet given{mode_t(umask)};
            save(what);
        }
        QVERIFY(errorBoxes().isEmpty());
        QVERIFY(readFile(savePath).startsWith(what == "page" ? "<!DOCTYPE html>" : "\x89PNG"));
        QCOMPARE(fileMode(savePath), QString::number(0666 & ~umask, 8));
#else
        QSKIP("a umask as POSIX has it");
#endif
    }
};

STUB_TEST_MAIN(TestPageExport)
#include "tst_page_export.moc"
