#pragma once

#include "bridge/engine_start.h"
#include "stub_library.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Like QTEST_MAIN, with what the web engine and the stand-in library need
// before the application object exists. The test's own options are read from
// the command line as given, without the engine's switches. Whatever keeps a
// cache or data of its own keeps them in folders of this run alone.
#define STUB_TEST_MAIN(TestClass)                                                                  \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        const QTemporaryDir storage;                                                               \
        qputenv("XDG_CACHE_HOME", QFile::encodeName(storage.filePath(QStringLiteral("cache"))));  \
        qputenv("XDG_DATA_HOME", QFile::encodeName(storage.filePath(QStringLiteral("data"))));    \
        EngineStart engine(argc, argv);                                                            \
        StubMapLibrary::registerScheme();                                                          \
        QApplication application(engine.argc(), engine.argv());                                   \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
