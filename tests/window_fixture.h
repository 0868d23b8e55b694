#pragma once

#include "child_of.h"
#include "stub_library.h"
#include "tform1.h"

#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineProfile>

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

    // Opens a new window and shows it; false if it never appears.
    [[nodiscard]] bool openWindow(StubMapLibrary::Mode mode = StubMapLibrary::Mode::Serve)
    {
        library.setMode(mode);
        form = std::make_unique<TForm1>(&profile, folder.filePath(QStringLiteral("google.html")));
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    }

    template<typename T = QWidget>
    T *child(const char *name)
    {
        return childOf<T>(*form, name);
    }
};
