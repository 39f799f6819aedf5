#pragma once

#include <QString>
#include <QStringList>

/// A fresh copy of a generated database of 2,500 devices with 4 tests each whose tests hold
/// realistic records (five layouts in turn), in the folder of `--work DIR` in args.
QString protocolBenchDatabase(const QStringList& args);
