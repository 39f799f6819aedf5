#pragma once

#include "shell/CoreEnvironment.h"

#include <QApplication>
#include <QTest>

/// Like QTEST_MAIN, with the process settings the programs use (engine mode, numeric locale).
#define QX_TEST_MAIN(TestObject)                                                                   \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        QApplication app(argc, argv);                                                              \
        prepareCoreEnvironment();                                                                  \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
