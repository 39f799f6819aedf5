/*
 * Each read moves the data set to the row and takes the named field's value; text formats it for
 * the locale, and bytes passes it on raw.
 */
#include "support/DataSetReportRows.h"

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

QVariant DataSetReportRows::value(int row, const QString& reportName) const
{
    // An out-of-range row gives a null value, so both text and bytes come back empty.
    if (row < 0 || row >= m_dataSet->recordCount())
        return {};
    m_dataSet->moveTo(row);
    return m_dataSet->field(reportName).value();
}

QString DataSetReportRows::text(int row, const QString& reportName) const
{
    const QVariant value = this->value(row, reportName);
    // Numbers as the grids show them, with the separators of the user's locale.
    return value.isNull() ? QString() : fieldText(value, QLocale());
}

QByteArray DataSetReportRows::bytes(int row, const QString& reportName) const
{
    const QVariant value = this->value(row, reportName);
    // Text values become Latin-1 bytes; all other values go through QVariant::toByteArray.
    return value.typeId() == QMetaType::QString ? value.toString().toLatin1() : value.toByteArray();
}
