// The device list's sort keys stored beside each device are what the list computes from the
// device's type, current test and location, whatever is written and by which connection, once a
// program sorting by them has caught up; an older database gets them when the desktop program
// opens it alone.
#include "data/DataModule.h"
#include "data/Database.h"
#include "data/DeviceSortKeys.h"
#include "data/SortedDeviceListSelect.h"
#include "support/DeviceRows.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

namespace {
// A device's key and values as one line of text, nulls shown.
QString line(const QStringList& values)
{
    QStringList parts;
    for (const QString& value : values)
        parts << "COALESCE(CAST(" + value + " AS VARCHAR(60)), '-')";
    return parts.join(" || '|' || ");
}

QStringList storedKeys(const TestDatabase& file)
{
    QStringList values = {"s.ID", "s.ID_PID"};
    for (const QString& field : devicesortkeys::fields())
        values << "s." + field;
    return file.column("SELECT " + line(values) + " FROM T_DATEN_SORT s ORDER BY s.ID");
}

// A customer number stored twice: the keys hold the values of its first row.
QStringList computedKeys(const TestDatabase& file)
{
    QStringList values = {"a.ID", "a.ID_PID"};
    for (const QString& field : devicesortkeys::fields())
        values << sorteddevicelistselect::expression(field);
    const QString joins = sorteddevicelistselect::joinsNeededBy(values.join(u' '))
                              .join(u' ')
                              .replace("a.ID_KUNDE = b.ID_KUNDE", "b.ID = (SELECT MIN(x.ID) FROM T_ADRESSEN x"
                                                                 " WHERE x.ID_KUNDE = a.ID_KUNDE)");
    return file.column("SELECT " + line(values) + " FROM T_DATEN a " + joins + " ORDER BY a.ID");
}

// The database as an older version left it: no triggers, and a table from an opening that failed
// halfway, with a row of a device that is gone.
void makeOlder(const TestDatabase& file)
{
    QStringList drops;
    for (const QString& trigger :
         file.column("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME STARTING 'T_DATEN_SORT'"))
        drops << "DROP TRIGGER " + trigger;
    file.exec(drops + QStringList{"DROP PROCEDURE P_DATEN_SORT_CATCH_UP", "DROP PROCEDURE P_DATEN_SORT"});
    file.exec({"INSERT INTO T_DATEN_SORT (ID, ID_PID, SERIENNR) VALUES (99, 99, 'weg')"});
}
}

class TestDeviceSortKeys : public QObject
{
    Q_OBJECT

private slots:
    // Each case is written by a connection of its own, as another program would.
    void keysFollowEveryWrite_data()
    {
        QTest::addColumn<QStringList>("writes");
        QTest::newRow("nothing written") << QStringList{};
        QTest::newRow("device whose type comes later")
            << QStringList{"INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DEV, ID_ORT) VALUES (8, 'neu', 8, 10001,"
                           " 50, 3)",
                           "INSERT INTO T_DEVICE (ID, SERIENNR, GERAETEBEZ, ID_SK, ID_NORM, ID_INTERV) VALUES (50, 'S-50',"
                           " 'Toaster', 2, 0, 1)"};
        QTest::newRow("test stored and made current")
            << QStringList{"INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, POK, ID_PRUEFER) VALUES (7, 4, 1,"
                           " '2024-05-05', '', 1)",
                           "UPDATE T_DATEN SET ID_DAT = 7 WHERE ID = 4"};
        QTest::newRow("current test's date changed") << QStringList{"UPDATE T_PDATEN SET PDATUM = '2022-02-22' WHERE ID = 3"};
        QTest::newRow("current test's result changed") << QStringList{"UPDATE T_PDATEN SET POK = '3' WHERE ID = 3"};
        QTest::newRow("current test deleted") << QStringList{"DELETE FROM T_PDATEN WHERE ID = 4"};
        QTest::newRow("device type edited")
            << QStringList{"UPDATE T_DEVICE SET SERIENNR = 'X-1', HERSTELLER = 'Acme', TYP = 'T2', ID_INTERV = 2,"
                           " ID_SK = 3, ID_NORM = 1 WHERE ID = 1"};
        QTest::newRow("interval, class and norm renamed")
            << QStringList{"UPDATE T_INTERVALL SET INTVTXT = 'jährlich', INTVINT = 400 WHERE ID = 0",
                           "UPDATE T_SK SET KLASSE = 'Klasse 2' WHERE ID = 1",
                           "UPDATE T_NORM SET NORM = 'VDE neu' WHERE ID = 0"};
        QTest::newRow("result text renamed") << QStringList{"UPDATE T_PRERG SET ERGTXT = 'gut' WHERE ERGWERT = '1'"};
        QTest::newRow("location edited, another deleted")
            << QStringList{"UPDATE T_ORT SET ORT = 'Keller', RAUM = '9' WHERE ID = 3", "DELETE FROM T_ORT WHERE ID = 4"};
        QTest::newRow("device moved, renumbered, another deleted")
            << QStringList{"UPDATE T_DATEN SET ID_ORT = 4, ID_PID = 70 WHERE ID = 1",
                           "UPDATE T_DATEN SET ID = 60 WHERE ID = 2", "DELETE FROM T_DATEN WHERE ID = 3"};
        QTest::newRow("device type deleted") << QStringList{"DELETE FROM T_DEVICE WHERE ID = 2"};
        QTest::newRow("customer renamed, a device given to another")
            << QStringList{"UPDATE T_ADRESSEN SET NACHNAME = 'Zander', KUNDENNR = '7' WHERE ID_KUNDE = 10001",
                           "UPDATE T_DATEN SET ID_KUNDE = 20002 WHERE ID = 1"};
        QTest::newRow("customer stored for a device that had none, then twice")
            << QStringList{"INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (30003, 999, '999', 'Neu')",
                           "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (30004, 999, '999', 'Abbund')"};
    }
    void keysFollowEveryWrite()
    {
        QFETCH(QStringList, writes);
        TestDatabase file;
        QVERIFY(file.ask(devicesortkeys::kept));
        file.exec(deviceRows());
        file.exec(writes);
        QVERIFY(file.ask(devicesortkeys::bringUpToDate));
        const QStringList computed = computedKeys(file);
        QVERIFY(computed.size() >= 6);
        QCOMPARE(storedKeys(file), computed);
    }

    // One program changes a device type while another has stored a test for a device of that type
    // and not yet committed: neither waits for nor fails on the other, and the keys follow each
    // commit.
    void sharedRowChangedWhileAnotherProgramWritesADevice()
    {
        TestDatabase file;
        file.exec(deviceRows());
        Database importing;
        importing.open(file.path());
        importing.execute("INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, POK, ID_PRUEFER) VALUES (7, 2, 2,"
                          " '2024-09-09', '1', 1)");
        importing.execute("UPDATE T_DATEN SET ID_DAT = 7 WHERE ID = 2");

        Database editing;
        editing.open(file.path());
        editing.execute("UPDATE T_DEVICE SET TYP = 'neu' WHERE ID = 1");
        editing.close();

        QVERIFY(file.ask(devicesortkeys::bringUpToDate));
        QCOMPARE(storedKeys(file), computedKeys(file));
        QVERIFY(storedKeys(file).filter("|neu|").size() >= 4);
        importing.close();
        QVERIFY(file.ask(devicesortkeys::bringUpToDate));
        QCOMPARE(storedKeys(file), computedKeys(file));
        QVERIFY(storedKeys(file).filter("|2024-09-09|").size() == 1);
    }

    // The program's own change, not yet committed, is not in the keys: it sorts by looking up until
    // it commits.
    void ownUncommittedChangeSortsByLookingUp()
    {
        TestDatabase file;
        file.exec(deviceRows());
        Database own;
        own.open(file.path());
        QVERIFY(devicesortkeys::bringUpToDate(own));
        own.execute("UPDATE T_ORT SET ORT = 'Keller' WHERE ID = 3");
        QVERIFY(!devicesortkeys::bringUpToDate(own));
        own.commitRetaining();
        QVERIFY(devicesortkeys::bringUpToDate(own));
        own.close();
        QCOMPARE(storedKeys(file), computedKeys(file));
    }

    // With another program attached the opening leaves the database as it is; the next opening
    // alone adds the keys, fills them, and the list sorts by them.
    void olderDatabaseGetsKeysWhenOpenedAlone()
    {
        TestDatabase file;
        file.exec(deviceRows());
        makeOlder(file);
        {
            Database other;
            other.open(file.path());
            DataModule module;
            module.activate(file.path(), DataModule::OlderSchema::Update);
            QVERIFY(!devicesortkeys::kept(module.database));
            module.closeConnection();
        }
        QVERIFY(!file.ask(devicesortkeys::kept));
        DataModule module;
        module.activate(file.path(), DataModule::OlderSchema::Keep);
        QVERIFY(!devicesortkeys::kept(module.database));
        module.activate(file.path(), DataModule::OlderSchema::Update);
        QVERIFY(devicesortkeys::kept(module.database));
        module.closeConnection();
        QCOMPARE(storedKeys(file), computedKeys(file));
        file.exec({"UPDATE T_DEVICE SET SERIENNR = 'neu' WHERE ID = 1"});
        QVERIFY(file.ask(devicesortkeys::bringUpToDate));
        QCOMPARE(storedKeys(file), computedKeys(file));
    }
};

QX_TEST_MAIN(TestDeviceSortKeys)
#include "tst_devicesortkeys.moc"
