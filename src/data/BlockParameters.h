#pragma once

#include <QString>
#include <QVariantMap>

/// The parameter list of an EXECUTE BLOCK that hands named values into its body under the same
/// names ("F_PID VARCHAR(4) = :F_PID, ..."), so that a condition written for a select with
/// named parameters works unchanged inside the block. Types follow the values: texts as long as
/// their stored bytes, whole numbers, floating-point numbers, dates and timestamps. Throws
/// std::invalid_argument for a value of another type.
QString blockParameters(const QVariantMap& params);
