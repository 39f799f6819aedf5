#pragma once

#include <QString>

/// The device list's select for an order of its own: the engine sorts only the keys of the
/// devices (with the joins the order and the condition need), and the list's columns are joined
/// to each key as it is fetched, so no wide row is ever sorted and the first rows come after one
/// narrow sort.
namespace sorteddevicelistselect {

/// The expression behind an output column of the device list ("NEXT": the computed date), to
/// order by; empty for a name the list does not have.
QString expression(const QString& field);
/// The select of the device list under condition (in the list's aliases a to j) and ordered by
/// order (an ORDER BY list in those aliases).
QString select(const QString& condition, const QString& order);

}
