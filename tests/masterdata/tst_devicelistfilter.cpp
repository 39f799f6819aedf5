// The device list's filter on a real database: each search type, the case and non-matching
// options, ranges over dates, typed values that look like SQL, and refused dates.
#include "masterdata/DeviceListFilter.h"
#include "support/DeviceRows.h"
#include "support/ModuleFixture.h"
#include "support/TestMain.h"

namespace {
// Column indexes passed to setCondition: 0 test date, 1 customer number, 2 device ID, 3 next test.
enum Column { TestDate, CustomerNumber, DeviceId, NextTest };

// By default a condition is an exact match, case-sensitive and not inverted.
FilterCondition value(const QString& text, FilterCondition::Match match = FilterCondition::Match::Exact,
                      bool caseSensitive = true, bool nonMatching = false)
{
    FilterCondition c;
    c.kind = FilterCondition::Kind::Value;
    c.match = match;
    c.caseSensitive = caseSensitive;
    c.nonMatching = nonMatching;
    c.value = text;
    return c;
}

// An empty "from" or "to" leaves that side of the range open, as the "from" and "until" rows below
// show.
FilterCondition range(const QString& from, const QString& to)
{
    FilterCondition c;
    c.kind = FilterCondition::Kind::Range;
    c.from = from;
    c.to = to;
    return c;
}
}

// Needed so a FilterCondition can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(FilterCondition)

class TestDeviceListFilter : public QObject, private ModuleFixture
{
    Q_OBJECT

    QStringList listedPids() { return ::listedPids(m_module->deviceList); }

private slots:
    void init()
    {
        createDatabase(deviceRows());
        activate();
    }
    void cleanup() { release(); }

    void conditions_data()
    {
        using M = FilterCondition::Match;
        QTest::addColumn<int>("column");
        QTest::addColumn<FilterCondition>("condition");
        // Expected device IDs in list order, after trimming.
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("exact") << int(DeviceId) << value("A-200") << QStringList{"A-200"};
        // Exact matching is case-sensitive unless switched off: "a-200" finds nothing although
        // "A-200" exists.
        QTest::newRow("exact, other case") << int(DeviceId) << value("a-200") << QStringList{};
        QTest::newRow("exact, any case") << int(DeviceId) << value("a-200", M::Exact, false) << QStringList{"A-200"};
        QTest::newRow("begins") << int(DeviceId) << value("a-", M::Begins) << QStringList{"a-101"};
        QTest::newRow("begins, any case")
            << int(DeviceId) << value("a-", M::Begins, false) << QStringList{"a-101", "A-200"};
        QTest::newRow("ends") << int(DeviceId) << value("00", M::Ends) << QStringList{"A-200"};
        QTest::newRow("contains") << int(DeviceId) << value("0", M::Contains)
                                  << QStringList{"a-101", "A-200", "50%_Teil"};
        // '%' and '_' are matched as characters, not as pattern wildcards. "50%_Teil" contains
        // "0%" but not "0_", so "0_" finds nothing; it would match if '_' stood for any character.
        QTest::newRow("wildcard % is a character")
            << int(DeviceId) << value("%", M::Contains) << QStringList{"50%_Teil"};
        QTest::newRow("wildcard _ is a character") << int(DeviceId) << value("0_", M::Contains) << QStringList{};
        QTest::newRow("quote") << int(DeviceId) << value("O'Brien") << QStringList{"O'Brien"};
        // Text that looks like SQL is only a search value; the row count checked in conditions()
        // shows nothing was deleted.
        QTest::newRow("SQL text") << int(DeviceId) << value("'; DELETE FROM T_DATEN; --", M::Contains) << QStringList{};
        QTest::newRow("non-matching") << int(DeviceId) << value("A-200", M::Exact, true, true)
                                      << QStringList{"815", "a-101", "O'Brien", "50%_Teil", "77"};
        QTest::newRow("customer number") << int(CustomerNumber) << value("20002")
                                         << QStringList{"A-200", "O'Brien", "50%_Teil"};
        // A date typed without leading zeros matches the stored 01.03.2024.
        QTest::newRow("test date") << int(TestDate) << value("1.3.2024") << QStringList{"a-101"};
        // Devices without a test have no date to match: they are among the non-matching.
        QTest::newRow("test date, non-matching") << int(TestDate) << value("01.03.2024", M::Exact, true, true)
                                                 << QStringList{"815", "A-200", "O'Brien", "50%_Teil", "77"};
        QTest::newRow("next test within range")
            << int(NextTest) << range("1.4.2024", "14.6.2024") << QStringList{"815", "A-200"};
        QTest::newRow("next test from") << int(NextTest) << range("1.2.2025", "") << QStringList{"a-101", "77"};
        // Both bounds are inclusive: 815's next test, 10.04.2024, equals the upper bound and is
        // listed.
        QTest::newRow("next test until") << int(NextTest) << range("", "10.4.2024") << QStringList{"815"};
    }
    void conditions()
    {
        QFETCH(int, column);
        QFETCH(FilterCondition, condition);
        DeviceListFilter filter;
        filter.setCondition(column, condition);
        filter.applyTo(m_module->deviceList);
        // The condition reaches the query as parameters; an empty parameter list means no filter
        // is in force.
        QVERIFY(!m_module->deviceList.paramNames().isEmpty());
        QStringList pids = listedPids();
        // Some IDs are stored with trailing blanks ("77  "), so they are trimmed before comparing.
        for (QString& pid : pids)
            pid = pid.trimmed();
        QTEST(pids, "listed");
        // T_DATEN holds seven rows while the list shows six; the count staying at seven shows that
        // no condition changed the data.
        QCOMPARE(m_db->column("SELECT COUNT(*) FROM T_DATEN"), QStringList{"7"});
    }

    void conditionsCombineAndClear()
    {
        DeviceListFilter filter;
        filter.setCondition(CustomerNumber, value("10001"));
        filter.setCondition(NextTest, range("1.1.2025", "31.12.2025"));
        filter.applyTo(m_module->deviceList);
        // Both conditions must hold: customer 10001 and a next test in 2025. "77  " keeps its
        // stored padding because these IDs are not trimmed.
        QCOMPARE(listedPids(), (QStringList{"a-101", "77  "}));

        filter.clear();
        QVERIFY(filter.isEmpty());
        filter.applyTo(m_module->deviceList);
        QVERIFY(m_module->deviceList.paramNames().isEmpty()); // no filter in force
        QCOMPARE(m_module->deviceList.recordCount(), 6);
    }

    // An empty value sets no condition, so it puts no parameter on the query either.
    void emptyValuesSetNoCondition()
    {
        DeviceListFilter filter;
        filter.setCondition(DeviceId, value(""));
        filter.setCondition(NextTest, range("", ""));
        QVERIFY(filter.isEmpty());
        filter.applyTo(m_module->deviceList);
        QVERIFY(m_module->deviceList.paramNames().isEmpty());
    }

    // A filter set while the list is still being read from the engine (more rows than one fetch).
    void filterWhileTheListIsStillBeingRead()
    {
        // Adds 2500 devices (i from 100 to 2599) to customer 10001, so the reopened list has more
        // rows than one fetch reads and canFetchMore is still true. After clearing, the count is 6
        // + 2500 = 2506, which shows every row was read.
        m_db->exec({"EXECUTE BLOCK AS DECLARE i INTEGER = 100; BEGIN WHILE (i < 2600) DO BEGIN"
                    " INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DEV, ID_ORT) VALUES (:i, 'M' || :i, :i,"
                    " 10001, 1, 1); i = i + 1; END END"});
        reactivate();
        QVERIFY(m_module->deviceList.canFetchMore());
        DeviceListFilter filter;
        filter.setCondition(DeviceId, value("M2599"));
        filter.applyTo(m_module->deviceList);
        QCOMPARE(listedPids(), QStringList{"M2599"});
        filter.clear();
        filter.applyTo(m_module->deviceList);
        QCOMPARE(m_module->deviceList.recordCount(), 2506);
    }

    void refusedDates_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<FilterCondition>("condition");
        QTest::addColumn<QString>("named");
        // "gestern" is not a date, 31 February does not exist, and year-first order is refused.
        // The message must name the column title in quotes.
        QTest::newRow("no date") << int(TestDate) << value("gestern") << "\"Prüfdatum\"";
        QTest::newRow("31 February") << int(NextTest) << range("31.2.2024", "") << "\"nächste Prüfung\"";
        QTest::newRow("ISO order") << int(NextTest) << range("1.1.2024", "2024-12-31") << "\"nächste Prüfung\"";
    }
    void refusedDates()
    {
        QFETCH(int, column);
        QFETCH(FilterCondition, condition);
        QFETCH(QString, named);
        DeviceListFilter filter;
        filter.setCondition(column, condition);
        try {
            filter.applyTo(m_module->deviceList);
            // Reached only if applyTo accepted the date instead of throwing FilterInputError.
            QFAIL("the date was taken");
        } catch (const FilterInputError& e) {
            QVERIFY2(e.message().contains(named), qPrintable(e.message()));
        }
        // A refused condition leaves the list as it was: no parameters and all six rows.
        QVERIFY(m_module->deviceList.paramNames().isEmpty()); // the list stays as it was
        QCOMPARE(m_module->deviceList.recordCount(), 6);
    }
};

QX_TEST_MAIN(TestDeviceListFilter)
#include "tst_devicelistfilter.moc"
