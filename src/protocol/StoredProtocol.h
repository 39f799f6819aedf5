#pragma once

#include "data/TestKey.h"
#include "record/TesterRecord.h"

#include <QString>

#include <functional>

class DataModule;

/// The protocol of one stored test of the device view's test list (deviceTests): the steps of the protocol display
/// around its report. Everything that needs the rows (report preview, PDF, printing the rows) runs between
/// prepareRows() and removeRows().
class StoredProtocol
{
public:
    enum class Outcome {
        Generated,       // the test's record was loaded and its rows generated
        RowsPresent,     // rows of the test were still in T_PROTOKOLL; shown as they are
        TestNotFound,    // deviceTests holds no such test; nothing was asked, loaded or generated
        NoCompleteRecord // the test's DATEN is null or shorter than a record; nothing asked or generated
    };
    /// Asks for an order number; empty for none.
    using OrderNumberPrompt = std::function<QString()>;

    StoredProtocol(DataModule& data, TestKey test);

    /// Makes sure the test's protocol rows are in T_PROTOKOLL. If none are: asks for an order
    /// number when the test has none and stores and commits a non-empty answer, copies the test's DATEN into
    /// a record and generates the rows. A DATEN that holds no whole record is not shown: zero
    /// bytes in place of the missing ones would print as measured values.
    /// Leaves protocolRows on its first row after generating, on the test's first row when rows
    /// were present. A DatabaseError ends it at that step; a generation that fails takes back
    /// every row it wrote, a stored order number stays.
    Outcome prepareRows(const OrderNumberPrompt& askOrderNumber);
    /// Deletes every row of T_PROTOKOLL, also rows that other tests left behind: protocol rows
    /// exist only while a protocol is shown.
    void removeRows();

    /// Why the protocol cannot be shown, as a German sentence; empty when its rows are there.
    QString refusal(Outcome outcome) const;
    /// Makes the test's row the current row of deviceTests; false when there is none.
    bool moveToTestRow();

    /// The record the rows were last generated from; an empty record before that.
    const TesterRecord& record() const { return m_record; }

    /// IDPROT of the test's first protocol row in ID_INDPOS order, or 0.
    int findProtocolRow();
    /// T_PDATEN.ID of the test in deviceTests (the last row if several match), or 0.
    int findTestRow();

private:
    void generateRows();
    void storeOrderNumberIfMissing(const OrderNumberPrompt& askOrderNumber);

    DataModule& m_data;
    TestKey m_test;
    TesterRecord m_record;
};
