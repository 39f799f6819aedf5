#include "reports/ReportDataLink.h"

#include "data/DataSet.h"

#include "data/FieldText.h"

#include <QLocale>

#include <stdexcept>

ReportDataLink::ReportDataLink(DataSet& dataSet)
    : m_dataSet(&dataSet)
    , m_offersAll(true)
{ }

ReportDataLink::ReportDataLink(DataSet& dataSet, QHash<QString, QString> displayNames, QStringList ownNames)
    : m_dataSet(&dataSet)
    , m_fields(std::move(displayNames))
{
    for (const QString& name : ownNames)
        m_fields.insert(name, name);
}

QString ReportDataLink::fieldName(const QString& reportName) const
{
    if (m_offersAll)
        return m_dataSet->hasField(reportName) ? reportName : QString();
    const QString name = m_fields.value(reportName);
    return m_dataSet->hasField(name) ? name : QString();
}

QString ReportDataLink::requireField(const QString& reportName) const
{
    const QString name = fieldName(reportName);
    // Templates are part of the program: a name the link does not offer is a fault in the code.
    if (name.isEmpty())
        throw std::invalid_argument("Report field not offered: " + reportName.toStdString());
    return name;
}

QString ReportDataLink::text(const QString& reportName) const
{
    const QString name = requireField(reportName);
    if (m_dataSet->isEmpty())
        return {};
    const Field field = m_dataSet->field(name);
    if (field.isNull())
        return {};
    // Numbers as the grids show them, with the separators of the user's locale, like the values
    // that generation wrote into the protocol rows.
    return fieldText(field.value(), QLocale());
}

QByteArray ReportDataLink::bytes(const QString& reportName) const
{
    const QString name = requireField(reportName);
    return m_dataSet->isEmpty() ? QByteArray() : m_dataSet->field(name).asBytes();
}
