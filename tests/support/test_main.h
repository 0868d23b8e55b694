#pragma once

#include "bridge/engine_start.h"
#include "stub_library.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Points the user's cache and data folders into folder: whatever keeps a
// cache or data of its own keeps them there, and nothing of the user's is read
// or touched.
inline void keepCacheAndDataIn(const QTemporaryDir &folder)
{
    qputenv("XDG_CACHE_HOME", QFile::encodeName(folder.filePath(QStringLiteral("cache"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("data"))));
}

// Like QTEST_MAIN, with what the web engine and the stand-in library need
// before the application object exists, and cache and data folders of the
// run's own. The test's own options are read from the command line as given,
// without the engine's switches.
#define STUB_TEST_MAIN(TestClass)                                                                  \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        const QTemporaryDir storage;                                                               \
        keepCacheAndDataIn(storage);                                                               \
        EngineStart engine(argc, argv);                                                            \
        StubMapLibrary::registerScheme();                                                          \
        QApplication application(engine.argc(), engine.argv());                                   \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
