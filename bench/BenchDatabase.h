#pragma once

#include <QString>
#include <QStringList>

/// Sizes of a generated benchmark database.
struct BenchSizes
{
    int customers = 100;
    int devices = 100000;
    int tests = 300000;
    int inspectors = 10;
    int deviceTypes = 50;
};

/// A database file in folder filled with generated customers, device types, inspectors, devices and
/// tests (each with a 256-byte record blob), its tests sealed and its sort keys kept. An existing
/// file of the same sizes is reused.
QString benchDatabase(const QString& folder, const BenchSizes& sizes);

/// The folder named by `--work DIR` in args, or a folder under the system's temp location.
QString benchFolder(const QStringList& args);
