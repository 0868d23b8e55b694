// The map area's context menu, opened by a right click in the real page.
#include "engine_sync.h"
#include "test_main.h"
#include "window_fixture.h"
#include "app/tform1.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSlider>
#include <QWebEngineView>
#include <QWindow>

namespace {

// A label on the map, as the map's own would be. The engine drops clicks on a
// page that has painted nothing yet: the real library paints its tiles at once,
// the stand-in nothing, so the label goes on before any click, and the page
// says when a frame has shown it.
const QString kLabel = QStringLiteral("Tarragona, España");
const QString kPutLabel = QStringLiteral(
    "(function(){var p=document.createElement('p');p.id='label';p.textContent=%1;"
    "document.getElementById('map_canvas').prepend(p);"
    "requestAnimationFrame(function(){requestAnimationFrame(function(){window.labelShown=true;});});})()");
const QString kSelectLabel = QStringLiteral(
    "(function(){var p=document.getElementById('label');var r=document.createRange();r.selectNodeContents(p);"
    "getSelection().removeAllRanges();getSelection().addRange(r);var b=p.getBoundingClientRect();"
    "return [Math.round(b.left+b.width/2),Math.round(b.top+b.height/2)];})()");

// The window's own items, in order.
const QStringList kItems{"Tomar la vista del mapa", "Volver a cargar el mapa",  "Guardar página del mapa…",
                         "Guardar imagen del mapa…", "Copiar imagen del mapa", "Copiar enlace del mapa",
                         "Copiar código del mapa"};

QStringList captions(const QMenu *menu)
{
    QStringList shown;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            shown << action->text();
    }
    return shown;
}

} // namespace

class TestMapMenu final : public QObject, private WindowFixture
{
    Q_OBJECT

private:
    QWebEngineView *view() { return child<QWebEngineView>("wbWeb"); }

    // Moves the mouse to a point of a widget and clicks there, through the
    // window system as a user's mouse does. A menu takes a click only once the
    // pointer has left the point where the menu opened, and Qt knows where the
    // pointer is from the window system's events alone: since Qt 6.8 a menu
    // opened before any such event ignores every click.
    static void clickAt(QWidget *widget, Qt::MouseButton button, QPoint at)
    {
        QWindow *window = widget->window()->windowHandle();
        const QPoint inWindow = widget->mapTo(widget->window(), at);
        QTest::mouseMove(window, inWindow);
        QTest::mouseClick(window, button, {}, inWindow);
    }

    // Right-clicks the map area at a point of the page and returns the menu
    // that opens.
    QMenu *openMenu(QPoint at)
    {
        clickAt(view(), Qt::RightButton, at);
        QMenu *menu = nullptr;
        (void)waitUntil([&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); });
        return menu;
    }
    static void choose(QMenu *menu, QAction *action)
    {
        clickAt(menu, Qt::LeftButton, menu->actionGeometry(action).center());
    }
    QPoint middleOfTheMap() { return view()->rect().center(); }

private slots:
    void init()
    {
        QVERIFY(openWindow());
        QVERIFY(waitForMapPage());
        QVERIFY(waitForMap());
        eval(kPutLabel.arg(QString("'%1'").arg(kLabel)));
        TRY_VERIFY(eval("window.labelShown === true").toBool());
    }
    void cleanup()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        form.reset();
    }

    void withoutSelectedTextOnlyTheWindowsItemsAreOffered()
    {
        QMenu *menu = openMenu(middleOfTheMap());
        QVERIFY(menu);
        QCOMPARE(captions(menu), kItems);
        QStringList keys;
        for (const QAction *action : menu->actions()) {
            keys << action->shortcut().toString();
            QVERIFY2(action->isEnabled(), qPrintable(action->text()));
        }
        QCOMPARE(keys, (QStringList{"Ctrl+T", "F5", "Ctrl+S", "Ctrl+E", "", "Ctrl+Shift+C", "Ctrl+Shift+H"}));
        // Nothing of the engine's standard menu: no navigation, saving or source.
        for (const QWebEnginePage::WebAction gone : {QWebEnginePage::Back, QWebEnginePage::Forward,
                                                      QWebEnginePage::Reload, QWebEnginePage::SavePage,
                                                      QWebEnginePage::ViewSource})
            QVERIFY(!menu->actions().contains(page()->action(gone)));
    }

    void selectedTextAddsTheEnginesCopyAndSelectAll()
    {
        const QVariantList at = eval(kSelectLabel).toList();
        QCOMPARE(at.size(), 2);
        QMenu *menu = openMenu(QPoint(at[0].toInt(), at[1].toInt()));
        QVERIFY(menu);
        QList<QAction *> actions = menu->actions();
        QCOMPARE(actions.size(), 3 + kItems.size());
        // The engine's own actions, with the program's Spanish captions whatever the system.
        QCOMPARE(actions[0], page()->action(QWebEnginePage::Copy));
        QCOMPARE(actions[1], page()->action(QWebEnginePage::SelectAll));
        QVERIFY(actions[2]->isSeparator());
        QCOMPARE(captions(menu), QStringList({"Copiar", "Seleccionar todo"}) + kItems);

        QGuiApplication::clipboard()->clear();
        actions[0]->trigger();
        TRY_COMPARE(QGuiApplication::clipboard()->text(), kLabel);
    }

    // The map moved as a user moves it; the next map is built where it was left.
    void takeTheViewPutsTheMapOnScreenInThePanel()
    {
        child<QComboBox>("cbTypMap")->setCurrentText("HYBRID");
        eval("map.setCenter({lat: 48.8583701, lng: 2.2944813}); map.setZoom(15); "
             "map.setMapTypeId(google.maps.MapTypeId.TERRAIN)");
        QMenu *menu = openMenu(middleOfTheMap());
        QVERIFY(menu);
        QAction *take = menu->actions().constFirst();
        QCOMPARE(take->text(), QString("Tomar la vista del mapa"));
        QVERIFY(take->isEnabled());
        QCOMPARE(take->shortcut(), QKeySequence("Ctrl+T"));
        const int maps = stubLog(page(), "Map").size();
        choose(menu, take);
        TRY_COMPARE(child<QLineEdit>("eLong")->text(), QString("48.858370"));
        QCOMPARE(child<QLineEdit>("eLat")->text(), QString("2.294481"));
        QCOMPARE(child<QSlider>("tbZoom")->value(), 15);
        QCOMPARE(child<QComboBox>("cbTypMap")->currentText(), QString("TERRAIN"));
        QCOMPARE(stubLog(page(), "Map").size(), maps);

        const QString built = optionsOf(generate());
        const QString view = R"("center":{"lat":48.85837,"lng":2.294481},"mapTypeId":"MapTypeId.TERRAIN","zoom":15,)";
        QVERIFY2(built.contains(view), qPrintable(built));
    }

    void saveAsksWhereThenWritesThePage()
    {
        QStringList asked;
        form->setSaveFileChooser([&](const QString &caption, const QString &, const QString &) {
            asked << caption;
            return folder.filePath("mapa.html");
        });
        QMenu *menu = openMenu(middleOfTheMap());
        QVERIFY(menu);
        QAction *save = menu->actions().at(2);
        QCOMPARE(save->text(), QString("Guardar página del mapa…"));
        QCOMPARE(save->shortcut(), QKeySequence("Ctrl+S"));
        choose(menu, save);
        QCOMPARE(asked, QStringList{"Guardar página del mapa"});
        QVERIFY(QFile::exists(folder.filePath("mapa.html")));
    }

    // The code is that of the panel as it is, not of the map on screen.
    void copyCodePutsThePanelsMapOnTheClipboard()
    {
        child<QComboBox>("cbTypMap")->setCurrentText("SATELLITE");
        QGuiApplication::clipboard()->setText("copied before");
        QMenu *menu = openMenu(middleOfTheMap());
        QVERIFY(menu);
        QAction *copyCode = menu->actions().constLast();
        QCOMPARE(copyCode->text(), QString("Copiar código del mapa"));
        choose(menu, copyCode);
        const QString code = QGuiApplication::clipboard()->text();
        QVERIFY2(code.startsWith("<!DOCTYPE html>\n") && code.contains("\n          mapTypeId: \"satellite\",\n"),
                 qPrintable(code));
        QVERIFY(eval("map.getMapTypeId() === google.maps.MapTypeId.ROADMAP").toBool());
    }

    void reloadBringsTheStartUpMapBack()
    {
        const QList<QJsonObject> startUp = stubLog(page());
        QVERIFY(!generate().isEmpty());
        // The page copy and the text box hold the page as written at start-up only.
        const QString copyPath = folder.filePath("google.html");
        QFile copy(copyPath);
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write("edited by the user");
        copy.close();
        child<QPlainTextEdit>("Memo1")->setPlainText("memo");

        QMenu *menu = openMenu(middleOfTheMap());
        QVERIFY(menu);
        QAction *reload = menu->actions().at(1);
        QCOMPARE(reload->text(), QString("Volver a cargar el mapa"));
        eval("window.beforeReload = true");
        MapPageLoad reloaded(page());
        choose(menu, reload);

        QVERIFY(reloaded.wait());
        QVERIFY(waitForMap());
        QVERIFY(eval("window.beforeReload === undefined").toBool());
        QCOMPARE(stubLog(page()), startUp);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("edited by the user"));
        QCOMPARE(child<QPlainTextEdit>("Memo1")->toPlainText(), QString("memo"));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }
};

STUB_TEST_MAIN(TestMapMenu)
#include "tst_map_menu.moc"
