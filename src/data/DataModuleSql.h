#pragma once

#include "data/DataSetSql.h"

#include <QList>
#include <QString>
#include <QStringList>

/// The statements of the data module's data sets, one function per data set, named as the set.
namespace datamodulesql {
DataSetSql customers();
DataSetSql deviceTypes();
DataSetSql importFolder();
DataSetSql deviceList();
DataSetSql deviceTests();
DataSetSql inspectors();
DataSetSql contractor();
DataSetSql resultTexts();
DataSetSql locations();
DataSetSql summaryRows();
DataSetSql summaryReport();

/// What the device list's select reads: its tables under the aliases a (T_DATEN) to j (T_PRERG),
/// the devices with a customer, in the list's order. A select of other columns over the list's
/// rows is "SELECT columns " followed by it.
QString deviceListSource();
/// The columns of the device list's select, each "alias.COLUMN" or "expression AS NAME".
QStringList deviceListSelectList();
/// A join of the device list's source: the table under alias, joined through the table under via.
struct DeviceListJoin
{
    QChar alias;
    QChar via;
    QString clause;
};
/// The joins of deviceListSource in their order, after T_DATEN a.
const QList<DeviceListJoin>& deviceListJoins();
/// The WHERE clause of deviceListSource: only devices with a customer are listed.
QString deviceListCustomerCondition();

/// The next test date: date plus days, null where the sum lies outside the engine's calendar
/// (a test dated 31.12.9999, an interval of billions of days), so one impossible date never
/// fails the whole query.
QString nextTestDate(const QString& date, const QString& days);
/// True for a stored test (the alias of its T_PDATEN row) that failed: it has no result code.
QString testFailed(const QString& test);
/// The result text of a test: the failed text for a failed test, else the text of its code.
QString resultText(const QString& test, const QString& resultCodes);

/// Characters T_SPROTO.PR_ERG holds; summary rows keep the result text cut to them.
constexpr int kSummaryResultWidth = 10;
}
