#pragma once

#include "bridge/engine_start.h"
#include "stub_library.h"

#include <QApplication>
#include <QTest>

// Like QTEST_MAIN, with what the web engine and the stand-in library need
// before the application object exists. The test's own options are read from
// the command line as given, without the engine's switches.
#define STUB_TEST_MAIN(TestClass)                                                                  \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        EngineStart engine(argc, argv);                                                            \
        StubMapLibrary::registerScheme();                                                          \
        QApplication application(engine.argc(), engine.argv());                                   \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
