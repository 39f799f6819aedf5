#include "reports/SummaryList.h"

#include "data/BlockParameters.h"
#include "data/DataModule.h"
#include "data/DataModuleSql.h"
#include "data/SelectWithCondition.h"
#include "data/SelectedRows.h"
#include "data/SqlStatement.h"
#include "masterdata/DeviceListRows.h"
#include "masterdata/ImpossibleNextDates.h"
#include "reports/CompactReportRows.h"
#include "reports/PdfDocument.h"
#include "reports/SummaryTemplate.h"

SummaryList::SummaryList(DataModule& module)
    : m_module(module)
{ }

namespace {
// The numbers are the list's row numbers on paper, so they restart at 1 once the table was
// emptied; the highest comes from the engine, since the rows come back in no particular order.
int highestNumber(Database& db)
{
    const QList<QVariantList> rows = SqlStatement(db, "SELECT MAX(ID_SPROT) FROM T_SPROTO").selectRows(noParams);
    return rows.isEmpty() ? 0 : rows.first().value(0).toInt();
}

// Numbered one after the other as the rows come: a window function would number them only after
// sorting every row with all its columns, which costs more than the copy itself.
QString copyStatement(const QString& condition, const QVariantMap& params)
{
    using namespace datamodulesql;
    const QString select = "SELECT a.PID, b.NACHNAME, c.SERIENNR, g.ORT, c.GERAETEBEZ, c.TYP, c.HERSTELLER, d.PDATUM, "
        + nextTestDate("d.PDATUM", "h.INTVINT") + " AS NEXT_DATE, SUBSTRING(" + resultText("d", "j") + " FROM 1 FOR "
        + QString::number(kSummaryResultWidth) + ") AS RESULT_TEXT, i.PRNAMEKURZ " + deviceListSource();
    QString inputs = "SUMMARY_FIRST INTEGER = :SUMMARY_FIRST";
    if (!params.isEmpty())
        inputs += ", " + blockParameters(params);
    return "EXECUTE BLOCK (" + inputs + ") AS DECLARE N INTEGER; BEGIN N = SUMMARY_FIRST; FOR "
        + selectWithCondition(select, condition)
        + " AS CURSOR R DO BEGIN N = N + 1;"
          " INSERT INTO T_SPROTO (ID_SPROT, PID, KUNDE, SERNR, S_ORT, GER_BEZ, GER_TYP, GER_HER, PR_DAT, PR_NDAT,"
          " PR_ERG, PR_PRUEF) VALUES (:N, R.PID, R.NACHNAME, R.SERIENNR, R.ORT, R.GERAETEBEZ, R.TYP, R.HERSTELLER,"
          " R.PDATUM, R.NEXT_DATE, R.RESULT_TEXT, R.PRNAMEKURZ); END END";
}

// A copied row with a test date but no next date is the only sign of a next test the engine could
// not compute; the list is searched for those devices only when the copy shows one.
bool hasTestedRowWithoutNextDate(Database& db, int highestBefore)
{
    return !SqlStatement(db,
                         "SELECT FIRST 1 1 FROM T_SPROTO WHERE ID_SPROT > :BEFORE AND PR_DAT IS NOT NULL"
                         " AND PR_NDAT IS NULL")
                .selectRows(namedParams({{"BEFORE", highestBefore}}))
                .isEmpty();
}
}

int SummaryList::nextSummaryRowId()
{
    DataSet& rows = m_module.summaryRows;
    const int number = highestNumber(m_module.database) + 1;
    rows.open();
    rows.append();
    rows.field("ID_SPROT").setInteger(number);
    rows.post();
    rows.refresh();
    return number;
}

int SummaryList::fillFromDeviceList(QStringList* impossibleNextDates)
{
    using namespace datamodulesql;
    DataSet& devices = m_module.deviceList;
    Database& db = m_module.database;
    // One statement copies the list in the engine, in the list's order and under its condition;
    // the rows never pass through the program. The result column holds fewer characters than a
    // result text; the summary's selects show the failed text whole again.
    const int highest = highestNumber(db);
    const QVariantMap params = devices.selectConditionParams();
    SqlStatement(db, copyStatement(devices.selectCondition(), params)).execute([&params, highest](const QString& name) {
        return name == QLatin1String("SUMMARY_FIRST") ? QVariant(highest) : params.value(name);
    });
    const int written = highestNumber(db) - highest;
    if (impossibleNextDates && hasTestedRowWithoutNextDate(db, highest)) {
        // Only the devices whose next test the engine could not compute come back.
        const std::unique_ptr<SelectedRows> missing = readDeviceList(
            devices,
            "d.PDATUM IS NOT NULL AND h.INTVINT IS NOT NULL AND " + nextTestDate("d.PDATUM", "h.INTVINT") + " IS NULL");
        while (missing->next()) {
            if (const QString finding
                = impossibleNextDate(missing->layout(), [&missing](int column) { return missing->value(column); });
                !finding.isEmpty())
                *impossibleNextDates << finding;
        }
    }
    m_module.summaryRows.close();
    m_module.summaryRows.open();
    return written;
}

std::shared_ptr<const ReportRows> SummaryList::reportRows()
{
    SelectedRows rows(m_module.database, datamodulesql::summaryReport().select, {});
    return std::make_shared<const CompactReportRows>(summaryTemplate(), rows, m_module.database);
}

int SummaryList::exportPdf(const QString& path, QDate reportDate)
{
    // A summary of many devices runs to thousands of pages: the document grows on the disk.
    const ReportTemplate report = summaryTemplate();
    PdfDocument document(report.title, PdfDocument::Spool::TemporaryFile);
    const int pages = document.add(report, *reportRows(), reportDate);
    document.save(path);
    return pages;
}

void SummaryList::clear()
{
    SqlStatement(m_module.database, "DELETE FROM T_SPROTO").execute(noParams);
    DataSet& rows = m_module.summaryRows;
    rows.close();
    rows.open();
}
