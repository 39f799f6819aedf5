#pragma once

#include "data/SqlStatement.h"
#include "import/RowKeyIndex.h"

class DataModule;
class RecordEditors;
class TesterRecord;

/// Stores a tester record as a test: finds the customer, device type, device and inspector
/// the record names by text (creating each that is missing, with the editor the creation opens) and
/// appends the test. Customers and device types are looked up in indices that follow their data
/// sets; devices and tests, which grow with every import, are found and written by the engine in
/// one statement, through its indices and without being read back.
class RecordStore
{
public:
    RecordStore(DataModule& data, RecordEditors& editors);
    ~RecordStore();

    /// The record's customer number matched against each customer's KUNDENNR read as an integer
    /// and written in decimal (a KUNDENNR that is no integer is matched as it is written); when
    /// that finds none, the first customer whose KUNDENNR is exactly the record's text (00123).
    /// An empty customer number finds the first customer without a name. Returns ID_KUNDE.
    int resolveCustomer(const TesterRecord& record);
    /// The record's device designation matched against the upper-cased GERAETEBEZ; an empty
    /// designation is the device type 1. Returns the type's ID.
    int resolveDeviceType(const TesterRecord& record);
    /// An inspector text that starts with a number other than 0 (after blanks and a sign) names
    /// the inspector's ID, any other text the short name; a number that names no ID is looked up
    /// as a short name too. Returns the inspector's ID.
    int resolveInspector(const TesterRecord& record);
    /// Appends the test with the whole record under the device's next test index and points the
    /// device at it. A device type without a test configuration yet (MESSUNGOPT 0) takes the
    /// record's words, unless the record is incomplete (cut off by the end of its file): its words
    /// are filler then. Returns the test's ID, which the device now points at.
    int storeTest(const TesterRecord& record, int deviceKey, int deviceTypeKey, int inspectorKey,
                  bool recordIsComplete = true);
    struct StoredTest
    {
        int deviceKey = 0;
        int testId = 0;
    };
    /// As storeTest, for the device with the record's PID under the customer (the first by key,
    /// the PID compared with its trailing blanks); a missing one is appended (without an editor).
    StoredTest storeTestOfRecordDevice(const TesterRecord& record, int customerKey, int deviceTypeKey, int inspectorKey,
                                       bool recordIsComplete = true);

    /// The steps in their order, stored whole or not at all: on any failure (an engine
    /// error, an editor left without storing: RowNotCompleted) every row of the record is rolled
    /// back and the exception passes on. Returns what storeTest returns.
    int storeRecord(const TesterRecord& record, bool recordIsComplete = true);

private:
    StoredTest appendTest(const TesterRecord& record, const QVariant& deviceKey, int customerKey, int deviceTypeKey,
                          int inspectorKey, bool recordIsComplete);
    bool needsConfiguration(int deviceTypeKey);
    void configureDeviceType(const TesterRecord& record);
    void beginWrites();
    void rollBackRecord();

    DataModule& m_data;
    RecordEditors& m_editors;
    RowKeyIndex m_customersByNumber;
    RowKeyIndex m_customersByText;
    RowKeyIndex m_customersByName;
    RowKeyIndex m_deviceTypesByDesignation;
    SqlStatement m_appendTest;
    SqlStatement m_savepoint;
    SqlStatement m_releaseSavepoint;
    SqlStatement m_rollBackToSavepoint;
    // Whether the record being stored has written a row outside the one statement that appends
    // its test, and so needs a savepoint to be undone whole.
    bool m_recordSavepoint = false;
    bool m_storingRecord = false; // inside storeRecord
};
