// The standards lookup of new databases and of databases made by an older version.
#include "data/Database.h"
#include "data/NormLookup.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <QProcess>

class tst_NormLookup : public QObject
{
    Q_OBJECT

    const QString kNorms = "SELECT NORM FROM T_NORM ORDER BY ID";

private slots:
    // A new database's T_NORM must list exactly normlookup::texts(), in ID order.
    void newDatabaseHoldsEveryNorm()
    {
        TestDatabase file;
        QCOMPARE(file.column(kNorms), normlookup::texts());
    }

    void olderDatabaseGetsTheNewRowsFromTwoPrograms()
    {
        TestDatabase file;
        // Removing IDs 3 and up leaves the three rows an older database holds.
        file.exec({"DELETE FROM T_NORM WHERE ID >= 3"});
        // Both programs opened the database before either added the rows.
        Database first;
        Database second;
        first.open(file.path());
        second.open(file.path());
        // The second call runs on a connection that was opened before the first added the rows.
        // The comparison shows each row ends up exactly once.
        normlookup::addMissingRows(first);
        normlookup::addMissingRows(second);
        first.close();
        second.close();
        QCOMPARE(file.column(kNorms), normlookup::texts());
    }

    void readOnlyDatabaseOpensWithoutTheRows()
    {
        TestDatabase file;
        file.exec({"DELETE FROM T_NORM WHERE ID >= 3"});
        // When gfix cannot make the file read-only, the case is skipped instead of failing.
        if (QProcess::execute("gfix", {"-mode", "read_only", file.path()}) != 0)
            QSKIP("gfix is part of firebird3.0-utils");
        Database db;
        db.open(file.path());
        normlookup::addMissingRows(db); // no error: the database is read-only on purpose
        // The three rows that were already there are still all there.
        QCOMPARE(firstColumn(db, kNorms).size(), 3);
        db.close();
    }

    void rowsThereStayAsTheyAre()
    {
        TestDatabase file;
        // Row 3 is renamed and row 4 is deleted. Only row 4 comes back, and 'Hausnorm' keeps its
        // own text.
        file.exec({"DELETE FROM T_NORM WHERE ID = 4", "UPDATE T_NORM SET NORM = 'Hausnorm' WHERE ID = 3"});
        Database db;
        db.open(file.path());
        normlookup::addMissingRows(db);
        db.close();
        QCOMPARE(file.column(kNorms),
                 (QStringList{"VDE 0701-0702", "ÖVE E 8701-1", "NEN 3041", "Hausnorm", "DIN EN 50678"}));
    }
};

QX_TEST_MAIN(tst_NormLookup)
#include "tst_normlookup.moc"
