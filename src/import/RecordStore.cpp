#include "import/RecordStore.h"

#include "data/DataModule.h"
#include "data/KeySequence.h"
#include "masterdata/RecordCreation.h"
#include "record/TesterRecord.h"

#include <QDateTime>

#include <limits>
#include <optional>

namespace {

const QString kUser = QStringLiteral("USER");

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
    // The engine compares texts without their trailing blanks; the exact comparison follows. The
    // device ID's index finds the few candidates; "+ 0" keeps the engine from walking the whole
    // key index for the order, or the customer's index for its many devices.
    , m_devicesWithPid(data.database,
                       "SELECT ID_PID, PID FROM T_DATEN WHERE PID = :PID AND ID_KUNDE + 0 = :ID_KUNDE"
                       " ORDER BY ID + 0")
    , m_devicesWithoutPid(data.database,
                          "SELECT ID_PID, PID FROM T_DATEN WHERE (PID IS NULL OR PID = '')"
                          " AND ID_KUNDE + 0 = :ID_KUNDE ORDER BY ID + 0")
    , m_insertDevice(data.database,
                     "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DEV, USRNAME, LOGINTIME)"
                     " VALUES (:ID, :PID, :ID, :ID_KUNDE, :ID_DEV, :USRNAME, :LOGINTIME)")
    , m_highestTestIndex(data.database, "SELECT MAX(ID_PIDIND) FROM T_PDATEN WHERE ID_PID = :ID_PID")
    , m_insertTest(data.database,
                   "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, DATEN, USRNAME, LOGINTIME,"
                   " POK, ID_PRUEFER, PSERNR) VALUES (:ID, :ID_PID, :ID_PIDIND, :PDATUM, :DATEN, USER,"
                   " CURRENT_TIMESTAMP, :POK, :ID_PRUEFER, :PSERNR)")
    , m_pointDevice(data.database,
                    "UPDATE T_DATEN SET ID_DAT = :ID_DAT,"
                    " ID_ORT = IIF(COALESCE(ID_ORT, 0) = 0, 1, ID_ORT), USRNAME = :USRNAME,"
                    " LOGINTIME = :LOGINTIME WHERE ID_PID = :ID_PID")
    , m_savepoint(data.database, "SAVEPOINT QX_RECORD")
    , m_releaseSavepoint(data.database, "RELEASE SAVEPOINT QX_RECORD ONLY")
    , m_rollBackToSavepoint(data.database, "ROLLBACK TO SAVEPOINT QX_RECORD")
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
    return createCustomerFor(m_data, m_editors, number);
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
    return createDeviceTypeFor(m_data, m_editors, designation);
}

int RecordStore::resolveDevice(const TesterRecord& record, int customerKey, int deviceTypeKey)
{
    const QString pid = record.pid();
    SqlStatement& candidates = pid.isEmpty() ? m_devicesWithoutPid : m_devicesWithPid;
    for (const QVariantList& device : candidates.selectRows(namedParams({{"PID", pid}, {"ID_KUNDE", customerKey}}))) {
        if (device[1].toString() == pid)
            return device[0].toInt();
    }
    // ID and ID_PID take the same value and each must be free.
    const int id = m_data.database.keys().next("T_DATEN", {"ID", "ID_PID"}, 1);
    m_insertDevice.execute(namedParams({{"ID", id},
                                        {"PID", pid},
                                        {"ID_KUNDE", customerKey},
                                        {"ID_DEV", deviceTypeKey},
                                        {"USRNAME", kUser},
                                        {"LOGINTIME", QDateTime::currentDateTime()}}));
    m_createdDevice = id;
    return id;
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
    return createInspectorFor(m_data, m_editors, text);
}

int RecordStore::storeTest(const TesterRecord& record, int deviceKey, int deviceTypeKey, int inspectorKey,
                           bool recordIsComplete)
{
    const int index = previousTestIndex(deviceKey) + 1;
    m_createdDevice = 0;
    const int id = m_data.database.keys().next("T_PDATEN", "ID");
    // A date the packed fields cannot form (a cut-off record's filler) is stored as no date
    // rather than abandoning the import.
    const QDate date = testDateOf(record.test_date());
    m_insertTest.execute(namedParams({{"ID", id},
                                      {"ID_PID", deviceKey},
                                      {"ID_PIDIND", index},
                                      {"PDATUM", date.isValid() ? QVariant(date) : QVariant()},
                                      {"DATEN", record.toBytes()},
                                      {"POK", record.passed() ? QVariant(QStringLiteral("1")) : QVariant()},
                                      {"ID_PRUEFER", inspectorKey},
                                      {"PSERNR", record.instrument_serial()}}));
    m_pointDevice.execute(namedParams(
        {{"ID_DAT", id}, {"ID_PID", deviceKey}, {"USRNAME", kUser}, {"LOGINTIME", QDateTime::currentDateTime()}}));
    if (recordIsComplete)
        configureDeviceType(record, deviceTypeKey);
    return id;
}

int RecordStore::storeRecord(const TesterRecord& record, bool recordIsComplete)
{
    m_savepoint.execute(noParams);
    try {
        const int customerKey = resolveCustomer(record);
        const int deviceTypeKey = resolveDeviceType(record);
        const int deviceKey = resolveDevice(record, customerKey, deviceTypeKey);
        const int inspectorKey = resolveInspector(record);
        const int testId = storeTest(record, deviceKey, deviceTypeKey, inspectorKey, recordIsComplete);
        m_releaseSavepoint.execute(noParams);
        return testId;
    } catch (...) {
        rollBackRecord();
        throw;
    }
}

void RecordStore::rollBackRecord()
{
    m_createdDevice = 0;
    m_rollBackToSavepoint.execute(noParams);
    // The data sets of the rows a record may create hold them no longer stored.
    for (DataSet* dataSet : {&m_data.customers, &m_data.deviceTypes, &m_data.inspectors}) {
        if (!dataSet->isOpen())
            continue;
        if (dataSet->state() != DataSet::State::Browse)
            dataSet->cancel();
        dataSet->refresh();
    }
}

int RecordStore::previousTestIndex(int deviceKey)
{
    if (deviceKey == m_createdDevice)
        return 0; // just created: no test yet, and no statement needed to say so
    const QList<QVariantList> rows = m_highestTestIndex.selectRows([&](const QString&) { return deviceKey; });
    return rows.isEmpty() ? 0 : rows.front().value(0).toInt(); // null (no test yet) reads as 0
}

void RecordStore::configureDeviceType(const TesterRecord& record, int deviceTypeKey)
{
    DataSet& deviceTypes = m_data.deviceTypes;
    // Without the row (a type hidden by the join) there is nothing to configure; editing the row
    // that happens to be current would configure the wrong type.
    if (!deviceTypes.locate("ID", deviceTypeKey) || deviceTypes.field("MESSUNGOPT").asInteger() != 0)
        return;
    deviceTypes.edit();
    deviceTypes.field("MESSUNGOPT").setInteger(qint32(record.options()));
    deviceTypes.field("MESSUNG").setInteger(qint32(record.measurements()));
    deviceTypes.post();
}
