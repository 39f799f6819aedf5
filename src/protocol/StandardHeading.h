#pragma once

#include <QString>

class TesterRecord;

/// The protocol's heading, "nach " and the standard the test was made after: the standard the
/// record names (options bits 3-4); for a VDE test whose device type names one of the norms that
/// replaced VDE 0701-0702 (the T_NORM text), that norm with its VDE number. A test after ÖVE or
/// NEN keeps its own standard whatever the type names: the newer norms replace only the VDE one.
QString standardHeading(const TesterRecord& record, const QString& deviceTypeNorm);
