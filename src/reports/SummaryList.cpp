#include "reports/SummaryList.h"

#include "data/DataModule.h"
#include "data/DataModuleSql.h"
#include "data/SqlStatement.h"
#include "reports/PdfExport.h"
#include "reports/DataSetReportRows.h"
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

int SummaryList::fillFromDeviceList()
{
    DataSet& devices = m_module.deviceList;
    devices.open();
    const int devicePosition = devices.recNo();
    // summaryRows reopens itself after every post so that its window starts on the first row; over
    // thousands of devices that re-reads the growing table once per device. The rows go in through
    // a data set with the same statements in the same transaction, and summaryRows is re-read once.
    DataSet rows(m_module.database, m_module.summaryRows.name(), datamodulesql::summaryRows());
    // The rows hold what was written; reading each back would double the statements.
    rows.setRereadAfterPost(false);
    // Numbered once from the highest row and counted on, as nextSummaryRowId would number them.
    rows.open();
    int number = highestNumber(m_module.database);
    int written = 0;
    for (devices.first(); !devices.eof(); devices.next()) {
        rows.append();
        rows.field("ID_SPROT").setInteger(++number);
        rows.field("PID").setText(devices.field("PID").asText());
        rows.field("KUNDE").setText(devices.field("NACHNAME").asText());
        rows.field("SERNR").setText(devices.field("SERIENNR").asText());
        rows.field("S_ORT").setText(devices.field("ORT").asText());
        rows.field("GER_BEZ").setText(devices.field("GERAETEBEZ").asText());
        rows.field("GER_TYP").setText(devices.field("TYP").asText());
        rows.field("GER_HER").setText(devices.field("HERSTELLER").asText());
        rows.field("PR_DAT").setValue(devices.field("PDATUM").value());
        rows.field("PR_NDAT").setValue(devices.field("NEXT").value());
        // The column holds fewer characters than a result text; the summary's selects show the
        // failed text whole again.
        rows.field("PR_ERG").setText(devices.field("ERGTXT").asText().left(datamodulesql::kSummaryResultWidth));
        rows.field("PR_PRUEF").setText(devices.field("PRNAMEKURZ").asText());
        rows.post();
        ++written;
    }
    rows.close();
    devices.moveTo(devicePosition);
    m_module.summaryRows.close();
    m_module.summaryRows.open();
    return written;
}

int SummaryList::exportPdf(const QString& path, QDate reportDate)
{
    DataSet& report = m_module.summaryReport;
    // The report opens its data set afresh, so it shows the rows just written.
    report.close();
    report.open();
    return exportReportPdf(summaryTemplate(), DataSetReportRows(report), path, reportDate);
}

void SummaryList::clear()
{
    DataSet& rows = m_module.summaryRows;
    rows.setFiltered(false);
    rows.open();
    // From the end: removing the first row of a buffer moves every row after it.
    for (rows.last(); !rows.isEmpty(); rows.last())
        rows.remove();
}
