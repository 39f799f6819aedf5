#include "protocol/StoredProtocol.h"

#include "data/DataModule.h"
#include "data/Savepoint.h"
#include "protocol/ProtocolRun.h"

StoredProtocol::StoredProtocol(DataModule& data, TestKey test)
    : m_data(data)
    , m_test(test)
{ }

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
    m_record = TesterRecord::fromBytes(stored);
    generateRows();
    rows.first();
    return Outcome::Generated;
}

void StoredProtocol::generateRows()
{
    DataSet& rows = m_data.protocolRows;
    // Half a protocol must never be shown as a whole one: the rows go in together or not at all.
    Savepoint savepoint(m_data.database, QStringLiteral("PROTOCOL_ROWS"));
    try {
        generateProtocol(m_data, m_record, m_test);
    } catch (...) {
        if (rows.state() == DataSet::State::Insert || rows.state() == DataSet::State::Edit)
            rows.cancel();
        savepoint.rollBack();
        // The buffer still holds the rows the engine has just taken back.
        rows.refresh();
        throw;
    }
}

void StoredProtocol::storeOrderNumberIfMissing(const OrderNumberPrompt& askOrderNumber)
{
    DataSet& tests = m_data.deviceTests;
    if (!tests.field(QStringLiteral("PAUFTRAGNR")).asText().isEmpty())
        return;
    const QString orderNumber = askOrderNumber();
    if (orderNumber.isEmpty())
        return;
    tests.edit();
    tests.field(QStringLiteral("PAUFTRAGNR")).setText(orderNumber);
    tests.post();
    // The protocol shows the order number from here on, on screen, on paper and in files: a run
    // stopped before its end must not leave a printed order number that no test holds.
    m_data.database.commitRetaining();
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
    const int row = rows.findRow({QStringLiteral("ID_PID"), QStringLiteral("ID_IND")}, {m_test.idPid, m_test.idPidInd});
    return row < 0 ? 0 : rows.valueAt(row, rows.layout().indexOf(QStringLiteral("IDPROT"))).toInt();
}

int StoredProtocol::findTestRow()
{
    DataSet& tests = m_data.deviceTests;
    // Should a test key ever be stored twice, the row the list shows last is the one displayed.
    const int row = tests.findRow({QStringLiteral("ID_PID"), QStringLiteral("ID_PIDIND")},
                                  {m_test.idPid, m_test.idPidInd}, LocateIndex::Match::Last);
    return row < 0 ? 0 : tests.valueAt(row, tests.layout().indexOf(QStringLiteral("ID"))).toInt();
}

QString StoredProtocol::refusal(Outcome outcome) const
{
    switch (outcome) {
    case Outcome::TestNotFound:
        return QStringLiteral("Die Prüfung %1 des Geräts mit ID_PID %2 gibt es nicht (oder ihr Gerät, Gerätetyp oder "
                              "Prüfer fehlt).")
            .arg(m_test.idPidInd)
            .arg(m_test.idPid);
    case Outcome::NoCompleteRecord:
        return QStringLiteral("Die Prüfung %1 des Geräts mit ID_PID %2 enthält keinen vollständigen Datensatz des "
                              "Prüfgeräts; es gibt kein Protokoll.")
            .arg(m_test.idPidInd)
            .arg(m_test.idPid);
    case Outcome::Generated:
    case Outcome::RowsPresent:
        break;
    }
    return {};
}

bool StoredProtocol::moveToTestRow()
{
    const int testId = findTestRow();
    return testId != 0 && m_data.deviceTests.locate(QStringLiteral("ID"), testId);
}
