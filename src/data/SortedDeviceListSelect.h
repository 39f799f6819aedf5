#pragma once

#include <QString>
#include <QStringList>

/// The device list's select for an order of its own: the engine sorts only the keys of the
/// devices (with the joins the order and the condition need), and the list's columns are joined
/// to each key as it is fetched, so no wide row is ever sorted and the first rows come after one
/// narrow sort.
namespace sorteddevicelistselect {

/// The alias of the devices' stored sort keys (see DeviceSortKeys) in an order or a condition.
inline constexpr char16_t kStoredKeys = u's';

/// The expression behind an output column of the device list ("NEXT": the computed date), to
/// order by; empty for a name the list does not have.
QString expression(const QString& field);
/// The joins from the devices (alias a) that a text in the list's aliases b to j needs, in the
/// order they can be written.
QStringList joinsNeededBy(const QString& text);
/// The select of the device list under condition (in the list's aliases a to j) and ordered by
/// order (an ORDER BY list in those aliases and s, the stored sort keys).
QString select(const QString& condition, const QString& order);

}
