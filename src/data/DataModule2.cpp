/*
 * Builds one connection and fifteen data sets over it, each with its statements from
 * datamodulesql, and installs their handlers. Three sets accept every row. IBDataSet6 keeps the
 * rows of the ID_PID chosen in the shared values, and DataProt keeps the rows whose PID matches
 * the device view's text. activate closes everything, opens the database at the path and then
 * opens the fourteen listed sets in order; DataSProtSammel is not in that list, so activation
 * leaves it closed, while closeConnection closes it with the rest. dataSource maps data source
 * names to members of this instance.
 */
#include "data/DataModule2.h"

#include "data/DataModuleSql.h"
#include "data/DatabaseError.h"
#include "shell/SharedValues.h"

using namespace datamodulesql;

DataModule2::DataModule2(SharedValues& shared, QObject* parent)
    : QObject(parent)
    , IBDataSet2(IBDatabase1, "IBDataSet2", customers())
    , IBDataSet3(IBDatabase1, "IBDataSet3", deviceTypes())
    , IBDataSet4(IBDatabase1, "IBDataSet4", importFolder())
    , IBDataSet5(IBDatabase1, "IBDataSet5", devices())
    , IBDataSet6(IBDatabase1, "IBDataSet6", protocolReport())
    , DataQueryID(IBDatabase1, "DataQueryID", tests())
    , DataQueryDaten(IBDatabase1, "DataQueryDaten", devicesForStore())
    , DataProt(IBDatabase1, "DataProt", deviceTests())
    , DataQueryPruefer(IBDatabase1, "DataQueryPruefer", testers())
    , DatenSetProt(IBDatabase1, "DatenSetProt", protocolRows())
    , DtaNehm(IBDatabase1, "DtaNehm", contractor())
    , ErgSicht(IBDatabase1, "ErgSicht", resultCodes())
    , DataOrt(IBDatabase1, "DataOrt", locations())
    , DataSProt(IBDatabase1, "DataSProt", summaryRows())
    , DataSProtSammel(IBDatabase1, "DataSProtSammel", summaryReport())
    , m_shared(shared)
{
    // After a post these sets read the posted row back through their refresh statement, so values
    // the engine filled in show at once.
    IBDataSet5.setRereadAfterPost(true);
    DataQueryID.setRereadAfterPost(true);
    DataProt.setRereadAfterPost(true);
    DataSProt.setRereadAfterPost(true);
    // The protocol report reads 1200 accepted rows per fetch.
    IBDataSet6.setFetchChunk(1200);
    installHandlers();
}

// Only a DatabaseError from closing is swallowed here; any other exception leaves the destructor.
DataModule2::~DataModule2()
{
    try {
        closeConnection();
    } catch (const DatabaseError&) {
        // The program is ending; the engine rolls back what could not be committed.
    }
}

void DataModule2::installHandlers()
{
    // Filter handlers take effect only while a set is filtered; these three accept every row.
    const auto acceptAll = [](DataSet&) { return true; };
    IBDataSet5.setFilterHandler(acceptAll);
    DataOrt.setFilterHandler(acceptAll);
    DataSProt.setFilterHandler(acceptAll);

    // selectedIdPid is read for each fetched row, so a changed selection counts only for rows read
    // after the change.
    IBDataSet6.setFilterHandler(
        [this](DataSet& ds) { return ds.field("ID_PID").asInteger() == m_shared.selectedIdPid; });

    DataProt.setFilterHandler([this](DataSet& ds) {
        // Without a source the wanted PID is empty. Trailing blanks of the typed text are dropped
        // before it is compared with the row's PID.
        QString wanted = m_deviceViewPid ? m_deviceViewPid() : QString();
        while (wanted.endsWith(u' '))
            wanted.chop(1);
        return ds.field("PID").asText() == wanted;
    });

    // Reopening shows every joined column in its new state; then back to the device looked at.
    IBDataSet5.setAfterPost([this](DataSet& ds) {
        ds.close();
        ds.open();
        ds.first();
        // Returns to the device whose ID is in the shared values; when it is gone, the set stays
        // on its first row because locate moves only on a match.
        ds.locate("ID", m_shared.selectedDatenId);
    });
    // Reopened at the first row, so the summary shows every column as it is now stored.
    DataSProt.setAfterPost([](DataSet& ds) {
        ds.close();
        ds.open();
        ds.first();
    });
}

QList<DataSet*> DataModule2::activatedDataSets()
{
    return {&IBDataSet2,     &IBDataSet3,       &IBDataSet4,   &IBDataSet5, &IBDataSet6,
            &DataQueryID,    &DataQueryDaten,   &DataProt,     &DataQueryPruefer,
            &DatenSetProt,   &DtaNehm,          &ErgSicht,     &DataOrt,    &DataSProt};
}

DataSet* DataModule2::dataSource(const QString& name)
{
    // Built once as pointers to members, so each instance resolves a name to its own data set.
    // IBDataSet6 and DataSProtSammel have no data source name here.
    static const QHash<QString, DataSet DataModule2::*> sources = {
        {"DataSource1", &DataModule2::IBDataSet2},      {"DataSource2", &DataModule2::IBDataSet3},
        {"DataSource3", &DataModule2::IBDataSet4},      {"DataSource5", &DataModule2::IBDataSet5},
        {"DataQuerySrc", &DataModule2::DataQueryID},    {"DataQueryDatenSrc", &DataModule2::DataQueryDaten},
        {"DataSrcProt", &DataModule2::DataProt},        {"DataSrcPruefer", &DataModule2::DataQueryPruefer},
        {"DatenSrcProt", &DataModule2::DatenSetProt},   {"DtaSrcNehm", &DataModule2::DtaNehm},
        {"ErgSichtSrc", &DataModule2::ErgSicht},        {"DataSrcOrt", &DataModule2::DataOrt},
        {"DataSProtSrc", &DataModule2::DataSProt},
    };
    const auto it = sources.find(name);
    return it == sources.end() ? nullptr : &(this->*(*it));
}

void DataModule2::closeConnection()
{
    for (DataSet* ds : activatedDataSets())
        ds->close();
    DataSProtSammel.close();
    IBDatabase1.close();
}

void DataModule2::activate(const QString& path)
{
    closeConnection();
    IBDatabase1.open(path);
    for (DataSet* ds : activatedDataSets())
        ds->open();
}
