// The window without a mouse: every action from the keyboard, on the real page.
#include "engine_sync.h"
#include "test_main.h"
#include "window_fixture.h"
#include "app/map_notice.h"
#include "app/settings_panel.h"
#include "app/tform1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QToolButton>
#include <QWebEngineView>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>
#include <memory>

namespace {

// Return on the main keyboard, Enter on the keypad.
void addEnterKeys()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
}

// Gives window key events as the window system does: a press goes to the
// window's shortcuts first and, unless one takes it, to the focus. strokes
// reads "p100 r600 P600": a press or a release and its time in milliseconds,
// in capitals where Qt marks the event a repeat.
void strike(QWindow *window, const QString &strokes, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QString text;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        text = QStringLiteral("\r");
    else if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde && !(modifiers & Qt::ControlModifier))
        text = QChar(key);
    for (const QString &stroke : strokes.split(u' ')) {
        const bool press = stroke[0].toLower() == u'p';
        const bool marked = stroke[0].isUpper();
        const ulong time = stroke.mid(1).toULong();
        if (press && qt_sendShortcutOverrideEvent(window, time, key, modifiers, text, marked))
            continue;
        QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers, text, marked);
        event.setTimestamp(time);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QCoreApplication::sendEvent(window, &event);
    }
}

// The ways a window system reports a key held down: its repeats marked by Qt
// or not, each after a release of its own time or with no release between.
// Qt marks a repeat only when it finds its press queued behind the release,
// which on a busy machine it mostly does not.
enum class Repeats { Marked, MarkedWithReleases, Unmarked, UnmarkedWithReleases };
constexpr std::pair<Repeats, const char *> kRepeats[] = {
    {Repeats::Marked, "repeats marked"},
    {Repeats::MarkedWithReleases, "repeats marked, with releases"},
    {Repeats::Unmarked, "repeats unmarked"},
    {Repeats::UnmarkedWithReleases, "repeats unmarked, with releases"},
};

// A key pressed, held for repeats repeats 40 ms apart after half a second, and let go.
QString held(Repeats how, int repeats)
{
    const bool marked = how == Repeats::Marked || how == Repeats::MarkedWithReleases;
    const bool releases = how == Repeats::MarkedWithReleases || how == Repeats::UnmarkedWithReleases;
    QStringList strokes{"p100"};
    for (int i = 0; i < repeats; ++i) {
        const QString time = QString::number(600 + 40 * i);
        if (releases)
            strokes << (marked ? "R" : "r") + time;
        strokes << (marked ? "P" : "p") + time;
    }
    strokes << "r" + QString::number(600 + 40 * repeats);
    return strokes.join(u' ');
}

// The keys the map's menu names.
const QKeySequence kMenuKeys[] = {QKeySequence("Ctrl+T"), QKeySequence("F5"),           QKeySequence("Ctrl+S"),
                                  QKeySequence("Ctrl+E"), QKeySequence("Ctrl+Shift+C"), QKeySequence("Ctrl+Shift+H")};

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
    // Opens the window for a key pressed with the focus on focus: a widget of
    // the window's, once the map is there, or "retry" or "close", the notice's
    // buttons, shown while the library is missing. Returns that widget.
    QWidget *openFor(const QString &focus)
    {
        const bool onTheNotice = focus == "retry" || focus == "close";
        openWithMap(onTheNotice ? StubMapLibrary::Mode::Withhold : StubMapLibrary::Mode::Serve);
        form->findChild<MapHealth *>()->setRetryIntervals(3600000, 3600000);
        if (!onTheNotice)
            return waitForMap() ? child(qPrintable(focus)) : nullptr;
        if (!waitUntil([this] { return notice()->isVisible() && notice()->offersRetry(); }))
            return nullptr;
        if (focus == "retry")
            return notice()->findChild<QPushButton *>();
        return notice()->findChild<QToolButton *>();
    }
    // Gives target the focus as Tab does; the map has it once its page has.
    void focusOn(QWidget *target)
    {
        target->setFocus(Qt::TabFocusReason);
        if (target == view())
            QVERIFY(waitUntil([this] { return eval("document.hasFocus()").toBool(); }));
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

    // The rule, on a press that acts as it comes (Return on a button), one that
    // acts as it goes (Space) and a shortcut.
    void aPressIsARepeatByItsFlagItsReleaseOrItsTime_data()
    {
        QTest::addColumn<QString>("strokes");
        QTest::addColumn<int>("acts"); // how often the key acts
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("key");
        const std::pair<const char *, std::pair<const char *, int>> sequences[] = {
            {"a press", {"p100 r180", 1}},
            {"two presses", {"p100 r180 p400 r480", 2}},
            {"repeats marked", {"p100 P600 P640 r700", 1}},
            {"repeats marked, with releases", {"p100 R600 P600 R640 P640 r700", 1}},
            {"repeats unmarked, after releases of their time", {"p100 r600 p600 r640 p640 r700", 1}},
            {"repeats unmarked, without releases", {"p100 p600 p640 r700", 1}},
            {"repeats marked and not", {"p100 R600 P600 r640 p640 R680 P680 r700", 1}},
            {"a press a millisecond after a release", {"p100 r180 p181 r260", 2}},
            {"presses without a time", {"p0 r0 p0 r0", 2}},
            {"held twice", {"p100 r600 p600 r700 p900 r1500 p1500 r1600", 2}},
        };
        const std::pair<const char *, std::pair<const char *, int>> targets[] = {
            {"Return on Generar Mapa", {"bMostrar", Qt::Key_Return}},
            {"Space on Alternar visibilidad SV", {"Button1", Qt::Key_Space}},
            {"F5 in the map", {"wbWeb", Qt::Key_F5}},
        };
        for (const auto &[sequence, strokes] : sequences) {
            for (const auto &[target, key] : targets)
                QTest::addRow("%s, %s", target, sequence)
                    << strokes.first << strokes.second << key.first << key.second;
        }
    }

    void aPressIsARepeatByItsFlagItsReleaseOrItsTime()
    {
        QFETCH(QString, strokes);
        QFETCH(int, acts);
        QFETCH(QString, target);
        QFETCH(int, key);
        openWithMap();
        QVERIFY(waitForMap());
        auto *panel = child<SettingsPanel>("pProperty");
        QSignalSpy generated(panel, &SettingsPanel::generateRequested);
        QSignalSpy toggled(panel, &SettingsPanel::toggleRequested);
        QSignalSpy reloaded(form->findChild<QAction *>("reloadMapAction"), &QAction::triggered);
        focusOn(child(qPrintable(target)));
        strike(form->windowHandle(), strokes, key);
        const QSignalSpy &acted = key == Qt::Key_Return ? generated : key == Qt::Key_Space ? toggled : reloaded;
        QCOMPARE(acted.size(), acts);
        QCOMPARE(generated.size() + toggled.size() + reloaded.size(), acts);
    }

    void aKeyHeldDownPressesOnce_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("logged"); // what the page logs for the command it presses
        addEnterKeys();
        QTest::addColumn<int>("repeats"); // how the window system reports them, a Repeats
        const std::pair<const char *, const char *> targets[] = {
            {"eLong", "Map"}, {"eLat", "Map"}, {"bMostrar", "Map"}, {"Button1", "setVisible"}};
        for (const auto &[how, repeats] : kRepeats) {
            for (const auto &[target, logged] : targets) {
                QTest::addRow("%s, Return, %s", target, repeats)
                    << target << logged << int(Qt::Key_Return) << int(Qt::NoModifier) << int(how);
                QTest::addRow("%s, Enter, %s", target, repeats)
                    << target << logged << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << int(how);
            }
            QTest::addRow("bMostrar, Space, %s", repeats)
                << "bMostrar" << "Map" << int(Qt::Key_Space) << int(Qt::NoModifier) << int(how);
            QTest::addRow("Button1, Space, %s", repeats)
                << "Button1" << "setVisible" << int(Qt::Key_Space) << int(Qt::NoModifier) << int(how);
        }
    }

    // The command of a key held down reaches the page once.
    void aKeyHeldDownPressesOnce()
    {
        QFETCH(QString, target);
        QFETCH(QString, logged);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, repeats);
        openWithMap();
        QVERIFY(waitForMap());
        const qsizetype before = stubLog(page(), logged).size();
        child(qPrintable(target))->setFocus(Qt::TabFocusReason);
        // An odd count: repeats taken for presses would toggle the panorama back.
        strike(form->windowHandle(), held(Repeats(repeats), 31), key, Qt::KeyboardModifiers(modifiers));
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

    // The keys that act beyond the panel's buttons, held the way a busy
    // machine reports them.
    void everyKeyThatActsActsOnceHeldDown_data()
    {
        QTest::addColumn<QString>("focus"); // a widget, or "retry" and "close" for the notice's buttons
        addEnterKeys();
        QTest::addColumn<QString>("acts"); // the signal of what acts
        const auto row = [](const char *name, const char *focus, int key, Qt::KeyboardModifiers modifiers,
                            const char *acts) {
            QTest::newRow(name) << focus << key << int(modifiers) << acts;
        };
        row("F5 in the map", "wbWeb", Qt::Key_F5, Qt::NoModifier, "reloadMapAction");
        row("Return on Reintentar", "retry", Qt::Key_Return, Qt::NoModifier, "retry");
        row("Enter on Reintentar", "retry", Qt::Key_Enter, Qt::KeypadModifier, "retry");
        row("Space on Reintentar", "retry", Qt::Key_Space, Qt::NoModifier, "retry");
        row("Return on the notice's close button", "close", Qt::Key_Return, Qt::NoModifier, "close");
        row("Space on the notice's close button", "close", Qt::Key_Space, Qt::NoModifier, "close");
        row("Ctrl+T", "cbTypMap", Qt::Key_T, Qt::ControlModifier, "takeMapViewAction");
        row("Ctrl+S", "cbTypMap", Qt::Key_S, Qt::ControlModifier, "saveMapPageAction");
        row("Ctrl+E", "cbTypMap", Qt::Key_E, Qt::ControlModifier, "saveMapPictureAction");
        row("Ctrl+Shift+C", "cbTypMap", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, "copyMapLinkAction");
    }

    void everyKeyThatActsActsOnceHeldDown()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, acts);
        QWidget *target = openFor(focus);
        QVERIFY(target);
        int saveDialogs = 0;
        form->setSaveFileChooser([&](const QString &, const QString &, const QString &) {
            ++saveDialogs;
            return QString();
        });
        std::unique_ptr<QSignalSpy> acted;
        if (acts == "retry")
            acted = std::make_unique<QSignalSpy>(notice(), &MapNotice::retryClicked);
        else if (acts == "close")
            acted = std::make_unique<QSignalSpy>(static_cast<QAbstractButton *>(target), &QAbstractButton::clicked);
        else
            acted = std::make_unique<QSignalSpy>(form->findChild<QAction *>(acts), &QAction::triggered);
        const qsizetype requests = library.libraryRequests().size();
        focusOn(target);
        strike(form->windowHandle(), held(Repeats::UnmarkedWithReleases, 30), key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(acted->size(), 1);
        if (acts == "saveMapPageAction" || acts == "saveMapPictureAction")
            QCOMPARE(saveDialogs, 1);
        // A reload fetches the library anew, once.
        if (acts == "reloadMapAction" || acts == "retry") {
            TRY_COMPARE(library.libraryRequests().size(), requests + 1);
            QVERIFY(!waitUntil([&] { return library.libraryRequests().size() > requests + 1; }, 300));
        }
        if (acts == "close")
            QVERIFY(notice()->isHidden());
    }

    // Keys that type, delete or move go on with every repeat: in a text box,
    // a list and the slider, as on any desktop.
    void keysThatTypeDeleteOrMoveRepeat_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("before"); // a box's text and where the cursor is, a list's item, a slider's value
        addEnterKeys();
        QTest::addColumn<QString>("after"); // after the key held for five repeats
        QTest::newRow("Backspace in a box") << "eLong" << "41.118698|9" << int(Qt::Key_Backspace)
                                            << int(Qt::NoModifier) << "41.|3";
        QTest::newRow("Delete in a box") << "eLat" << "41.118698|0" << int(Qt::Key_Delete) << int(Qt::NoModifier)
                                         << "698|0";
        QTest::newRow("a digit in a box") << "eLong" << "|0" << int(Qt::Key_5) << int(Qt::NoModifier) << "555555|6";
        QTest::newRow("a keypad digit in a box") << "eLat" << "|0" << int(Qt::Key_7) << int(Qt::KeypadModifier)
                                                 << "777777|6";
        QTest::newRow("Space in a box") << "eLong" << "|0" << int(Qt::Key_Space) << int(Qt::NoModifier) << "      |6";
        QTest::newRow("Left in a box") << "eLong" << "41.118698|9" << int(Qt::Key_Left) << int(Qt::NoModifier)
                                       << "41.118698|3";
        QTest::newRow("Shift+Right in a box") << "eLat" << "41.118698|0" << int(Qt::Key_Right)
                                              << int(Qt::ShiftModifier) << "41.118698|6";
        QTest::newRow("Down in a list") << "cbTMPosition" << "BOTTOM" << int(Qt::Key_Down) << int(Qt::NoModifier)
                                        << "TOP_LEFT";
        QTest::newRow("Right on the slider") << "tbZoom" << "5" << int(Qt::Key_Right) << int(Qt::NoModifier)
                                             << "11";
        // A step of 10: once is 10.
        QTest::newRow("Page Up on the slider") << "tbZoom" << "0" << int(Qt::Key_PageUp) << int(Qt::NoModifier)
                                               << "20";
    }

    void keysThatTypeDeleteOrMoveRepeat()
    {
        QFETCH(QString, input);
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, after);
        openWithMap();
        QWidget *widget = child(qPrintable(input));
        // Before the text: the focus from Tab selects a box's whole text.
        widget->setFocus(Qt::TabFocusReason);
        const auto edit = qobject_cast<QLineEdit *>(widget);
        const auto list = qobject_cast<QComboBox *>(widget);
        const auto slider = qobject_cast<QSlider *>(widget);
        if (edit) {
            edit->setText(before.section(u'|', 0, 0));
            edit->setCursorPosition(before.section(u'|', 1).toInt());
        } else if (list) {
            list->setCurrentText(before);
        } else {
            slider->setValue(before.toInt());
        }
        strike(form->windowHandle(), held(Repeats::UnmarkedWithReleases, 5), key, Qt::KeyboardModifiers(modifiers));
        if (edit) {
            const int cursor = edit->hasSelectedText() ? edit->selectionEnd() : edit->cursorPosition();
            QCOMPARE(edit->text() + u'|' + QString::number(cursor), after);
        } else if (list) {
            QCOMPARE(list->currentText(), after);
        } else {
            QCOMPARE(QString::number(slider->value()), after);
        }
    }

    // Each key of the map's menu reaches what it does, once, from every kind of
    // widget in the window: there its action, or, while that is disabled, what
    // says why.
    void theMenusKeysActWhereverTheFocusIs_data()
    {
        QTest::addColumn<QString>("focus"); // a widget, or "retry" and "close" for the notice's buttons
        QTest::addColumn<QKeySequence>("keys");
        const std::pair<const char *, const char *> places[] = {
            {"a text box", "eLong"},      {"the other text box", "eLat"},        {"a list", "cbTypMap"},
            {"a check box", "chDrag"},    {"the slider", "tbZoom"},               {"a button", "bMostrar"},
            {"the map", "wbWeb"},         {"the notice's Reintentar", "retry"}, {"the notice's close button", "close"},
        };
        for (const auto &[place, focus] : places) {
            for (const QKeySequence &keys : kMenuKeys)
                QTest::addRow("%s in %s", qPrintable(keys.toString()), place) << focus << keys;
        }
    }

    void theMenusKeysActWhereverTheFocusIs()
    {
        QFETCH(QString, focus);
        QFETCH(QKeySequence, keys);
        QWidget *target = openFor(focus);
        QVERIFY(target);
        form->setSaveFileChooser([](const QString &, const QString &, const QString &) { return QString(); });
        // The menu's action for the key, and what stands for it while it is disabled.
        QList<std::shared_ptr<QSignalSpy>> bindings;
        for (QAction *action : view()->actions()) {
            if (action->shortcut() == keys)
                bindings << std::make_shared<QSignalSpy>(action, &QAction::triggered);
        }
        QCOMPARE(bindings.size(), 1);
        for (QShortcut *shortcut : form->findChildren<QShortcut *>()) {
            if (shortcut->key() == keys)
                bindings << std::make_shared<QSignalSpy>(shortcut, &QShortcut::activated);
        }
        focusOn(target);
        QVERIFY(QApplication::focusWidget() == target || target->isAncestorOf(QApplication::focusWidget()));
        const QKeyCombination key = keys[0];
        strike(form->windowHandle(), "p100 r180", key.key(), key.keyboardModifiers());
        int acted = 0;
        for (const auto &spy : bindings)
            acted += spy->size();
        QCOMPARE(acted, 1);
        // With the map on screen, the action itself.
        if (form->findChild<MapHealth *>()->state() == MapHealth::State::Ready)
            QCOMPARE(bindings.first()->size(), 1);
    }

    // The text boxes keep every key of the platform's that is not the menu's.
    void theTextBoxesKeepTheirOtherKeys_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<int>("cursor"); // where the cursor goes from the middle of "41.118698"
        for (const auto &[standard, cursor] : {std::pair{QKeySequence::MoveToEndOfLine, 9},
                                              std::pair{QKeySequence::MoveToStartOfLine, 0}}) {
            for (const QKeySequence &keys : QKeySequence::keyBindings(standard)) {
                if (!std::count(std::begin(kMenuKeys), std::end(kMenuKeys), keys))
                    QTest::newRow(qPrintable(keys.toString())) << keys << cursor;
            }
        }
    }

    void theTextBoxesKeepTheirOtherKeys()
    {
        QFETCH(QKeySequence, keys);
        QFETCH(int, cursor);
        openWithMap();
        auto *edit = child<QLineEdit>("eLat");
        edit->setFocus(Qt::TabFocusReason);
        edit->setText("41.118698");
        edit->setCursorPosition(4);
        const QKeyCombination key = keys[0];
        strike(form->windowHandle(), "p100 r180", key.key(), key.keyboardModifiers());
        QCOMPARE(edit->cursorPosition(), cursor);
        QCOMPARE(edit->text(), QString("41.118698"));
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
