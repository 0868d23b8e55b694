#pragma once

#include "child_of.h"
#include "engine_sync.h"
#include "stub_library.h"
#include "tform1.h"

#include <QMessageBox>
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
};
