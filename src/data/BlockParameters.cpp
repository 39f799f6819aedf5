/*
 * Turns a map of named values into a parameter list of the form "NAME TYPE = :NAME", in key order
 * and joined by commas. Each SQL type is taken from the value's type, and a type it does not know
 * throws.
 */
#include "data/BlockParameters.h"

#include "text/Cp1252.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace {
QString typeOf(const QString& name, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        // The length is the CP1252 byte count, at least 1: "Prüf" gives VARCHAR(4) and an empty
        // string VARCHAR(1).
        return QString("VARCHAR(%1)").arg(std::max<qsizetype>(1, cp1252::encode(value.toString()).size()));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return QStringLiteral("BIGINT");
    case QMetaType::Double:
        return QStringLiteral("DOUBLE PRECISION");
    case QMetaType::QDate:
        return QStringLiteral("DATE");
    case QMetaType::QDateTime:
        return QStringLiteral("TIMESTAMP");
    default:
        throw std::invalid_argument("No block parameter type for " + name.toStdString());
    }
}
}

QString blockParameters(const QVariantMap& params)
{
    QStringList list;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        list << it.key() + " " + typeOf(it.key(), it.value()) + " = :" + it.key();
    return list.join(", ");
}
