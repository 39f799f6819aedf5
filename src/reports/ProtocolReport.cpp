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
    explicit FilterSwitch(DataSet& dataSet)
        : m_dataSet(dataSet)
    {
        // A filter left on by an earlier display would show that display's rows.
        if (m_dataSet.isFiltered())
            m_dataSet.refresh();
        else
            m_dataSet.setFiltered(true);
    }
    ~FilterSwitch() { m_dataSet.setFiltered(false); }
    FilterSwitch(const FilterSwitch&) = delete;
    FilterSwitch& operator=(const FilterSwitch&) = delete;

private:
    DataSet& m_dataSet;
};
}

int renderProtocolPdf(DataModule& module, TestKey test, const QString& path, QDate reportDate)
{
    module.setProtocolReportDevice(test.idPid);
    const FilterSwitch filter(module.protocolReport);
    return exportReportPdf(protocolTemplate(), protocolReportLink(module.protocolReport), path, reportDate);
}
