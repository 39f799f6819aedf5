#include "import/RecordStore.h"

#include "data/CurrentTest.h"
#include "data/DataModule.h"
#include "data/KeySequence.h"
#include "data/Savepoint.h"
#include "data/TableSequences.h"
#include "masterdata/RecordCreation.h"
#include "masterdata/RecordEditors.h"
#include "record/TesterRecord.h"

#include <QDateTime>
#include <QScopeGuard>

#include <limits>
#include <optional>

namespace {

// One statement per record, atomic by itself: the device by its PID (the engine compares texts
// without their trailing blanks, so the lengths are compared too; the PID's index finds the few
// candidates, and "+ 0" keeps the engine from walking the whole key index for the order, or the
// customer's index for its many devices) or the known one, a missing device appended, the test
// under the device's next index, the device pointed at its current test. A test the device
// already holds (same date, same bytes: the same file read again) is not stored a second time; a
// re-test on the same day differs in its bytes. Only a known device's tests are compared, through
// the index on ID_PID, so a new device costs nothing more. Both rows take the engine's time, as
// the test row always did, and their keys from the tables' sequences, only when they are written.
QString appendTestBlock(bool keysFromSequences)
{
    return QStringLiteral(
               "EXECUTE BLOCK (KNOWN_DEVICE INTEGER = :KNOWN_DEVICE, DEVICE_PID TYPE OF COLUMN T_DATEN.PID = :PID,"
               " CUSTOMER INTEGER = :ID_KUNDE, DEVICE_TYPE INTEGER = :ID_DEV,"
               " TEST_DATE DATE = :PDATUM, TEST_RECORD BLOB SUB_TYPE 0 = :DATEN,"
               " PASSED TYPE OF COLUMN T_PDATEN.POK = :POK, INSPECTOR INTEGER = :ID_PRUEFER,"
               " SERIAL TYPE OF COLUMN T_PDATEN.PSERNR = :PSERNR)"
               " RETURNS (DEVICE INTEGER, STORED INTEGER, TEST INTEGER)"
               " AS DECLARE TEST_INDEX INTEGER; DECLARE HIGHEST_KEY INTEGER;"
               " BEGIN"
               "  DEVICE = KNOWN_DEVICE;"
               "  STORED = 1;"
               "  DEVICE_PID = COALESCE(DEVICE_PID, '');"
               "  IF (DEVICE IS NULL AND OCTET_LENGTH(DEVICE_PID) = 0) THEN"
               "   SELECT FIRST 1 ID_PID FROM T_DATEN WHERE (PID IS NULL OR PID = '')"
               "    AND OCTET_LENGTH(COALESCE(PID, '')) = 0 AND ID_KUNDE + 0 = :CUSTOMER ORDER BY ID + 0 INTO :DEVICE;"
               "  ELSE IF (DEVICE IS NULL) THEN"
               "   SELECT FIRST 1 ID_PID FROM T_DATEN WHERE PID = :DEVICE_PID"
               "    AND OCTET_LENGTH(PID) = OCTET_LENGTH(:DEVICE_PID) AND ID_KUNDE + 0 = :CUSTOMER ORDER BY ID + 0"
               "    INTO :DEVICE;"
               "  IF (DEVICE IS NULL) THEN"
               "  BEGIN"
               "  %2"
               "   TEST_INDEX = 1;"
               "   INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DEV, USRNAME, LOGINTIME)"
               "    VALUES (:DEVICE, :DEVICE_PID, :DEVICE, :CUSTOMER, :DEVICE_TYPE, 'USER', CURRENT_TIMESTAMP);"
               "  END"
               "  ELSE IF (EXISTS (SELECT 1 FROM T_PDATEN WHERE ID_PID = :DEVICE"
               "   AND PDATUM IS NOT DISTINCT FROM :TEST_DATE AND DATEN = :TEST_RECORD)) THEN"
               "   STORED = 0;"
               "  ELSE"
               "   SELECT COALESCE(MAX(ID_PIDIND), 0) + 1 FROM T_PDATEN WHERE ID_PID = :DEVICE INTO :TEST_INDEX;"
               "  IF (STORED = 1) THEN"
               "  BEGIN"
               "  %3"
               "   INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, DATEN, USRNAME, LOGINTIME, POK, ID_PRUEFER,"
               "    PSERNR) VALUES (:TEST, :DEVICE, :TEST_INDEX, :TEST_DATE, :TEST_RECORD, USER, CURRENT_TIMESTAMP,"
               "    :PASSED, :INSPECTOR, :SERIAL);"
               "   UPDATE T_DATEN SET ID_DAT = %1, ID_ORT = IIF(COALESCE(ID_ORT, 0) = 0, 1, ID_ORT),"
               "    USRNAME = 'USER', LOGINTIME = CURRENT_TIMESTAMP WHERE ID_PID = :DEVICE;"
               "  END"
               "  SUSPEND;"
               " END")
        .arg(currentTestAfterAdding(QStringLiteral(":TEST"), QStringLiteral(":TEST_DATE")),
             tablesequences::takeKeyPsql(QStringLiteral("T_DATEN"), QStringLiteral("DEVICE"),
                                         QStringLiteral("HIGHEST_KEY"), keysFromSequences),
             tablesequences::takeKeyPsql(QStringLiteral("T_PDATEN"), QStringLiteral("TEST"),
                                         QStringLiteral("HIGHEST_KEY"), keysFromSequences));
}

// A customer number that cannot be read as an integer is compared as written, so that one odd
// customer does not make every record's lookup fail.
QString customerNumberKey(const QVariantList& values)
{
    const QVariant& number = values[0];
    if (number.isNull())
        return QStringLiteral("0");
    bool ok = false;
    const int n = number.toString().trimmed().toInt(&ok);
    return ok ? QString::number(n) : number.toString();
}

// Leading blanks, an optional sign, then decimal digits up to the first other character. Empty
// when there are no digits or the number does not fit.
std::optional<int> leadingInteger(const QString& text)
{
    qsizetype at = 0;
    while (at < text.size() && text[at] == u' ')
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        negative = text[at++] == u'-';
    qint64 value = 0;
    const qsizetype digitsFrom = at;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
        value = value * 10 + (text[at].unicode() - u'0');
        if (value > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    if (at == digitsFrom)
        return std::nullopt;
    return int(negative ? -value : value);
}

}

RecordStore::RecordStore(DataModule& data, RecordEditors& editors)
    : m_data(data)
    , m_editors(editors)
    , m_customersByNumber(data.customers, {"KUNDENNR"}, customerNumberKey)
    , m_customersByText(data.customers, {"KUNDENNR"}, [](const QVariantList& v) { return v[0].toString(); })
    , m_customersByName(data.customers, {"NACHNAME"}, [](const QVariantList& v) { return v[0].toString(); })
    , m_deviceTypesByDesignation(data.deviceTypes, {"GERAETEBEZ"},
                                 [](const QVariantList& v) { return v[0].toString().toUpper(); })
    , m_savepoint(data.database, "SAVEPOINT QX_RECORD")
    , m_releaseSavepoint(data.database, "RELEASE SAVEPOINT QX_RECORD ONLY")
    , m_rollBackToSavepoint(data.database, "ROLLBACK TO SAVEPOINT QX_RECORD")
    , m_rowSavepoint(data.database, "SAVEPOINT QX_ROW")
    , m_releaseRowSavepoint(data.database, "RELEASE SAVEPOINT QX_ROW ONLY")
    , m_rollBackToRowSavepoint(data.database, "ROLLBACK TO SAVEPOINT QX_ROW")
    , m_sealer(data.database)
{ }

RecordStore::~RecordStore() = default;

int RecordStore::resolveCustomer(const TesterRecord& record)
{
    DataSet& customers = m_data.customers;
    // Compared as it would be stored: a longer number is cut to the field, and must find the
    // customer created for it the last time.
    const QString number = record.customer().left(customers.field("KUNDENNR").width());
    int row = number.isEmpty() ? m_customersByName.firstRow(QString()) : m_customersByNumber.firstRow(number);
    // A number with leading zeros never equals an integer written in decimal; without this the
    // customer created for it would be created anew by every later record that names it.
    if (row < 0 && !number.isEmpty())
        row = m_customersByText.firstRow(number);
    if (row >= 0) {
        customers.moveTo(row);
        return customers.field("ID_KUNDE").asInteger();
    }
    return createRow(QStringLiteral("neuer Kunde %1").arg(number),
                     [&] { return createCustomerFor(m_data, m_editors, number); });
}

int RecordStore::resolveDeviceType(const TesterRecord& record)
{
    const QString designation = record.device_name();
    if (designation.isEmpty())
        return 1;
    DataSet& deviceTypes = m_data.deviceTypes;
    int row = m_deviceTypesByDesignation.firstRow(designation);
    // A designation with lower-case letters never equals an upper-cased one; without this the
    // type created for it would be created anew by every later record that names it.
    if (row < 0 && deviceTypes.locate("GERAETEBEZ", designation))
        row = deviceTypes.recNo();
    if (row >= 0) {
        deviceTypes.moveTo(row);
        return deviceTypes.field("ID").asInteger();
    }
    return createRow(QStringLiteral("neuer Gerätetyp %1").arg(designation),
                     [&] { return createDeviceTypeFor(m_data, m_editors, designation); });
}

int RecordStore::resolveInspector(const TesterRecord& record)
{
    DataSet& inspectors = m_data.inspectors;
    const QString text = record.tester();
    const int number = leadingInteger(text).value_or(0);
    // A number that names no inspector finds the one created for it before by its short name,
    // instead of creating one more inspector for every record that names it.
    if ((number != 0 && inspectors.locate("ID", number)) || inspectors.locate("PRNAMEKURZ", text))
        return inspectors.field("ID").asInteger();
    return createRow(QStringLiteral("neuer Prüfer %1").arg(text),
                     [&] { return createInspectorFor(m_data, m_editors, text); });
}

int RecordStore::storeTest(const TesterRecord& record, int deviceKey, int deviceTypeKey, int inspectorKey,
                           bool recordIsComplete)
{
    return appendTest(record, deviceKey, 0, deviceTypeKey, inspectorKey, recordIsComplete).testId;
}

RecordStore::StoredTest RecordStore::storeTestOfRecordDevice(const TesterRecord& record, int customerKey,
                                                             int deviceTypeKey, int inspectorKey, bool recordIsComplete)
{
    return appendTest(record, QVariant(), customerKey, deviceTypeKey, inspectorKey, recordIsComplete);
}

RecordStore::StoredTest RecordStore::appendTest(const TesterRecord& record, const QVariant& deviceKey, int customerKey,
                                                int deviceTypeKey, int inspectorKey, bool recordIsComplete)
{
    const bool configures = recordIsComplete && needsConfiguration(deviceTypeKey);
    // The test and its seal are two statements: undone together when the seal fails.
    const bool seals = m_sealer.ready();
    if (configures || seals)
        beginWrites();
    std::optional<Savepoint> testWithSeal;
    if (seals && !m_storingRecord)
        testWithSeal.emplace(m_data.database, QStringLiteral("QX_TEST_SEAL"));
    const bool keysFromSequences = m_data.database.keys().ensureSequences();
    if (!m_appendTest || m_appendTestUsesSequences != keysFromSequences) {
        m_appendTest = std::make_unique<SqlStatement>(m_data.database, appendTestBlock(keysFromSequences));
        m_appendTestUsesSequences = keysFromSequences;
    }
    // A date the packed fields cannot form (a cut-off record's filler) is stored as no date
    // rather than abandoning the import.
    const QDate date = testDateOf(record.test_date());
    const QVariantList appended = m_appendTest->executeReturning(
        namedParams({{"KNOWN_DEVICE", deviceKey},
                     {"PID", record.pid()},
                     {"ID_KUNDE", customerKey},
                     {"ID_DEV", deviceTypeKey},
                     {"PDATUM", date.isValid() ? QVariant(date) : QVariant()},
                     {"DATEN", record.toBytes()},
                     {"POK", record.passed() ? QVariant(QStringLiteral("1")) : QVariant()},
                     {"ID_PRUEFER", inspectorKey},
                     {"PSERNR", record.instrument_serial()}}));
    StoredTest stored;
    stored.deviceKey = appended.value(0).toInt();
    if (appended.value(1).toInt() == 0) {
        stored.alreadyStored = true;
        return stored;
    }
    stored.testId = appended.value(2).toInt();
    if (seals) {
        try {
            m_sealer.seal(stored.testId);
        } catch (...) {
            if (testWithSeal)
                testWithSeal->rollBack();
            throw;
        }
    }
    if (configures)
        configureDeviceType(record);
    return stored;
}

RecordStore::StoredTest RecordStore::storeRecord(const TesterRecord& record, bool recordIsComplete,
                                                 const QString& recordLabel)
{
    m_storingRecord = true;
    m_recordSavepoint = false;
    m_recordLabel = recordLabel;
    try {
        const int customerKey = resolveCustomer(record);
        const int deviceTypeKey = resolveDeviceType(record);
        const int inspectorKey = resolveInspector(record);
        StoredTest stored = storeTestOfRecordDevice(record, customerKey, deviceTypeKey, inspectorKey, recordIsComplete);
        stored.customerNumberCut = record.customer().size() > m_data.customers.field("KUNDENNR").width();
        if (m_recordSavepoint)
            m_releaseSavepoint.execute(noParams);
        m_storingRecord = m_recordSavepoint = false;
        return stored;
    } catch (const RowNotCompleted&) {
        // The record is skipped, but the rows the user completed for it before are whole and
        // stay: the next record that names them finds them instead of asking again. The row left
        // incomplete was undone by its own savepoint.
        m_storingRecord = false;
        if (m_recordSavepoint)
            m_releaseSavepoint.execute(noParams);
        m_recordSavepoint = false;
        throw;
    } catch (...) {
        m_storingRecord = false;
        rollBackRecord();
        throw;
    }
}

// Taken before the record's first row outside its test statement, which is undone by itself. A
// step called on its own (a live test's storing) takes none: a savepoint nobody releases would
// keep an undo log for the rest of the session.
void RecordStore::beginWrites()
{
    if (!m_storingRecord || m_recordSavepoint)
        return;
    m_savepoint.execute(noParams);
    m_recordSavepoint = true;
}

int RecordStore::createRow(const QString& what, const std::function<int()>& create)
{
    beginWrites();
    if (!m_storingRecord)
        return create();
    // The editor says which record it is for and why it came up.
    m_editors.setOccasion(m_recordLabel.isEmpty() ? what : m_recordLabel + QStringLiteral(": ") + what);
    const auto clearOccasion = qScopeGuard([this] { m_editors.setOccasion({}); });
    // A device type is posted before its editor opens; left incomplete, it goes again.
    m_rowSavepoint.execute(noParams);
    try {
        const int key = create();
        m_releaseRowSavepoint.execute(noParams);
        return key;
    } catch (const RowNotCompleted&) {
        m_rollBackToRowSavepoint.execute(noParams);
        refreshMasterData();
        throw;
    }
}

void RecordStore::rollBackRecord()
{
    if (!m_recordSavepoint)
        return;
    m_recordSavepoint = false;
    m_rollBackToSavepoint.execute(noParams);
    refreshMasterData();
}

// The data sets of the rows a record may create hold them no longer stored.
void RecordStore::refreshMasterData()
{
    for (DataSet* dataSet : {&m_data.customers, &m_data.deviceTypes, &m_data.inspectors}) {
        if (!dataSet->isOpen())
            continue;
        if (dataSet->state() != DataSet::State::Browse)
            dataSet->cancel();
        dataSet->refresh();
    }
}

// Without the row (a type hidden by the join) there is nothing to configure; editing the row
// that happens to be current would configure the wrong type.
bool RecordStore::needsConfiguration(int deviceTypeKey)
{
    DataSet& deviceTypes = m_data.deviceTypes;
    return deviceTypes.locate("ID", deviceTypeKey) && deviceTypes.field("MESSUNGOPT").asInteger() == 0;
}

// The current row of the device types is the record's type (needsConfiguration found it).
void RecordStore::configureDeviceType(const TesterRecord& record)
{
    DataSet& deviceTypes = m_data.deviceTypes;
    deviceTypes.edit();
    deviceTypes.field("MESSUNGOPT").setInteger(qint32(record.options()));
    deviceTypes.field("MESSUNG").setInteger(qint32(record.measurements()));
    deviceTypes.post();
}
