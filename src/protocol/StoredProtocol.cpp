#include "protocol/StoredProtocol.h"

#include "data/DataModule.h"
#include "record/TesterRecord.h"
#include "protocol/ProtocolRun.h"
#include "shell/SharedValues.h"

StoredProtocol::StoredProtocol(DataModule& data, SharedValues& shared)
    : m_data(data)
    , m_shared(shared)
{
}

StoredProtocol::Outcome StoredProtocol::prepareRows(const OrderNumberPrompt& askOrderNumber)
{
    DataSet& rows = m_data.protocolRows;
    DataSet& tests = m_data.deviceTests;

    if (const int idprot = findProtocolRow()) {
        rows.first();
        rows.locate(QStringLiteral("IDPROT"), idprot);
        return Outcome::RowsPresent;
    }
    const int testId = findTestRow();
    if (testId == 0 || !tests.locate(QStringLiteral("ID"), testId))
        return Outcome::TestNotFound;
    const QByteArray stored = tests.field(QStringLiteral("DATEN")).asBytes();
    if (stored.size() < TesterRecord::Size)
        return Outcome::NoCompleteRecord;
    storeOrderNumberIfMissing(askOrderNumber);

    rows.first();
    tests.locate(QStringLiteral("ID"), testId);
    m_shared.currentRecord = TesterRecord::fromBytes(stored);
    generateProtocol(m_data, m_shared);
    rows.first();
    return Outcome::Generated;
}

void StoredProtocol::storeOrderNumberIfMissing(const OrderNumberPrompt& askOrderNumber)
{
    DataSet& tests = m_data.deviceTests;
    if (!tests.field(QStringLiteral("PAUFTRAGNR")).asText().isEmpty())
        return;
    m_shared.orderNumberText.clear();
    askOrderNumber();
    if (m_shared.orderNumberText.isEmpty())
        return;
    tests.edit();
    tests.field(QStringLiteral("PAUFTRAGNR")).setText(m_shared.orderNumberText);
    tests.post();
}

void StoredProtocol::removeRows()
{
    DataSet& rows = m_data.protocolRows;
    for (rows.first(); !rows.isEmpty(); rows.first())
        rows.remove();
}

int StoredProtocol::findProtocolRow()
{
    DataSet& rows = m_data.protocolRows;
    const RowLayout& layout = rows.layout();
    const int idprot = layout.indexOf(QStringLiteral("IDPROT"));
    const int idPid = layout.indexOf(QStringLiteral("ID_PID"));
    const int idInd = layout.indexOf(QStringLiteral("ID_IND"));
    const int count = rows.recordCount();
    for (int row = 0; row < count; ++row) {
        if (rows.valueAt(row, idPid).toInt() == m_shared.selectedIdPid
            && rows.valueAt(row, idInd).toInt() == m_shared.selectedIdPidInd)
            return rows.valueAt(row, idprot).toInt();
    }
    return 0;
}

int StoredProtocol::findTestRow()
{
    DataSet& tests = m_data.deviceTests;
    const RowLayout& layout = tests.layout();
    const int id = layout.indexOf(QStringLiteral("ID"));
    const int idPid = layout.indexOf(QStringLiteral("ID_PID"));
    const int idPidInd = layout.indexOf(QStringLiteral("ID_PIDIND"));
    int found = 0;
    const int count = tests.recordCount();
    for (int row = 0; row < count; ++row) {
        if (tests.valueAt(row, idPid).toInt() == m_shared.selectedIdPid
            && tests.valueAt(row, idPidInd).toInt() == m_shared.selectedIdPidInd)
            found = tests.valueAt(row, id).toInt();
    }
    return found;
}
