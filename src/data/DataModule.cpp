#include "data/DataModule.h"

#include "data/DataModuleSql.h"
#include "data/DatabaseError.h"
#include "data/DeviceSortKeys.h"
#include "data/RequiredFields.h"
#include "data/SortedDeviceListSelect.h"
#include "data/SummaryTable.h"

#include <algorithm>

DataModule::DataModule(QObject* parent)
    : QObject(parent)
    , customers(database, "customers", datamodulesql::customers())
    , deviceTypes(database, "deviceTypes", datamodulesql::deviceTypes())
    , importFolder(database, "importFolder", datamodulesql::importFolder())
    , deviceList(database, "deviceList", datamodulesql::deviceList())
    , deviceTests(database, "deviceTests", datamodulesql::deviceTests())
    , inspectors(database, "inspectors", datamodulesql::inspectors())
    , contractor(database, "contractor", datamodulesql::contractor())
    , resultTexts(database, "resultTexts", datamodulesql::resultTexts())
    , locations(database, "locations", datamodulesql::locations())
    , summaryRows(database, "summaryRows", datamodulesql::summaryRows())
    , summaryReport(database, "summaryReport", datamodulesql::summaryReport())
{
    deviceList.setRereadAfterPost(true);
    deviceTests.setRereadAfterPost(true);
    summaryRows.setRereadAfterPost(true);
    // A filter on a computed column ("nächste Prüfung") is checked row by row; the list shows its
    // first screen once a hundred matches are read, not a thousand.
    deviceList.setFetchChunk(100);
    deviceList.setOrderedSelect(sorteddevicelistselect::select);
    installHandlers();
}

DataModule::~DataModule()
{
    try {
        closeConnection();
    } catch (const DatabaseError&) {
        // The program is ending; the engine rolls back what could not be committed.
    }
}

void DataModule::installHandlers()
{
    const auto acceptAll = [](DataSet&) { return true; };
    deviceList.setFilterHandler(acceptAll);
    locations.setFilterHandler(acceptAll);
    summaryRows.setFilterHandler(acceptAll);

    // Reopening shows every joined column in its new state; then back to the device looked at.
    deviceList.setAfterPost([this](DataSet&) { reloadDeviceList(); });
    // Checked here so that every way of posting (editor, navigator, moving on, import) refuses an
    // inspector without them in the same words.
    inspectors.setBeforePost([](DataSet& ds) { requireFieldValues(ds, {"PRNAMEKURZ", "NACHNAME"}); });
    summaryRows.setAfterPost([](DataSet& ds) {
        ds.close();
        ds.open();
        ds.first();
    });
}

void DataModule::setViewedDevice(int datenId, const QString& pid)
{
    m_viewedDevice = datenId;
    m_deviceViewPid = pid;
    while (m_deviceViewPid.endsWith(u' '))
        m_deviceViewPid.chop(1);
}

bool DataModule::reloadDeviceList()
{
    deviceList.close();
    deviceList.open();
    deviceList.first();
    return deviceList.locate("ID", m_viewedDevice);
}

void DataModule::showViewedDeviceTests(bool on)
{
    // The device's row by its key leads the join, so only its tests are read, not every stored
    // test. The PID is compared as the filter did; the engine ignores trailing blanks on both
    // sides, so a stored PID with blanks matches too.
    // Closed first: a changed condition drops the select statement, which an open cursor needs.
    const bool wasOpen = deviceTests.isOpen();
    deviceTests.close();
    if (on)
        deviceTests.setSelectCondition("b.ID = :DATEN_ID AND b.PID = :PID",
                                       {{"DATEN_ID", m_viewedDevice}, {"PID", m_deviceViewPid}});
    else
        deviceTests.clearSelectCondition();
    if (wasOpen)
        deviceTests.open();
}

QList<DataSet*> DataModule::activatedDataSets()
{
    return {&customers,  &deviceTypes, &importFolder, &deviceList, &deviceTests,
            &inspectors, &contractor,  &resultTexts,  &locations,  &summaryRows};
}

DataSet* DataModule::dataSet(const QString& name)
{
    QList<DataSet*> all = activatedDataSets();
    all.append(&summaryReport);
    const auto it = std::find_if(all.begin(), all.end(), [&name](DataSet* ds) { return ds->name() == name; });
    return it == all.end() ? nullptr : *it;
}

void DataModule::closeConnection()
{
    for (DataSet* ds : activatedDataSets())
        ds->close();
    summaryReport.close();
    database.close();
}

void DataModule::activate(const QString& path, OlderSchema older)
{
    closeConnection();
    database.open(path);
    // Before the summary rows are opened: a table this connection uses cannot be changed.
    if (older == OlderSchema::Update) {
        if (summarytable::changeToPerConnection(database)) {
            // A fresh connection knows the new table, not the one it replaced.
            database.close();
            database.open(path);
        }
        devicesortkeys::add(database);
    }
    openDataSets();
}

void DataModule::openDataSets()
{
    for (DataSet* ds : activatedDataSets())
        ds->open();
}
