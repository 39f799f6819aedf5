#pragma once

#include "shell/CoreEnvironment.h"

#include <QTest>

// Tests of windows need a widget application; tests of the core get by with fonts and images.
#ifdef QX_TEST_WIDGETS
#include <QApplication>
using QxTestApplication = QApplication;
#else
#include <QGuiApplication>
using QxTestApplication = QGuiApplication;
#endif

/// Like QTEST_MAIN, with the process settings the programs use (engine mode, numeric locale).
#define QX_TEST_MAIN(TestObject)                                                                                       \
    int main(int argc, char* argv[])                                                                                   \
    {                                                                                                                  \
        QxTestApplication app(argc, argv);                                                                             \
        prepareCoreEnvironment();                                                                                      \
        TestObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
