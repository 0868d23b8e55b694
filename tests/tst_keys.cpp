// The window without a mouse: every action from the keyboard, on the real page.
#include "engine_sync.h"
#include "test_main.h"
#include "window_fixture.h"
#include "app/map_notice.h"
#include "app/tform1.h"

#include <QAction>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QWebEngineView>
#include <QWindow>

namespace {

// Return on the main keyboard, Enter on the keypad.
void addEnterKeys()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
}

} // namespace

class TestKeys final : public QObject, private WindowFixture
{
    Q_OBJECT

    QWebEngineView *view() { return child<QWebEngineView>("wbWeb"); }
    MapNotice *notice() { return child<MapNotice>("mapNotice"); }

    void openWithMap(StubMapLibrary::Mode mode = StubMapLibrary::Mode::Serve)
    {
        QVERIFY(openWindow(mode));
        QVERIFY(waitForMapPage());
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    // The key pressed where the focus is, as the keyboard would.
    static void press(int key, int modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }
    // Waits for the page to log what the key makes the window send it, then
    // returns how many entries of that kind the page holds once whatever the
    // window sent before a question of the test's own has run.
    qsizetype countAfter(const QString &what, qsizetype before)
    {
        (void)waitUntil([&] { return stubLog(page(), what).size() > before; });
        eval("0");
        return stubLog(page(), what).size();
    }

private slots:
    void cleanup()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        form.reset();
    }

    void returnOnAFocusedButtonPressesIt_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("logged"); // what the page logs for the button's command
        addEnterKeys();
        for (const auto &[button, logged] : {std::pair{"bMostrar", "Map"}, std::pair{"Button1", "setVisible"}}) {
            QTest::addRow("%s, Return", button) << button << logged << int(Qt::Key_Return) << int(Qt::NoModifier);
            QTest::addRow("%s, Enter", button) << button << logged << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        }
    }

    void returnOnAFocusedButtonPressesIt()
    {
        QFETCH(QString, button);
        QFETCH(QString, logged);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        openWithMap();
        QVERIFY(waitForMap());
        const qsizetype before = stubLog(page(), logged).size();
        child(qPrintable(button))->setFocus(Qt::TabFocusReason);
        press(key, modifiers);
        QCOMPARE(countAfter(logged, before), before + 1);
        QVERIFY(errorBoxes().isEmpty());
    }

    void returnInACoordinateBoxBuildsTheMap_data()
    {
        QTest::addColumn<QString>("box");
        addEnterKeys();
        for (const char *box : {"eLong", "eLat"}) {
            QTest::addRow("%s, Return", box) << box << int(Qt::Key_Return) << int(Qt::NoModifier);
            QTest::addRow("%s, Enter", box) << box << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        }
    }

    void returnInACoordinateBoxBuildsTheMap()
    {
        QFETCH(QString, box);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        openWithMap();
        QVERIFY(waitForMap());
        auto *edit = child<QLineEdit>(qPrintable(box));
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, "12.5");
        const qsizetype before = stubLog(page(), "Map").size();
        // Leaving the box builds nothing; Return in it builds the map once.
        press(Qt::Key_Tab);
        edit->setFocus(Qt::TabFocusReason);
        press(key, modifiers);
        QCOMPARE(countAfter("Map", before), before + 1);
        const QJsonObject centre = QJsonDocument::fromJson(optionsOf(stubLog(page(), "Map").constLast()).toUtf8())
                                       .object()["center"]
                                       .toObject();
        QCOMPARE(centre[box == "eLong" ? "lat" : "lng"].toDouble(), 12.5);
        QCOMPARE(QApplication::focusWidget(), edit);
    }

    void aKeyHeldDownPressesOnce_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("logged"); // what the page logs for the command it presses
        addEnterKeys();
        QTest::addColumn<bool>("releases"); // whether each repeat comes with a release, as some X servers send
        const std::pair<const char *, const char *> targets[] = {
            {"eLong", "Map"}, {"eLat", "Map"}, {"bMostrar", "Map"}, {"Button1", "setVisible"}};
        for (const auto &[target, logged] : targets) {
            for (const bool releases : {false, true}) {
                const char *repeats = releases ? "repeated with releases" : "repeated";
                QTest::addRow("%s, Return %s", target, repeats)
                    << target << logged << int(Qt::Key_Return) << int(Qt::NoModifier) << releases;
                QTest::addRow("%s, Enter %s", target, repeats)
                    << target << logged << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << releases;
            }
        }
        QTest::addRow("bMostrar, Space") << "bMostrar" << "Map" << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
        QTest::addRow("Button1, Space") << "Button1" << "setVisible" << int(Qt::Key_Space) << int(Qt::NoModifier)
                                        << true;
    }

    // As the window system delivers a key held down: its press, then
    // repeats marked as such, then its release.
    void aKeyHeldDownPressesOnce()
    {
        QFETCH(QString, target);
        QFETCH(QString, logged);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, releases);
        openWithMap();
        QVERIFY(waitForMap());
        const qsizetype before = stubLog(page(), logged).size();
        child(qPrintable(target))->setFocus(Qt::TabFocusReason);
        QWindow *window = form->windowHandle();
        const auto mods = Qt::KeyboardModifiers(modifiers);
        const QString text = key == Qt::Key_Space ? " " : "\r";
        QTest::simulateEvent(window, true, key, mods, text, false);
        // An odd count: repeats taken for presses would toggle the panorama back.
        for (int i = 0; i < 31; ++i) {
            if (releases)
                QTest::simulateEvent(window, false, key, mods, text, true);
            QTest::simulateEvent(window, true, key, mods, text, true);
        }
        QTest::simulateEvent(window, false, key, mods, text, false);
        // The other button, pressed afterwards, runs once the window has sent
        // all it was going to send for the key: one command at a time, in order.
        const bool toggles = logged == "setVisible";
        const QString after = toggles ? "Map" : "setVisible";
        const qsizetype othersBefore = stubLog(page(), after).size();
        QTest::mouseClick(child<QPushButton>(toggles ? "bMostrar" : "Button1"), Qt::LeftButton);
        TRY_COMPARE(stubLog(page(), after).size(), othersBefore + 1);
        QCOMPARE(stubLog(page(), logged).size(), before + 1);
        QVERIFY(errorBoxes().isEmpty());
    }

    void f5ReloadsTheMapWhereverTheFocusIs_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("in the panel") << "eLat";
        QTest::newRow("in the map") << "wbWeb";
    }

    void f5ReloadsTheMapWhereverTheFocusIs()
    {
        QFETCH(QString, focus);
        openWithMap();
        QVERIFY(waitForMap());
        eval("window.beforeTheReload = true");
        child(qPrintable(focus))->setFocus(Qt::TabFocusReason);
        MapPageLoad reload(view());
        press(Qt::Key_F5);
        QVERIFY(reload.wait());
        QVERIFY(waitForMap());
        QVERIFY(eval("window.beforeTheReload === undefined").toBool());
    }

    void menuKeysOpenTheMapsMenuInTheMap_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }

    void menuKeysOpenTheMapsMenuInTheMap()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        openWithMap();
        QVERIFY(waitForMap());
        // Not from the panel, where they are the panel's own.
        child("cbTypMap")->setFocus(Qt::TabFocusReason);
        press(key, modifiers);
        QVERIFY(!waitUntil([] { return QApplication::activePopupWidget() != nullptr; }, 300));

        view()->setFocus(Qt::TabFocusReason);
        QVERIFY(view()->isAncestorOf(QApplication::focusWidget()));
        press(key, modifiers);
        QMenu *menu = nullptr;
        TRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        QCOMPARE(menu->actions(), view()->actions());
        // The page has no caret, so the menu opens amid the map.
        QCOMPARE(menu->pos(), view()->mapToGlobal(view()->rect().center()));
        // Its reload shows its key.
        auto *reload = form->findChild<QAction *>("reloadMapAction");
        QVERIFY(menu->actions().contains(reload));
        QCOMPARE(reload->shortcut(), QKeySequence(Qt::Key_F5));
    }

    void theNoticesButtonsAreReachedWithTab_data()
    {
        addEnterKeys();
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }

    // And pressed with either Enter key.
    void theNoticesButtonsAreReachedWithTab()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        openWithMap(StubMapLibrary::Mode::Withhold);
        TRY_VERIFY(notice()->isVisible());
        notice()->hide();
        auto *edit = child<QLineEdit>("eLong");
        edit->setFocus(Qt::TabFocusReason);
        // The page again, and the library missing again.
        press(Qt::Key_F5);
        TRY_VERIFY(notice()->isVisible());
        QVERIFY(notice()->offersRetry());
        // Appearing, it leaves the focus where it was.
        QCOMPARE(QApplication::focusWidget(), edit);

        auto *retry = notice()->findChild<QPushButton *>();
        auto *close = notice()->findChild<QToolButton *>();
        QList<QWidget *> reached;
        // Where the page has the focus, by its place in the page, while the
        // page's own surface has the window's.
        const auto inPage = [this] { return QApplication::focusWidget() == view()->focusProxy(); };
        const auto focusedInPage = [this] {
            return eval("Array.prototype.indexOf.call(document.querySelectorAll('*'), document.activeElement)");
        };
        for (int i = 0; i < 60 && !reached.contains(close); ++i) {
            const bool wasInPage = inPage();
            const QVariant before = wasInPage ? focusedInPage() : QVariant();
            press(Qt::Key_Tab);
            // The page moves the focus through its own parts first, then hands it on.
            if (wasInPage)
                QVERIFY(waitUntil([&] { return !inPage() || focusedInPage() != before; }));
            if (notice()->isAncestorOf(QApplication::focusWidget()))
                reached << QApplication::focusWidget();
        }
        QCOMPARE(reached, (QList<QWidget *>{retry, close}));

        // The key on "Reintentar" loads the page again at once.
        press(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), retry);
        const qsizetype requests = library.libraryRequests().size();
        press(key, modifiers);
        TRY_VERIFY(library.libraryRequests().size() > requests);

        // On the close button it closes the notice; the focus stays in the map.
        TRY_VERIFY(notice()->isVisible());
        close->setFocus(Qt::TabFocusReason);
        press(key, modifiers);
        QVERIFY(!notice()->isVisible());
        QVERIFY(view()->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == view());
    }
};

STUB_TEST_MAIN(TestKeys)
#include "tst_keys.moc"
