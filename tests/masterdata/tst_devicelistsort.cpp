// Sorting the device list by a column is done by the engine: the rows come in that column's
// order (nulls first going up, last going down, as the engine places them), devices equal in it
// in key order; the filter and the current device stay.
#include "data/DataModule.h"
#include "masterdata/DeviceListColumns.h"
#include "masterdata/DeviceListSort.h"
#include "support/DeviceRows.h"
#include "support/ModuleFixture.h"
#include "support/TestMain.h"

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
}

class TestDeviceListSort : public QObject, private ModuleFixture
{
    Q_OBJECT

private slots:
    void init()
    {
        createDatabase(deviceRows());
        activate();
        m_module->deviceList.open();
    }
    void cleanup() { release(); }

    void eachColumnInTheEnginesOrder_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("order");
        for (const DeviceListColumn& column : deviceListColumns()) {
            QTest::addRow("%s up", qPrintable(column.field)) << column.field << int(Qt::AscendingOrder);
            QTest::addRow("%s down", qPrintable(column.field)) << column.field << int(Qt::DescendingOrder);
        }
    }
    void eachColumnInTheEnginesOrder()
    {
        QFETCH(QString, field);
        QFETCH(int, order);
        DataSet& devices = m_module->deviceList;
        const int count = devices.recordCount();
        devicelistsort::sortBy(devices, field, Qt::SortOrder(order));
        QCOMPARE(devices.recordCount(), count);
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
};

QX_TEST_MAIN(TestDeviceListSort)
#include "tst_devicelistsort.moc"
