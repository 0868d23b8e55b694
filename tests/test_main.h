#pragma once

#include "engine_setup.h"
#include "stub_library.h"

#include <QApplication>
#include <QTest>

// Like QTEST_MAIN, with what the web engine and the stand-in library need
// before the application object exists.
#define STUB_TEST_MAIN(TestClass)                                                                  \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        prepareEngine();                                                                           \
        StubMapLibrary::registerScheme();                                                          \
        QApplication application(argc, argv);                                                      \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
