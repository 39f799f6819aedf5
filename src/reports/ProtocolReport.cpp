#include "reports/ProtocolReport.h"

#include "data/DataModule.h"
#include "reports/PdfExport.h"
#include "reports/ProtocolTemplate.h"
#include "reports/ReportLinks.h"

namespace {
// Switching the filter back off runs the query without the device condition again.
class FilterSwitch
{
public:
    FilterSwitch(DataModule& module, TestKey test)
        : m_dataSet(module.protocolReport)
    {
        selectProtocolReportRows(module, test);
    }
    ~FilterSwitch() { m_dataSet.setFiltered(false); }
    FilterSwitch(const FilterSwitch&) = delete;
    FilterSwitch& operator=(const FilterSwitch&) = delete;

private:
    DataSet& m_dataSet;
};
}

void selectProtocolReportRows(DataModule& module, TestKey test)
{
    DataSet& report = module.protocolReport;
    module.setProtocolReportDevice(test.idPid);
    // A filter left on by an earlier display would show that display's rows.
    if (report.isFiltered())
        report.refresh();
    else
        report.setFiltered(true);
}

int renderProtocolPdf(DataModule& module, TestKey test, const QString& path, QDate reportDate)
{
    const FilterSwitch filter(module, test);
    return exportReportPdf(protocolTemplate(), protocolReportLink(module.protocolReport), path, reportDate);
}
