#pragma once

#include <QByteArray>
#include <QString>

/// The rows a report prints, by number, under the names its template uses. A renderer reads them
/// and never moves anything: the same rows can be shown, printed and written at once.
class ReportRows
{
public:
    virtual ~ReportRows() = default;

    virtual int rowCount() const = 0;
    /// Whether the rows offer a field under this report name.
    virtual bool offers(const QString& reportName) const = 0;
    /// The field's value in a row as printed (numbers with the separators of the default locale,
    /// "2,5" in German); empty for a null value. Objects outside the data band read row 0, also
    /// when there are no rows.
    virtual QString text(int row, const QString& reportName) const = 0;
    /// The field's bytes (pictures); empty for a null value.
    virtual QByteArray bytes(int row, const QString& reportName) const = 0;
};
