#pragma once

#include "data/DataSet.h"
#include "data/Database.h"

#include <QObject>

#include <memory>

/// The one connection, its transaction and every data set the windows and the core work with.
class DataModule : public QObject
{
    Q_OBJECT
public:
    explicit DataModule(QObject* parent = nullptr);
    /// Commits.
    ~DataModule() override;

    /// What an opening does to a database of an older version.
    enum class OlderSchema {
        Keep,
        /// The summary's shared working table becomes one with rows per connection, and the
        /// device list's sort keys are added, when no other program has the database open (the
        /// desktop program opening a database).
        Update,
    };
    /// Commits what was posted, reconnects to the path, starts the transaction and opens the
    /// data sets in order. A failure leaves the remaining data sets closed.
    void activate(const QString& path, OlderSchema older = OlderSchema::Keep);
    /// Closes every data set and commits. Unposted changes are dropped.
    void closeConnection();

    Database database;

    DataSet customers;
    DataSet deviceTypes;
    DataSet importFolder; // the folder the last import read from
    DataSet deviceList;   // devices with customer, type and last test, for the lists
    DataSet deviceTests;  // the tests of the device in the device view
    DataSet inspectors;
    DataSet contractor;
    DataSet resultTexts; // result code to its text
    DataSet locations;
    DataSet summaryRows;
    DataSet summaryReport; // summary rows joined for the report

    /// The data set of that name ("deviceList"); nullptr if unknown.
    DataSet* dataSet(const QString& name);
    /// The data sets the activation opens, in their order.
    QList<DataSet*> activatedDataSets();

    /// The device the device view shows (its ID in T_DATEN and its PID): a post in deviceList
    /// returns to it, and showViewedDeviceTests narrows deviceTests to its tests (PID, trailing
    /// blanks ignored).
    void setViewedDevice(int datenId, const QString& pid);
    /// Reads deviceList again, so that its joined columns (test dates, result) show what was
    /// stored since, and returns to the viewed device; false when the list no longer holds it.
    bool reloadDeviceList();
    /// Narrows deviceTests to the viewed device's tests in the select itself, or lifts that;
    /// reopens deviceTests when it is open.
    void showViewedDeviceTests(bool on);
    bool showsViewedDeviceTests() const { return !deviceTests.paramNames().isEmpty(); }

private:
    void installHandlers();
    void openDataSets();

    int m_viewedDevice = 0;
    QString m_deviceViewPid;
};
