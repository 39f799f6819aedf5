/*
 * Adapts a data set to report rows. Counts and field checks go straight to the data set, while
 * text() and bytes() look up the field's column in its layout and read that row's stored value.
 */
#include "reports/DataSetReportRows.h"

#include "data/DataSet.h"
#include "data/FieldText.h"

#include <QLocale>

DataSetReportRows::DataSetReportRows(DataSet& dataSet)
    : m_dataSet(&dataSet)
{ }

int DataSetReportRows::rowCount() const
{
    return m_dataSet->recordCount();
}

bool DataSetReportRows::offers(const QString& reportName) const
{
    return m_dataSet->hasField(reportName);
}

int DataSetReportRows::column(const QString& reportName) const
{
    return m_dataSet->layout().indexOf(reportName);
}

QString DataSetReportRows::text(int row, const QString& reportName) const
{
    const QVariant value = m_dataSet->storedValueAt(row, column(reportName));
    // Numbers as the grids show them, with the separators of the user's locale.
    return value.isNull() ? QString() : fieldText(value, QLocale());
}

QByteArray DataSetReportRows::bytes(int row, const QString& reportName) const
{
    const QVariant value = m_dataSet->storedValueAt(row, column(reportName));
    // A string value becomes Latin-1 bytes; any other type goes through QVariant::toByteArray.
    return value.typeId() == QMetaType::QString ? value.toString().toLatin1() : value.toByteArray();
}
