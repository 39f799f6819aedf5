#include "import/RecordStore.h"

#include "data/DataModule.h"
#include "data/KeyRules.h"
#include "masterdata/RecordCreation.h"
#include "record/TesterRecord.h"

#include <QDateTime>

#include <limits>
#include <optional>

namespace {

const QString kUser = QStringLiteral("USER");

QString integerKey(const QVariant& value)
{
    return QString::number(value.toInt()); // null reads as 0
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
    , m_customersByName(data.customers, {"NACHNAME"}, [](const QVariantList& v) { return v[0].toString(); })
    , m_deviceTypesByDesignation(data.deviceTypes, {"GERAETEBEZ"},
                                 [](const QVariantList& v) { return v[0].toString().toUpper(); })
    , m_devicesByCustomerAndPid(data.devices, {"ID_KUNDE", "PID"},
                                [](const QVariantList& v) { return integerKey(v[0]) + u':' + v[1].toString(); })
    , m_testsByDevice(data.storedTests, {"ID_PID"}, [](const QVariantList& v) { return integerKey(v[0]); })
{
}

int RecordStore::resolveCustomer(const TesterRecord& record)
{
    DataSet& customers = m_data.customers;
    // Compared as it would be stored: a longer number is cut to the field, and must find the
    // customer created for it the last time.
    const QString number = record.customer().left(customers.field("KUNDENNR").width());
    const int row = number.isEmpty() ? m_customersByName.firstRow(QString()) : m_customersByNumber.firstRow(number);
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
    DataSet& devices = m_data.devices;
    const QString pid = record.pid();
    const int row = m_devicesByCustomerAndPid.firstRow(QString::number(customerKey) + u':' + pid);
    if (row >= 0) {
        devices.moveTo(row);
        return devices.field("ID_PID").asInteger();
    }
    const int id = keyrules::appendAfterLastRow(devices, "ID");
    devices.field("ID_PID").setInteger(id);
    devices.field("ID_KUNDE").setInteger(customerKey);
    devices.field("ID_DEV").setInteger(deviceTypeKey);
    devices.field("PID").setText(pid);
    devices.field("USRNAME").setText(kUser);
    devices.field("LOGINTIME").setDateTime(QDateTime::currentDateTime());
    devices.post();
    return devices.field("ID_PID").asInteger();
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
    DataSet& tests = m_data.storedTests;
    const int previousIndex = previousTestIndex(deviceKey);
    const int id = keyrules::appendAfterLastRow(tests, "ID");
    tests.field("ID_PIDIND").setInteger(previousIndex + 1);
    tests.field("ID_PID").setInteger(deviceKey);
    if (record.passed())
        tests.field("POK").setText(QStringLiteral("1"));
    // A date the packed fields cannot form (a cut-off record's filler) is stored as no date
    // rather than abandoning the import.
    if (testDateOf(record.test_date()).isValid())
        tests.field("PDATUM").setText(formatTestDate(record.test_date()));
    tests.field("ID_PRUEFER").setInteger(inspectorKey);
    tests.field("DATEN").setBytes(record.toBytes());
    tests.field("PSERNR").setText(record.instrument_serial());
    tests.post();

    pointDeviceAt(deviceKey, id);
    if (recordIsComplete)
        configureDeviceType(record, deviceTypeKey);

    DataSet& devices = m_data.devices;
    return devices.locate("ID_PID", deviceKey) ? devices.field("ID_DAT").asInteger() : 0;
}

int RecordStore::storeRecord(const TesterRecord& record, bool recordIsComplete)
{
    const int customerKey = resolveCustomer(record);
    const int deviceTypeKey = resolveDeviceType(record);
    const int deviceKey = resolveDevice(record, customerKey, deviceTypeKey);
    const int inspectorKey = resolveInspector(record);
    return storeTest(record, deviceKey, deviceTypeKey, inspectorKey, recordIsComplete);
}

int RecordStore::previousTestIndex(int deviceKey)
{
    const int row = m_testsByDevice.lastRow(QString::number(deviceKey));
    if (row < 0)
        return 0;
    DataSet& tests = m_data.storedTests;
    return tests.valueAt(row, tests.layout().indexOf("ID_PIDIND")).toInt();
}

void RecordStore::pointDeviceAt(int deviceKey, int testId)
{
    DataSet& devices = m_data.devices;
    if (!devices.locate("ID_PID", deviceKey))
        return;
    devices.edit();
    devices.field("ID_DAT").setInteger(testId);
    if (devices.field("ID_ORT").asInteger() == 0)
        devices.field("ID_ORT").setInteger(1);
    devices.field("USRNAME").setText(kUser);
    devices.field("LOGINTIME").setDateTime(QDateTime::currentDateTime());
    devices.post();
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
