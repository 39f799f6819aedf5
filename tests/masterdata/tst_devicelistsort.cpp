// Sorting the device list by a column is done by the engine, by the sort keys the database keeps
// or, in an older database, by the values looked up: the rows come in that column's order (nulls
// first going up, last going down, as the engine places them), devices equal in it in key order;
// the filter, the rows with their values and the current device stay.
#include "data/DataModule.h"
#include "data/DeviceSortKeys.h"
#include "masterdata/DeviceListColumns.h"
#include "masterdata/DeviceListSort.h"
#include "masterdata/DueFilter.h"
#include "support/DeviceRows.h"
#include "support/ModuleFixture.h"
#include "support/TestMain.h"

#include <QScopeGuard>

namespace {
// The engine compares the stored bytes (Windows-1252) of texts padded with blanks.
int compareValues(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : a.isNull() ? -1 : 1;
    if (a.typeId() == QMetaType::QString) {
        QByteArray left = a.toString().toLatin1();
        QByteArray right = b.toString().toLatin1();
        while (left.endsWith(' '))
            left.chop(1);
        while (right.endsWith(' '))
            right.chop(1);
        return left < right ? -1 : left == right ? 0 : 1;
    }
    const QPartialOrdering order = QVariant::compare(a, b);
    return order == QPartialOrdering::Less ? -1 : order == QPartialOrdering::Equivalent ? 0 : 1;
}

// Devices whose values repeat in every column (nulls and lost locations among them), a second
// device type named like another, stored against their key order, so neither the table's order
// nor a single value decides where a device lands.
QStringList manyDevices()
{
    QStringList rows = deviceRows();
    rows << "INSERT INTO T_DEVICE (ID, GERAETEBEZ, TYP, HERSTELLER, ID_SK, ID_NORM, ID_INTERV) VALUES (4,"
            " 'Bohrmaschine', 'BM 9', 'Acme', 2, 0, 1)";
    const QStringList types = {"2", "3", "4", "1", "NULL"};
    const QStringList locations = {"3", "4", "0", "NULL"};
    const QStringList dates = {"'2023-01-10'", "'2024-03-01'", "NULL"};
    const QStringList results = {"'1'", "'3'", "NULL", "'2'"};
    for (int key = 159; key >= 100; --key) {
        const bool tested = key % 6 != 0;
        rows << QString("INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV, ID_ORT) VALUES (%1, 'G%2', %1,"
                        " %3, %4, %5, %6)")
                    .arg(key)
                    .arg(key % 7)
                    .arg(key % 2 ? 10001 : 20002)
                    .arg(tested ? QString::number(1000 + key) : "NULL", types[key % 5], locations[key % 4]);
        if (tested)
            rows << QString("INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, POK, ID_PRUEFER) VALUES (%1, %2, 1,"
                            " %3, %4, 1)")
                        .arg(1000 + key)
                        .arg(key)
                        .arg(dates[key % 3], results[key % 4]);
    }
    return rows;
}

// The list narrowed as the filter dialog and "Fällige Prüfungen" do: a condition on the customer
// joined to the devices, one on the computed next test date.
void narrow(DataSet& devices, const QString& filter)
{
    if (filter == "customer") {
        devices.close();
        devices.setSelectCondition("b.NACHNAME = :NAME", {{"NAME", "Holzwurm"}});
        devices.open();
    } else if (filter == "due") {
        showDueDevices(devices, QDate(2024, 6, 1), 0);
    }
}

QHash<int, QStringList> rowsByDevice(DataSet& devices)
{
    QHash<int, QStringList> rows;
    const int count = devices.recordCount();
    for (int row = 0; row < count; ++row)
        rows.insert(devices.valueAt(row, devices.layout().indexOf("ID")).toInt(),
                    deviceListRowTexts(devices, row, QLocale::c()));
    return rows;
}
}

class TestDeviceListSort : public QObject, private ModuleFixture
{
    Q_OBJECT

private slots:
    // Sorting only reads: one database for every case, the list back to key order and unfiltered.
    void initTestCase()
    {
        createDatabase(manyDevices());
        activate();
        QVERIFY(devicesortkeys::kept(m_module->database));
    }
    void init()
    {
        DataSet& devices = m_module->deviceList;
        devices.close();
        devices.clearSelectCondition();
        devices.setSelectOrder({});
        devices.open();
    }
    void cleanupTestCase() { release(); }

    void eachColumnInTheEnginesOrder_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("stored");
        for (const bool stored : {true, false}) {
            const char* keys = stored ? "stored keys" : "looked up";
            for (const char* filter : {"none", "customer", "due"}) {
                for (const DeviceListColumn& column : deviceListColumns()) {
                    QTest::addRow("%s up, %s, %s", qPrintable(column.field), filter, keys)
                        << column.field << int(Qt::AscendingOrder) << filter << stored;
                    QTest::addRow("%s down, %s, %s", qPrintable(column.field), filter, keys)
                        << column.field << int(Qt::DescendingOrder) << filter << stored;
                }
            }
        }
    }
    void eachColumnInTheEnginesOrder()
    {
        QFETCH(QString, field);
        QFETCH(int, order);
        QFETCH(QString, filter);
        QFETCH(bool, stored);
        DataSet& devices = m_module->deviceList;
        narrow(devices, filter);
        const QHash<int, QStringList> unsorted = rowsByDevice(devices);
        const int count = devices.recordCount();
        QVERIFY(count > 10);
        if (stored) {
            devicelistsort::sortBy(devices, field, Qt::SortOrder(order));
        } else {
            // As in a database of an older version, which has no stored keys.
            devices.close();
            devices.setSelectOrder(devicelistsort::orderBy(field, Qt::SortOrder(order), devicelistsort::Keys::LookedUp));
            devices.open();
        }
        QCOMPARE(devices.recordCount(), count);
        // The same devices, each once, with the values the list showed before.
        const QHash<int, QStringList> sorted = rowsByDevice(devices);
        QCOMPARE(sorted, unsorted);
        const int column = devices.layout().indexOf(field);
        const int key = devices.layout().indexOf("ID_PID");
        const int sign = order == Qt::AscendingOrder ? 1 : -1;
        for (int row = 1; row < count; ++row) {
            const int byColumn = sign * compareValues(devices.valueAt(row - 1, column), devices.valueAt(row, column));
            const QString where
                = QString("row %1: %2 / %3")
                      .arg(row)
                      .arg(devices.valueAt(row - 1, column).toString(), devices.valueAt(row, column).toString());
            QVERIFY2(byColumn <= 0, qPrintable(where));
            if (byColumn == 0)
                QVERIFY2(devices.valueAt(row - 1, key).toInt() < devices.valueAt(row, key).toInt(), qPrintable(where));
        }
    }

    // The filter stays, the current device stays current, and key order comes back.
    void keepsFilterAndCurrentDevice()
    {
        DataSet& devices = m_module->deviceList;
        devices.close();
        devices.setSelectCondition("a.ID_KUNDE = :KUNDE", {{"KUNDE", 10001}});
        devices.open();
        const int filtered = devices.recordCount();
        QVERIFY(devices.locate("ID", 2));
        devicelistsort::sortBy(devices, "PID", Qt::DescendingOrder);
        QCOMPARE(devices.recordCount(), filtered);
        QCOMPARE(devices.field("ID").asInteger(), 2);
        devicelistsort::sortBy(devices, QString(), Qt::AscendingOrder);
        QList<int> keys;
        for (int row = 0; row < devices.recordCount(); ++row)
            keys << devices.valueAt(row, devices.layout().indexOf("ID_PID")).toInt();
        QVERIFY(std::is_sorted(keys.begin(), keys.end()));
        QCOMPARE(devices.field("ID").asInteger(), 2);
    }

    // A customer number stored twice lists its devices once per customer row; sorted by a
    // customer's column or another, each row keeps its own customer.
    void customerNumberStoredTwice_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("by customer") << "NACHNAME";
        QTest::newRow("by device") << "PID";
    }
    void customerNumberStoredTwice()
    {
        QFETCH(QString, field);
        m_module->database.execute(
            "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (30003, 20002, '20002', 'Abbund')");
        const auto removed
            = qScopeGuard([this] { m_module->database.execute("DELETE FROM T_ADRESSEN WHERE ID = 30003"); });
        DataSet& devices = m_module->deviceList;
        devices.close();
        devices.open();
        const auto rows = [&devices] {
            QStringList rows;
            for (int row = 0; row < devices.recordCount(); ++row)
                rows << deviceListRowTexts(devices, row, QLocale::c()).join(u'|');
            rows.sort();
            return rows;
        };
        const QStringList unsorted = rows();
        QVERIFY(unsorted.filter("|Abbund|").size() > 10);
        devicelistsort::sortBy(devices, field, Qt::AscendingOrder);
        QCOMPARE(rows(), unsorted);
        const int column = devices.layout().indexOf(field);
        for (int row = 1; row < devices.recordCount(); ++row)
            QVERIFY(compareValues(devices.valueAt(row - 1, column), devices.valueAt(row, column)) <= 0);
    }
};

QX_TEST_MAIN(TestDeviceListSort)
#include "tst_devicelistsort.moc"
