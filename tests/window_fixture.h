#pragma once

#include "child_of.h"
#include "engine_sync.h"
#include "stub_library.h"
#include "tform1.h"

#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <memory>

// The window on a profile of its own that serves the stand-in map library,
// with its page copy in a temporary folder.
class WindowFixture
{
protected:
    QWebEngineProfile profile;
    StubMapLibrary library{&profile};
    QTemporaryDir folder;
    std::unique_ptr<TForm1> form;
    // The window's start-up load of the map page.
    std::unique_ptr<MapPageLoad> startUp;

    // Opens a new window and shows it; false if it never appears.
    [[nodiscard]] bool openWindow(StubMapLibrary::Mode mode = StubMapLibrary::Mode::Serve)
    {
        library.setMode(mode);
        form = std::make_unique<TForm1>(&profile, folder.filePath(QStringLiteral("google.html")));
        startUp = std::make_unique<MapPageLoad>(child<QWebEngineView>("wbWeb")->page());
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    }
    // Waits for the window's start-up load of the map page.
    [[nodiscard]] bool waitForMapPage() { return startUp->wait(); }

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
        const int before = stubLog(page(), "Map").size();
        QTest::mouseClick(child<QPushButton>("bMostrar"), Qt::LeftButton);
        QJsonObject map;
        if (QTest::qWaitFor([&] { return stubLog(page(), "Map").size() > before; }, 20000))
            map = stubLog(page(), "Map").constLast();
        return map;
    }
};
