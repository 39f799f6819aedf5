// Due tests: the state of a next test at the day boundaries, and the filter that keeps the
// devices due within some days on a real database.
#include "data/DataModule.h"
#include "masterdata/DeviceListFilter.h"
#include "masterdata/DueFilter.h"
#include "masterdata/DueState.h"
#include "masterdata/ImpossibleNextDates.h"
#include "support/DeviceRows.h"
#include "support/DueRows.h"
#include "support/ModuleFixture.h"
#include "support/TestMain.h"

Q_DECLARE_METATYPE(DueState)

class TestDueDevices : public QObject, private ModuleFixture
{
    Q_OBJECT

    QStringList listedPids() { return ::listedPids(m_module->deviceList); }

private slots:
    void cleanup() { release(); }

    void stateAtTheDayBoundaries_data()
    {
        QTest::addColumn<int>("daysFromToday"); // INT_MIN: no date
        QTest::addColumn<bool>("failed");
        QTest::addColumn<DueState>("state");
        QTest::newRow("yesterday") << -1 << false << DueState::Overdue;
        QTest::newRow("today") << 0 << false << DueState::DueSoon;
        QTest::newRow("today + 30") << 30 << false << DueState::DueSoon;
        QTest::newRow("today + 31") << 31 << false << DueState::NotDue;
        QTest::newRow("no date") << INT_MIN << false << DueState::NoDate;
        QTest::newRow("failed, next in a year") << 365 << true << DueState::Failed;
        QTest::newRow("failed, no date") << INT_MIN << true << DueState::Failed;
    }
    void stateAtTheDayBoundaries()
    {
        QFETCH(int, daysFromToday);
        QFETCH(bool, failed);
        const QDate today(2024, 12, 31); // the warning period reaches into the next year
        const QDate next = daysFromToday == INT_MIN ? QDate() : today.addDays(daysFromToday);
        QTEST(dueState(next, failed, today), "state");
    }

    void filterKeepsDevicesDueWithinTheDays_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QStringList>("pids");
        QTest::newRow("30 days") << 30 << QStringList{"815", "a-101", "77  "};
        QTest::newRow("overdue and today") << 0 << QStringList{"815", "77  "};
        QTest::newRow("31 days") << 31 << QStringList{"815", "a-101", "A-200", "77  "};
    }
    void filterKeepsDevicesDueWithinTheDays()
    {
        QFETCH(int, days);
        createDatabase(deviceRows() + dueRows(QDate::currentDate()));
        activate();
        DeviceListFilter filter;
        setDueCondition(filter, QDate::currentDate(), days);
        filter.applyTo(m_module->deviceList);
        QTEST(listedPids(), "pids");
        QCOMPARE(m_module->deviceList.paramNames(), QStringList{"F_NEXT_BIS"}); // bound, not spliced
    }

    // The due condition joins what else is set; setting it again replaces the earlier one.
    void otherConditionsStay()
    {
        createDatabase(deviceRows() + dueRows(QDate::currentDate()));
        activate();
        DeviceListFilter filter;
        FilterCondition customer;
        customer.kind = FilterCondition::Kind::Value;
        customer.value = "10001";
        filter.setCondition(1, customer);
        setDueCondition(filter, QDate::currentDate(), 365);
        setDueCondition(filter, QDate::currentDate(), 0);
        filter.applyTo(m_module->deviceList);
        QCOMPARE(listedPids(), (QStringList{"815", "77  "}));
    }

    // A failed test leaves its result code empty; the list shows it as failed, and the device
    // is due whatever its next date says. "A-200" is due in 31 days; "n.i.O." is a code's text.
    void failedDevicesAreDue()
    {
        createDatabase(deviceRows() + dueRows(QDate::currentDate())
                       + QStringList{"UPDATE T_PDATEN SET POK = NULL WHERE ID = 5"});
        activate();
        DataSet& devices = m_module->deviceList;
        QStringList results;
        for (devices.first(); !devices.eof(); devices.next())
            results << devices.field("ERGTXT").asText();
        // 815, a-101, A-200, O'Brien (no test), 50%_Teil (no test), 77
        QCOMPARE(results, (QStringList{"bestanden", "bestanden", "nicht bestanden", "", "", "bestanden"}));

        showDueDevices(devices, QDate::currentDate(), 0);
        QCOMPARE(listedPids(), (QStringList{"815", "A-200", "77  "}));
    }

    // A test date or an interval whose sum lies outside the calendar: the next test is empty and
    // named as a finding; the lists and the due filter read every other device as before.
    void impossibleNextDateLeavesTheListsWhole_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("tested 31.12.9999") << "UPDATE T_PDATEN SET PDATUM = '9999-12-31' WHERE ID = 3";
        QTest::newRow("interval 2^31 - 1") << "UPDATE T_INTERVALL SET INTVINT = 2147483647 WHERE ID = 0";
        QTest::newRow("interval -2^31") << "UPDATE T_INTERVALL SET INTVINT = -2147483648 WHERE ID = 0";
    }
    void impossibleNextDateLeavesTheListsWhole()
    {
        QFETCH(QString, change);
        createDatabase(deviceRows() + dueRows(QDate::currentDate()) + QStringList{change});
        activate(); // opens the device view's tests and the protocol report too
        DataSet& devices = m_module->deviceList;
        QCOMPARE(listedPids().size(), 6);
        devices.first();
        QCOMPARE(devices.field("PID").asText(), "815");
        QVERIFY(devices.field("NEXT").isNull());
        const QStringList findings = impossibleNextDates(devices);
        QCOMPARE(findings.size(), 1);
        QVERIFY2(findings.first().startsWith("Geräte-ID 815: Prüfdatum "), qPrintable(findings.first()));

        m_module->setViewedDevice(1, "815");
        m_module->showViewedDeviceTests(true);
        QCOMPARE(m_module->deviceTests.recordCount(), 3);
        showDueDevices(devices, QDate::currentDate(), 30);
        QCOMPARE(listedPids(), (QStringList{"a-101", "77  "}));
    }
};

QX_TEST_MAIN(TestDueDevices)
#include "tst_duedevices.moc"
