#include "reports/SummaryList.h"

#include "data/DataModule.h"
#include "data/DataModuleSql.h"
#include "data/FieldText.h"
#include "data/SelectedRows.h"
#include "data/SqlStatement.h"
#include "masterdata/DeviceListRows.h"
#include "masterdata/ImpossibleNextDates.h"
#include "reports/CompactReportRows.h"
#include "reports/PdfExport.h"
#include "reports/SummaryTemplate.h"

#include <QLocale>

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

int SummaryList::fillFromDeviceList(QStringList* impossibleNextDates)
{
    // Device by device from a cursor of its own: the list is neither held whole nor moved.
    const std::unique_ptr<SelectedRows> devices = readDeviceList(m_module.deviceList);
    const RowLayout& layout = devices->layout();
    const ColumnValue value = [&devices](int column) { return devices->value(column); };
    const auto column = [&layout](const char* name) { return layout.indexOf(QString::fromLatin1(name)); };
    const int pid = column("PID");
    const int customer = column("NACHNAME");
    const int serial = column("SERIENNR");
    const int place = column("ORT");
    const int name = column("GERAETEBEZ");
    const int type = column("TYP");
    const int maker = column("HERSTELLER");
    const int tested = column("PDATUM");
    const int next = column("NEXT");
    const int result = column("ERGTXT");
    const int inspector = column("PRNAMEKURZ");
    SqlStatement insert(m_module.database,
                        "INSERT INTO T_SPROTO (ID_SPROT, PID, KUNDE, SERNR, S_ORT, GER_BEZ, GER_TYP, GER_HER, PR_DAT,"
                        " PR_NDAT, PR_ERG, PR_PRUEF) VALUES (:ID_SPROT, :PID, :KUNDE, :SERNR, :S_ORT, :GER_BEZ,"
                        " :GER_TYP, :GER_HER, :PR_DAT, :PR_NDAT, :PR_ERG, :PR_PRUEF)");
    // Numbered once from the highest row and counted on, as nextSummaryRowId would number them.
    int number = highestNumber(m_module.database);
    int written = 0;
    const auto text = [&devices](int at) { return fieldText(devices->value(at), QLocale::c()); };
    while (devices->next()) {
        ++number;
        insert.execute([&](const QString& param) -> QVariant {
            if (param == u"ID_SPROT")
                return number;
            if (param == u"PID")
                return text(pid);
            if (param == u"KUNDE")
                return text(customer);
            if (param == u"SERNR")
                return text(serial);
            if (param == u"S_ORT")
                return text(place);
            if (param == u"GER_BEZ")
                return text(name);
            if (param == u"GER_TYP")
                return text(type);
            if (param == u"GER_HER")
                return text(maker);
            if (param == u"PR_DAT")
                return devices->value(tested);
            if (param == u"PR_NDAT")
                return devices->value(next);
            // The column holds fewer characters than a result text; the summary's selects show
            // the failed text whole again.
            if (param == u"PR_ERG")
                return text(result).left(datamodulesql::kSummaryResultWidth);
            return text(inspector); // PR_PRUEF
        });
        ++written;
        if (impossibleNextDates) {
            if (const QString finding = impossibleNextDate(layout, value); !finding.isEmpty())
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
    return exportReportPdf(summaryTemplate(), *reportRows(), path, reportDate);
}

void SummaryList::clear()
{
    SqlStatement(m_module.database, "DELETE FROM T_SPROTO").execute(noParams);
    DataSet& rows = m_module.summaryRows;
    rows.close();
    rows.open();
}
