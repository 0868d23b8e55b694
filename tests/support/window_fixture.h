#pragma once

#include "child_of.h"
#include "engine_sync.h"
#include "stub_library.h"
#include "app/tform1.h"
#include "bridge/map_health.h"

#include <QAction>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <functional>
#include <memory>

// The window on a profile of its own that serves the stand-in map library,
// with its page copy in a temporary folder. A test derives from it for one
// profile over its whole run, or holds one for a row of its own.
struct WindowFixture
{
    QWebEngineProfile profile;
    StubMapLibrary library{&profile};
    QTemporaryDir folder;
    std::unique_ptr<TForm1> form;
    // The window's start-up load of the map page.
    std::unique_ptr<MapPageLoad> startUp;
    // How often the window asked for its profile: once, when the web engine starts.
    int profileRequests = 0;

    // Makes a new window, not shown, writing its page copy to copyPath (empty:
    // google.html in the folder); asked runs when it asks for the profile.
    void makeWindow(const QString &copyPath = QString(), std::function<void()> asked = nullptr)
    {
        profileRequests = 0;
        form = std::make_unique<TForm1>(
            [this, asked = std::move(asked)] {
                ++profileRequests;
                if (asked)
                    asked();
                return &profile;
            },
            copyPath.isEmpty() ? folder.filePath(QStringLiteral("google.html")) : copyPath);
        startUp = std::make_unique<MapPageLoad>(child<QWebEngineView>("wbWeb"));
    }
    // Makes a new window and shows it, without running the event loop.
    void showWindow(StubMapLibrary::Mode mode = StubMapLibrary::Mode::Serve)
    {
        library.setMode(mode);
        makeWindow();
        form->show();
    }
    // Shows a new window and returns once its map view holds its page: the
    // window makes it, in the same call as it asks for the profile, after its
    // first frame. False if either never comes.
    [[nodiscard]] bool openWindow(StubMapLibrary::Mode mode = StubMapLibrary::Mode::Serve)
    {
        showWindow(mode);
        return QTest::qWaitForWindowExposed(form.get()) && waitUntil([this] { return profileRequests > 0; });
    }
    // Waits for the window's start-up load of the map page.
    [[nodiscard]] bool waitForMapPage() { return startUp->wait(); }
    // Waits until the page holds a map and the window takes commands: the
    // map comes a little before the window knows the page is ready.
    [[nodiscard]] bool waitForMap()
    {
        const auto *health = form->findChild<MapHealth *>();
        return waitUntil([&] { return health->state() == MapHealth::State::Ready && eval("map !== null").toBool(); });
    }

    // Triggers the window's action of that name as its menu item would; false,
    // with a warning saying why, when there is no such action or it is disabled.
    [[nodiscard]] bool triggerAction(const char *name)
    {
        auto *action = form->findChild<QAction *>(QLatin1String(name));
        if (!action || !action->isEnabled()) {
            qWarning("%s: %s", name, action ? "disabled" : "no such action");
            return false;
        }
        action->trigger();
        return true;
    }

    template<typename T = QWidget>
    T *child(const char *name)
    {
        return childOf<T>(*form, name);
    }

    // The window's error boxes on screen, oldest first.
    QList<QMessageBox *> errorBoxes()
    {
        QList<QMessageBox *> shown;
        for (QMessageBox *box : form->findChildren<QMessageBox *>()) {
            if (box->isVisible())
                shown << box;
        }
        return shown;
    }

    QWebEnginePage *page() { return child<QWebEngineView>("wbWeb")->page(); }
    QVariant eval(const QString &expression) { return evaluateSync(page(), expression); }

    // Clicks "Generar Mapa" and returns the map it builds; empty if none comes.
    QJsonObject generate()
    {
        const int before = stubCount(page(), "Map");
        QTest::mouseClick(child<QPushButton>("bMostrar"), Qt::LeftButton);
        QJsonObject map;
        if (waitUntil([&] { return stubCount(page(), "Map") > before; }, 20000))
            map = stubLog(page(), "Map").constLast();
        return map;
    }
};
