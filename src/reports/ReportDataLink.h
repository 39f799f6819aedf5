#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

class DataSet;

/// Hands the rows of a data set to a report under report names: some fields under display names
/// of their own, some under their field names, all others hidden.
class ReportDataLink
{
public:
    /// Every field of the data set under its own name.
    explicit ReportDataLink(DataSet& dataSet);
    /// Only the listed fields: displayNames maps report name → field name; ownNames are offered
    /// under their field names.
    ReportDataLink(DataSet& dataSet, QHash<QString, QString> displayNames, QStringList ownNames);

    DataSet& dataSet() const { return *m_dataSet; }
    /// The data set's field behind a report name; empty when the link does not offer it.
    QString fieldName(const QString& reportName) const;
    /// The same; throws std::invalid_argument when the link does not offer the name.
    QString requireField(const QString& reportName) const;
    /// Field values of the data set's current row as printed (numbers with the separators of
    /// the default locale, "2,5" in German); empty on an empty data set.
    QString text(const QString& reportName) const;
    QByteArray bytes(const QString& reportName) const;

private:
    DataSet* m_dataSet;
    bool m_offersAll = false;
    QHash<QString, QString> m_fields; // report name → field name
};
