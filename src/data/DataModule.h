#pragma once

#include "data/DataSet.h"
#include "data/Database.h"

#include <QObject>

#include <functional>
#include <memory>

struct SharedValues;

/// The one connection, its transaction and every data set the windows and the core work with.
class DataModule : public QObject
{
    Q_OBJECT
public:
    explicit DataModule(SharedValues& shared, QObject* parent = nullptr);
    /// Commits.
    ~DataModule() override;

    /// Commits what was posted, reconnects to the path, starts the transaction and opens the
    /// fourteen data sets in order. A failure leaves the remaining data sets closed.
    void activate(const QString& path);
    /// Closes every data set and commits. Unposted changes are dropped.
    void closeConnection();

    Database database;

    DataSet customers;
    DataSet deviceTypes;
    DataSet importFolder;   // the folder the last import read from
    DataSet deviceList;     // devices with customer, type and last test, for the lists
    DataSet protocolReport; // the protocol rows of one test joined for the report
    DataSet storedTests;    // every test, for storing and finding a test
    DataSet devices;        // every device, for storing
    DataSet deviceTests;    // the tests of the device in the device view
    DataSet inspectors;
    DataSet protocolRows;
    DataSet contractor;
    DataSet resultTexts;    // result code to its text
    DataSet locations;
    DataSet summaryRows;
    DataSet summaryReport;  // summary rows joined for the report

    /// The data set of that name ("deviceList"); nullptr if unknown.
    DataSet* dataSet(const QString& name);
    /// The data sets the activation opens, in their order.
    QList<DataSet*> activatedDataSets();

    /// The device view's "Geräte-ID" text, read by the filter of deviceTests.
    void setDeviceViewPidSource(std::function<QString()> source) { m_deviceViewPid = std::move(source); }

private:
    void installHandlers();

    SharedValues& m_shared;
    std::function<QString()> m_deviceViewPid;
};
