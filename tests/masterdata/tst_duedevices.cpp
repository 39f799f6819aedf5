// Due tests: the state of a next test at the day boundaries, and the filter that keeps the
// devices due within some days on a real database.
#include "masterdata/DeviceListFilter.h"
#include "masterdata/DueFilter.h"
#include "masterdata/DueState.h"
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
        QTest::addColumn<DueState>("state");
        QTest::newRow("yesterday") << -1 << DueState::Overdue;
        QTest::newRow("today") << 0 << DueState::DueSoon;
        QTest::newRow("today + 30") << 30 << DueState::DueSoon;
        QTest::newRow("today + 31") << 31 << DueState::NotDue;
        QTest::newRow("no date") << INT_MIN << DueState::NoDate;
    }
    void stateAtTheDayBoundaries()
    {
        QFETCH(int, daysFromToday);
        const QDate today(2024, 12, 31); // the warning period reaches into the next year
        const QDate next = daysFromToday == INT_MIN ? QDate() : today.addDays(daysFromToday);
        QTEST(dueState(next, today), "state");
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
};

QX_TEST_MAIN(TestDueDevices)
#include "tst_duedevices.moc"
