// The key index gives the answer of a walk over the data set's rows after every kind of change.
#include "data/DataModule.h"
#include "import/RowKeyIndex.h"
#include "support/ModuleFixture.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <functional>
#include <memory>

// Registers the change function type so it can be used as a QTest data column.
Q_DECLARE_METATYPE(std::function<void(DataSet&)>)

class TestRowKeyIndex : public QObject, private ModuleFixture
{
    Q_OBJECT

    static QString upper(const QVariantList& values) { return values[0].toString().toUpper(); }

    // Rows by walking from the first row, as the index must answer.
    static QPair<int, int> walk(DataSet& locations, const QString& key)
    {
        // Both stay -1 when no row has the key.
        int first = -1;
        int last = -1;
        for (int row = 0; row < locations.recordCount(); ++row) {
            // Uses the same upper function the index is built with, so the walk and the index
            // compare keys the same way.
            if (upper({locations.valueAt(row, locations.layout().indexOf("ORT"))}) == key) {
                if (first < 0)
                    first = row;
                // Updated on every match, so last ends at the highest matching row.
                last = row;
            }
        }
        return {first, last};
    }

private slots:
    void init()
    {
        createDatabase();
        // 'Halle' and 'HALLE' differ only in case, so the key HALLE has two rows before any
        // change.
        m_db->exec({"INSERT INTO T_ORT (ID, ORT) VALUES (2, 'Halle')", "INSERT INTO T_ORT (ID, ORT) VALUES (3, 'Werk')",
                    "INSERT INTO T_ORT (ID, ORT) VALUES (4, 'HALLE')",
                    "INSERT INTO T_ORT (ID, ORT) VALUES (5, 'Lager')"});
        activate();
    }
    void cleanup() { release(); }

    void answersLikeAWalk_data()
    {
        using Change = std::function<void(DataSet&)>;
        QTest::addColumn<Change>("change");
        // Leaves the data set in edit state; each case decides whether to post, cancel or leave
        // the change pending.
        const auto setText = [](DataSet& ds, const char* text) {
            ds.edit();
            ds.field("ORT").setText(text);
        };
        QTest::newRow("as opened") << Change([](DataSet&) {});
        QTest::newRow("first of two changes key") << Change([=](DataSet& ds) {
            ds.locate("ID", 2);
            setText(ds, "Werk");
            ds.post();
        });
        // Left unposted: the index must already count the edited value.
        QTest::newRow("change being edited") << Change([=](DataSet& ds) {
            ds.locate("ID", 5);
            setText(ds, "halle");
        });
        QTest::newRow("appended and posted") << Change([=](DataSet& ds) {
            ds.append();
            ds.field("ID").setInteger(9);
            setText(ds, "Lager");
            ds.post();
        });
        // A cancelled append must leave no row behind in the index.
        QTest::newRow("appended and cancelled") << Change([=](DataSet& ds) {
            ds.append();
            setText(ds, "Werk");
            ds.cancel();
        });
        QTest::newRow("removed") << Change([](DataSet& ds) {
            ds.locate("ID", 2);
            ds.remove();
        });
        // The data set is reopened after a direct database write, and the index must reflect the
        // rows as they now read.
        QTest::newRow("reopened after a write elsewhere") << Change([this](DataSet& ds) {
            m_module->closeConnection();
            m_db->exec({"UPDATE T_ORT SET ORT = 'Werk' WHERE ID = 4"});
            reactivate();
            ds.first();
        });
    }
    void answersLikeAWalk()
    {
        QFETCH(std::function<void(DataSet&)>, change);
        DataSet& locations = m_module->locations; // rows in ID order: (1, null), 2, 3, 4, 5
        RowKeyIndex index(locations, {"ORT"}, upper);
        // Checked before the change so the index is known to be built on the rows as first opened.
        // Row 1 is 'Halle'.
        QCOMPARE(index.firstRow("HALLE"), 1); // built before the change
        change(locations);
        // NIRGENDS matches no row, so the walk and the index must both give -1 for it.
        for (const char* key : {"", "HALLE", "WERK", "LAGER", "NIRGENDS"}) {
            const auto [first, last] = walk(locations, key);
            QCOMPARE(index.firstRow(key), first);
            QCOMPARE(index.lastRow(key), last);
        }
    }
};

QX_TEST_MAIN(TestRowKeyIndex)
#include "tst_rowkeyindex.moc"
