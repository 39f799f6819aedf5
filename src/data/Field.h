#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

class DataSet;

/// One field of a data set's current row, addressed by name.
/// Reading null gives 0, empty text, an invalid date or empty bytes.
class Field
{
public:
    Field(DataSet& dataSet, int column)
        : m_dataSet(&dataSet)
        , m_column(column)
    { }

    QString name() const;
    /// Characters a text field holds; 0 for other types.
    int width() const;
    bool isNull() const;
    QVariant value() const;
    int asInteger() const;
    double asFloat() const;
    QString asText() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;

    /// Needs the data set in edit or insert state. A text longer than the field is cut to its
    /// width; a text for a date field is read as day.month.year; an impossible date is refused
    /// with a DatabaseError and leaves the field unchanged.
    void setValue(const QVariant& value);
    void setInteger(int value) { setValue(value); }
    void setFloat(double value) { setValue(value); }
    void setText(const QString& value) { setValue(value); }
    void setDate(const QDate& value) { setValue(value); }
    void setDateTime(const QDateTime& value) { setValue(value); }
    void setBytes(const QByteArray& value) { setValue(value); }
    void setNull() { setValue(QVariant()); }

private:
    DataSet* m_dataSet;
    int m_column;
};
