#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <array>
#include <stdexcept>

class DataSet;

/// What the user asks of one column of the device list: a value it must (or must not) match, or
/// a range it must lie in. Values are kept as typed, so a refused entry can be shown again.
struct FilterCondition
{
    enum class Kind { None, Value, Range };
    enum class Match { Exact, Begins, Ends, Contains };

    Kind kind = Kind::None;
    Match match = Match::Exact;
    bool caseSensitive = true;
    bool nonMatching = false;
    QString value;
    QString from; // a range may be open at either end
    QString to;
};

/// A column the device list can be filtered by: its field in the device list, the label the
/// dialog shows, the expression of the device query it stands for, and whether it holds dates.
struct FilterColumn
{
    QString field;
    QString label;
    QString expression;
    bool isDate;
};

/// A typed value the filter cannot use; the text names the field.
class FilterInputError : public std::runtime_error
{
public:
    explicit FilterInputError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    { }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

/// The conditions on the device list's four filter columns and the WHERE clause they become.
/// Every typed value goes into the clause as a bound parameter, never as SQL text; so the device
/// query has parameters exactly while a condition is set.
class DeviceListFilter
{
public:
    static constexpr int ColumnCount = 4;
    static const std::array<FilterColumn, ColumnCount>& columns();

    const FilterCondition& condition(int column) const { return m_conditions.at(column); }
    void setCondition(int column, const FilterCondition& condition) { m_conditions.at(column) = condition; }
    void clear()
    {
        m_conditions = {};
        m_failedAreDue = false;
    }
    bool isEmpty() const;
    /// With a condition on "nächste Prüfung", also the devices whose last test failed: they are
    /// due again whatever their next date says.
    void setFailedAreDue(bool on) { m_failedAreDue = on; }

    /// The clause and its parameters; throws FilterInputError for a date that is none.
    QString clause(QVariantMap& params) const;
    /// Puts the clause on the device list and reopens it; an error leaves the list as it was.
    void applyTo(DataSet& deviceList) const;

private:
    std::array<FilterCondition, ColumnCount> m_conditions;
    bool m_failedAreDue = false;
};
