#pragma once

#include "data/DataSet.h"
#include "data/Database.h"

#include <QObject>

#include <functional>
#include <memory>

struct SharedValues;

/// The one connection, its transaction and every data set the windows and the core work with.
class DataModule2 : public QObject
{
    Q_OBJECT
public:
    explicit DataModule2(SharedValues& shared, QObject* parent = nullptr);
    /// Commits.
    ~DataModule2() override;

    /// Commits what was posted, reconnects to the path, starts the transaction and opens the
    /// fourteen data sets in order. A failure leaves the remaining data sets closed.
    void activate(const QString& path);
    /// Closes every data set and commits. Unposted changes are dropped.
    void closeConnection();

    Database IBDatabase1;

    DataSet IBDataSet2;      // customers
    DataSet IBDataSet3;      // device types
    DataSet IBDataSet4;      // import folder
    DataSet IBDataSet5;      // device list
    DataSet IBDataSet6;      // protocol report rows
    DataSet DataQueryID;     // tests, for storing
    DataSet DataQueryDaten;  // devices, for storing
    DataSet DataProt;        // tests of the device in the device view
    DataSet DataQueryPruefer;// testers
    DataSet DatenSetProt;    // protocol rows
    DataSet DtaNehm;         // contractor
    DataSet ErgSicht;        // result codes
    DataSet DataOrt;         // locations
    DataSet DataSProt;       // summary rows
    DataSet DataSProtSammel; // summary report rows

    /// The data set behind a data source name ("DataSource1" → IBDataSet2); nullptr if unknown.
    DataSet* dataSource(const QString& name);
    /// The data sets the activation opens, in their order.
    QList<DataSet*> activatedDataSets();

    /// The device view's "Geräte-ID" text, read by the filter of DataProt.
    void setDeviceViewPidSource(std::function<QString()> source) { m_deviceViewPid = std::move(source); }

private:
    void installHandlers();

    SharedValues& m_shared;
    std::function<QString()> m_deviceViewPid;
};
