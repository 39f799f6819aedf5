#pragma once

#include <QStringList>

/// One benchmark of qxbench: prints its figures on stdout; returns the exit status.
struct BenchCommand
{
    const char* name;
    const char* description;
    int (*run)(const QStringList& args);
};

int runDataBench(const QStringList& args);
int runDeviceBench(const QStringList& args);
int runImportBench(const QStringList& args);
int runOutputsBench(const QStringList& args);
int runProtocolBench(const QStringList& args);
int runProtocolsBench(const QStringList& args);
int runReportBench(const QStringList& args);
int runSortBench(const QStringList& args);
int runWindowBench(const QStringList& args);
