// The comment of a stored test, written by its key: once, committed, and never over a comment that
// another workplace stored meanwhile.
#include "data/Database.h"
#include "data/DatabaseError.h"
#include "data/TestComment.h"
#include "support/StoredTests.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <memory>

class TestTestComment : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    QStringList comments()
    {
        return m_db->column("SELECT ID || '=' || COALESCE(PCOMMENT, '-') FROM T_PDATEN ORDER BY ID");
    }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        storeTestDevices(*m_db);
        storeTests(*m_db, {{1, 7, 1, {}, {}}, {2, 7, 2, {}, {}}, {3, 8, 1, {}, {}}});
        m_db->exec({"UPDATE T_PDATEN SET PCOMMENT = 'alt' WHERE ID = 2"});
    }
    void cleanup() { m_db.reset(); }

    void storedOnceByTheKey_data()
    {
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("test");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("test without comment") << 7 << 1 << true << QStringList{"1=neu", "2=alt", "3=-"};
        QTest::newRow("same index, other device") << 8 << 1 << true << QStringList{"1=-", "2=alt", "3=neu"};
        QTest::newRow("comment already there") << 7 << 2 << false << QStringList{"1=-", "2=alt", "3=-"};
        QTest::newRow("no such test") << 7 << 9 << false << QStringList{"1=-", "2=alt", "3=-"};
    }
    void storedOnceByTheKey()
    {
        QFETCH(int, device);
        QFETCH(int, test);
        Database db;
        db.open(m_db->path());
        QTEST(storeTestComment(db, TestKey{device, test}, "neu"), "stored");
        // Read by another connection while this one is still open: what it returns is committed.
        QTEST(comments(), "after");
        db.close();
    }

    // Two workplaces show the same test without a comment; the second to store one finds the first's.
    void aCommentStoredElsewhereMeanwhileStays()
    {
        Database first;
        first.open(m_db->path());
        QCOMPARE(firstColumn(first, "SELECT COALESCE(PCOMMENT, '-') FROM T_PDATEN WHERE ID = 1"), QStringList{"-"});
        Database second;
        second.open(m_db->path());
        QVERIFY(storeTestComment(second, TestKey{7, 1}, "vom zweiten Platz"));
        QVERIFY(!storeTestComment(first, TestKey{7, 1}, "vom ersten Platz"));
        first.close();
        second.close();
        QCOMPARE(comments(), QStringList({"1=vom zweiten Platz", "2=alt", "3=-"}));
    }

    // Another workplace changes the same test and has not committed yet: the engine's refusal comes
    // through, nothing is written.
    void aTestChangedElsewhereIsRefusedWithTheEnginesText()
    {
        Database other;
        other.open(m_db->path());
        other.execute("UPDATE T_PDATEN SET PAUFTRAGNR = 'B-1' WHERE ID = 1");
        Database db;
        db.open(m_db->path());
        try {
            storeTestComment(db, TestKey{7, 1}, "neu");
            QFAIL("stored beside an uncommitted change");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().contains("conflict", Qt::CaseInsensitive), qPrintable(e.message()));
        }
        other.close();
        QVERIFY(storeTestComment(db, TestKey{7, 1}, "neu"));
        db.close();
        QCOMPARE(comments(), QStringList({"1=neu", "2=alt", "3=-"}));
    }
};

QX_TEST_MAIN(TestTestComment)
#include "tst_testcomment.moc"
