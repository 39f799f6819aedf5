/*
 * Turns rows of a device data set into label contents. labelsOfRows walks the rows, skips devices
 * that were never tested (and, given an ID_PID, every other device), and gives each label the
 * contractor name, which is read once from the first contractor row. The two public functions
 * differ only in the data set they pass in: the shared device list, or a fresh select of one
 * device. The TestLabel line methods then format the dates for the label.
 */
#include "reports/TestLabel.h"

#include "data/DataModule.h"
#include "data/DataModuleSql.h"
#include "data/DateText.h"
#include "data/TestResult.h"

QString TestLabel::testedLine() const
{
    return QStringLiteral("Geprüft: ") + datetext::formatDate(tested);
}

QString TestLabel::nextLine() const
{
    // A failed result takes the place of the next date, so the label never names a retest month
    // for a device that must not be used.
    if (failed)
        return QStringLiteral("NICHT BESTANDEN – nicht benutzen");
    if (!next.isValid())
        return {};
    // The day is dropped: only a two-digit month and a four-digit year are printed, with a slash
    // between them.
    return QStringLiteral("Nächste Prüfung: ") + next.toString(QStringLiteral("MM/yyyy"));
}

namespace {
QString contractorName(DataModule& module)
{
    if (!module.contractor.isOpen())
        module.contractor.open();
    // Without a contractor row, every label carries an empty contractor name.
    return module.contractor.recordCount() > 0
        ? module.contractor.valueAt(0, module.contractor.layout().indexOf("N_NAME")).toString().trimmed()
        : QString();
}

QList<TestLabel> labelsOfRows(DataSet& devices, const QString& contractor, int idPid)
{
    if (!devices.isOpen())
        devices.open();
    const auto& layout = devices.layout();
    const int pidColumn = layout.indexOf("PID");
    const int idPidColumn = layout.indexOf("ID_PID");
    const int testedColumn = layout.indexOf("PDATUM");
    const int nextColumn = layout.indexOf("NEXT");
    const int resultColumn = layout.indexOf("ERGTXT");
    const int inspectorColumn = layout.indexOf("PRNAMEKURZ");
    QList<TestLabel> labels;
    const int count = devices.recordCount();
    for (int row = 0; row < count; ++row) {
        // With idPid at 0 or below, every row counts, and the ID_PID column is not read at all.
        if (idPid > 0 && devices.valueAt(row, idPidColumn).toInt() != idPid)
            continue;
        const QDate tested = devices.valueAt(row, testedColumn).toDate();
        // A row without a valid test date gives no label, so an untested device is left out rather
        // than printed with a blank date.
        if (!tested.isValid())
            continue;
        labels.append({devices.valueAt(row, pidColumn).toString().trimmed(), tested,
                       devices.valueAt(row, nextColumn).toDate(),
                       isFailedResult(devices.valueAt(row, resultColumn).toString()),
                       devices.valueAt(row, inspectorColumn).toString().trimmed(), contractor});
    }
    return labels;
}
}

QList<TestLabel> testLabelsOfDeviceList(DataModule& module, int idPid)
{
    return labelsOfRows(module.deviceList, contractorName(module), idPid);
}

QList<TestLabel> testLabelsOfDevice(DataModule& module, int idPid)
{
    // Read on its own: the list may be filtered without the device, or hold it as it was before
    // a test just stored.
    DataSet device(module.database, "labelDevice", datamodulesql::deviceList());
    // A device that has been deleted yields no row, so the result is an empty list.
    device.setSelectCondition("a.ID_PID = :ID_PID", {{"ID_PID", idPid}});
    return labelsOfRows(device, contractorName(module), idPid);
}
