#pragma once

#include "data/SqlStatement.h"
#include "data/TestSealer.h"
#include "import/RowKeyIndex.h"

#include <functional>
#include <memory>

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
    /// device at its current test (data/CurrentTest.h), which is this one unless the device holds a
    /// newer one. A device type without a test configuration yet (MESSUNGOPT 0) takes the
    /// record's words, unless the record is incomplete (cut off by the end of its file): its words
    /// are filler then. The test is sealed in the same step (TestSealer). Returns the test's ID; 0 when the device
    /// already holds a test of the same date and bytes, and nothing was written.
    int storeTest(const TesterRecord& record, int deviceKey, int deviceTypeKey, int inspectorKey,
                  bool recordIsComplete = true);
    struct StoredTest
    {
        int deviceKey = 0;
        int testId = 0;                 ///< 0 when nothing was stored
        bool alreadyStored = false;     ///< the device holds a test of the same date and bytes
        bool customerNumberCut = false; ///< the record's customer number was longer than KUNDENNR
    };
    /// As storeTest, for the device with the record's PID under the customer (the first by key,
    /// the PID compared with its trailing blanks); a missing one is appended (without an editor).
    StoredTest storeTestOfRecordDevice(const TesterRecord& record, int customerKey, int deviceTypeKey, int inspectorKey,
                                       bool recordIsComplete = true);

    /// The steps in their order, stored whole or not at all: on an engine error every row of the
    /// record is rolled back and the exception passes on. An editor left without storing
    /// (RowNotCompleted) skips the record: its test is not stored, the row of that editor is
    /// undone, and the rows the user completed for the record before stay. A record whose device
    /// already holds a test of the same date and the same bytes is not stored again
    /// (alreadyStored). recordLabel ("Datensatz 3 von 12, Geräte-ID A17") tells an editor that
    /// comes up which record it is for.
    StoredTest storeRecord(const TesterRecord& record, bool recordIsComplete = true, const QString& recordLabel = {});

private:
    StoredTest appendTest(const TesterRecord& record, const QVariant& deviceKey, int customerKey, int deviceTypeKey,
                          int inspectorKey, bool recordIsComplete);
    bool needsConfiguration(int deviceTypeKey);
    void configureDeviceType(const TesterRecord& record);
    void beginWrites();
    /// A creation step under a savepoint of its own, with the editor told why it comes up.
    int createRow(const QString& what, const std::function<int()>& create);
    void rollBackRecord();
    void refreshMasterData();

    DataModule& m_data;
    RecordEditors& m_editors;
    RowKeyIndex m_customersByNumber;
    RowKeyIndex m_customersByText;
    RowKeyIndex m_customersByName;
    RowKeyIndex m_deviceTypesByDesignation;
    // Made at the first test, when it is known whether the database gives keys from sequences.
    std::unique_ptr<SqlStatement> m_appendTest;
    bool m_appendTestUsesSequences = false;
    SqlStatement m_savepoint;
    SqlStatement m_releaseSavepoint;
    SqlStatement m_rollBackToSavepoint;
    SqlStatement m_rowSavepoint;
    SqlStatement m_releaseRowSavepoint;
    SqlStatement m_rollBackToRowSavepoint;
    TestSealer m_sealer;
    QString m_recordLabel;
    // Whether the record being stored has written a row outside the one statement that appends
    // its test, and so needs a savepoint to be undone whole.
    bool m_recordSavepoint = false;
    bool m_storingRecord = false; // inside storeRecord
};
