// The summary's working rows are each connection's own; a database of an older version, whose
// table all connections share, gets such a table when the program opens it and nobody else is
// using the table, and keeps working unchanged while somebody is.
#include "data/DataModule.h"
#include "data/Database.h"
#include "data/SelectedRows.h"
#include "data/SummaryTable.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <QElapsedTimer>

namespace {
// T_SPROTO as older versions created it, with a row a summary left behind.
const QStringList kSharedTable = {
    "DROP TABLE T_SPROTO",
    "CREATE TABLE T_SPROTO (ID_SPROT INTEGER NOT NULL PRIMARY KEY, KUNDE VARCHAR(35), PID VARCHAR(35),"
    " SERNR VARCHAR(35), S_ORT VARCHAR(60), GER_BEZ VARCHAR(35), GER_TYP VARCHAR(35), GER_HER VARCHAR(35),"
    " PR_DAT DATE, PR_NDAT DATE, PR_PRUEF VARCHAR(35), PR_ERG VARCHAR(10))",
    "CREATE DESCENDING INDEX T_SPROTO_ID_SPROT_DESC ON T_SPROTO (ID_SPROT)",
};
}

class TestSummaryTable : public QObject
{
    Q_OBJECT

private slots:
    void newDatabaseHasRowsPerConnection()
    {
        TestDatabase file;
        QVERIFY(file.ask(summarytable::isPerConnection));
        file.exec({"INSERT INTO T_SPROTO (ID_SPROT) VALUES (1)"});
        QCOMPARE(file.column("SELECT COUNT(*) FROM T_SPROTO"), QStringList{"0"});
    }

    void olderDatabaseIsChangedWhenOpened()
    {
        TestDatabase file;
        file.exec(kSharedTable);
        file.exec({"INSERT INTO T_SPROTO (ID_SPROT, PID) VALUES (1, 'alt')"});
        QVERIFY(!file.ask(summarytable::isPerConnection));

        DataModule module;
        module.activate(file.path(), DataModule::OlderSchema::Update);
        QVERIFY(summarytable::isPerConnection(module.database));
        QCOMPARE(module.summaryRows.recordCount(), 0);
        module.closeConnection();
        QVERIFY(file.column("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$RELATION_NAME = 'T_SPROTO'")
                    .contains("T_SPROTO_ID_SPROT_DESC"));
    }

    // A program of the older version has the database open: the opening neither waits nor fails,
    // the shared table goes on serving, and the next opening changes it.
    void tableInUseStaysAsItIs()
    {
        TestDatabase file;
        file.exec(kSharedTable);
        file.exec({"INSERT INTO T_SPROTO (ID_SPROT, PID) VALUES (1, 'alt')"});
        {
            Database older;
            older.open(file.path());
            SelectedRows reading(older, "SELECT ID_SPROT FROM T_SPROTO", {});
            QVERIFY(reading.next());

            DataModule module;
            QElapsedTimer clock;
            clock.start();
            module.activate(file.path(), DataModule::OlderSchema::Update);
            QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
            QVERIFY(!summarytable::isPerConnection(module.database));
            QCOMPARE(module.summaryRows.recordCount(), 1);
            module.closeConnection();
        }
        DataModule module;
        module.activate(file.path(), DataModule::OlderSchema::Update);
        QVERIFY(summarytable::isPerConnection(module.database));
        module.closeConnection();
    }
};

QX_TEST_MAIN(TestSummaryTable)
#include "tst_summarytable.moc"
