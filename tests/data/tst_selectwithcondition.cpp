// A filter's condition added to a select, and named parameters: the text that reaches the engine.
#include "data/DatabaseError.h"
#include "data/NamedSql.h"
#include "data/SelectWithCondition.h"

#include <QTest>

class TestSelectWithCondition : public QObject
{
    Q_OBJECT

private slots:
    void joinsTheSelect_data()
    {
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("params"); // as the engine is asked for them, in order

        // An empty condition returns the select unchanged.
        QTest::newRow("no condition") << "SELECT ID FROM T_ORT ORDER BY ID"
                                      << ""
                                      << "SELECT ID FROM T_ORT ORDER BY ID" << QStringList();
        // A condition of only spaces counts as none; the parameter then comes from the select
        // itself.
        QTest::newRow("blank condition") << "SELECT ID FROM T_ORT WHERE ID = :ID"
                                         << "  "
                                         << "SELECT ID FROM T_ORT WHERE ID = :ID" << QStringList{"ID"};
        // Without a WHERE of its own the condition becomes the WHERE, wrapped in parentheses.
        QTest::newRow("no WHERE") << "SELECT ID FROM T_ORT"
                                  << "ORT = :ORT"
                                  << "SELECT ID FROM T_ORT WHERE (ORT = :ORT)" << QStringList{"ORT"};
        // The new WHERE goes before ORDER BY, because the engine expects ORDER BY after it.
        QTest::newRow("before ORDER BY") << "SELECT a.ID FROM T_DATEN a ORDER BY a.ID_PID"
                                         << "a.PID = :PID"
                                         << "SELECT a.ID FROM T_DATEN a WHERE (a.PID = :PID) ORDER BY a.ID_PID"
                                         << QStringList{"PID"};
        // The select's own condition is put in parentheses and joined with AND. Without them "ORT
        // = :ORT OR ID = 1 AND GEBAEUDE = :GEBAEUDE" would bind the AND to ID = 1 only, and rows
        // matching ORT would pass unfiltered. Parameters come in text order, the select's first.
        QTest::newRow("own WHERE keeps its OR to itself")
            << "SELECT ID FROM T_ORT WHERE ORT = :ORT OR ID = 1 ORDER BY ID"
            << "GEBAEUDE = :GEBAEUDE"
            << "SELECT ID FROM T_ORT WHERE (ORT = :ORT OR ID = 1) AND (GEBAEUDE = :GEBAEUDE) ORDER BY ID"
            << QStringList{"ORT", "GEBAEUDE"};
        // WHERE must precede GROUP BY; HAVING stays after it and keeps filtering the groups.
        QTest::newRow("before GROUP BY and HAVING")
            << "SELECT ID_KUNDE, COUNT(*) FROM T_DATEN GROUP BY ID_KUNDE HAVING COUNT(*) > 1"
            << "ID_ORT = :ID_ORT"
            << "SELECT ID_KUNDE, COUNT(*) FROM T_DATEN WHERE (ID_ORT = :ID_ORT) GROUP BY ID_KUNDE HAVING COUNT(*) > 1"
            << QStringList{"ID_ORT"};
        // ROWS, the engine's row limit, also follows WHERE.
        QTest::newRow("before ROWS") << "SELECT ID FROM T_ORT ROWS 10"
                                     << "ID > :ID"
                                     << "SELECT ID FROM T_ORT WHERE (ID > :ID) ROWS 10" << QStringList{"ID"};
        // Only clauses outside parentheses belong to the outer select: the subquery's WHERE and
        // the derived table's ORDER BY are passed over, and the condition goes at the end, after
        // the alias.
        QTest::newRow("clauses of a subquery are not the select's")
            << "SELECT a.ID, (SELECT COUNT(*) FROM T_PDATEN p WHERE p.ID_PID = a.ID_PID) AS N"
               " FROM (SELECT ID, ID_PID FROM T_DATEN ORDER BY ID) a"
            << "a.ID = :ID"
            << "SELECT a.ID, (SELECT COUNT(*) FROM T_PDATEN p WHERE p.ID_PID = a.ID_PID) AS N"
               " FROM (SELECT ID, ID_PID FROM T_DATEN ORDER BY ID) a WHERE (a.ID = :ID)"
            << QStringList{"ID"};
        // Text in double quotes (an identifier) and in single quotes (a literal) is skipped when
        // searching for keywords.
        QTest::newRow("keywords in quotes are text")
            << "SELECT ID AS \"ORDER BY\" FROM T_ORT WHERE ORT <> ' ORDER BY ' ORDER BY ID"
            << "ID = :ID"
            << "SELECT ID AS \"ORDER BY\" FROM T_ORT WHERE (ORT <> ' ORDER BY ') AND (ID = :ID) ORDER BY ID"
            << QStringList{"ID"};
        // Keywords are found in any case and across line breaks. The break before the found ORDER
        // BY becomes one space, while the one before where stays. Parameter names come back
        // upper-cased: ":ort" is reported as "ORT".
        QTest::newRow("lower case and line breaks")
            << "select id from t_ort\nwhere id > 1\norder by id"
            << "ort = :ort"
            << "select id from t_ort\nwhere (id > 1) AND (ort = :ort) order by id" << QStringList{"ORT"};
        // A colon inside a quoted literal is text, so only ORT is a parameter.
        QTest::newRow("a colon in quotes is no parameter")
            << "SELECT ID FROM T_ORT"
            << "ORT = :ORT AND RAUM = ':KEIN'"
            << "SELECT ID FROM T_ORT WHERE (ORT = :ORT AND RAUM = ':KEIN')" << QStringList{"ORT"};
    }
    // The result is also run through NamedSql::parse, so each row checks which parameters the
    // engine will be asked to bind.
    void joinsTheSelect()
    {
        QFETCH(QString, select);
        QFETCH(QString, condition);
        QFETCH(QString, expected);
        QFETCH(QStringList, params);
        const QString result = selectWithCondition(select, condition);
        QCOMPARE(result, expected);
        QCOMPARE(NamedSql::parse(result).paramNames, params);
    }

    // A block's body names its variables with a colon as parameters are named elsewhere; only
    // its parameter list is bound.
    void namedParameters_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("positional");
        QTest::addColumn<QStringList>("params");
        // Each named parameter becomes "?" in the positional text, and names are upper-cased (":a"
        // gives "A"); the quoted ':no' stays as it is.
        QTest::newRow("statement") << "UPDATE T SET A = :a WHERE B = ':no' AND C = :C_1"
                                   << "UPDATE T SET A = ? WHERE B = ':no' AND C = ?" << QStringList{"A", "C_1"};
        // The keywords are matched in lower case and with two spaces between them. X is bound
        // once, from the parameter list; the body's :X and :Z stay as written.
        QTest::newRow("block") << "execute  block (X INTEGER = :X, Y TYPE OF COLUMN T.Y = :Y) RETURNS (Z INTEGER)"
                                  " AS BEGIN SELECT MAX(A) FROM T WHERE B = :X INTO :Z; END"
                               << "execute  block (X INTEGER = ?, Y TYPE OF COLUMN T.Y = ?) RETURNS (Z INTEGER)"
                                  " AS BEGIN SELECT MAX(A) FROM T WHERE B = :X INTO :Z; END"
                               << QStringList{"X", "Y"};
        // Without a parenthesised parameter list after BLOCK nothing is replaced and no parameter
        // is reported.
        QTest::newRow("block without parameters")
            << "EXECUTE BLOCK AS DECLARE X INTEGER; BEGIN X = (SELECT MAX(A) FROM T WHERE B = :X); END"
            << "EXECUTE BLOCK AS DECLARE X INTEGER; BEGIN X = (SELECT MAX(A) FROM T WHERE B = :X); END"
            << QStringList();
    }
    void namedParameters()
    {
        QFETCH(QString, sql);
        QFETCH(QString, positional);
        QFETCH(QStringList, params);
        const NamedSql named = NamedSql::parse(sql);
        QCOMPARE(named.positional, positional);
        QCOMPARE(named.paramNames, params);
    }

    // A column sort of the engine: the select's own ORDER BY replaced, or one added before the
    // clauses that must follow it.
    void ordered_data()
    {
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("expected");
        // The select's own top-level ORDER BY is replaced by the given order.
        QTest::newRow("own order replaced") << "SELECT a.ID FROM T_DATEN a WHERE (a.PID = :PID) ORDER BY a.ID_PID"
                                            << "2 DESC, 1"
                                            << "SELECT a.ID FROM T_DATEN a WHERE (a.PID = :PID) ORDER BY 2 DESC, 1";
        // A select without an ORDER BY gets one at its end.
        QTest::newRow("none: added") << "SELECT ID FROM T_ORT"
                                     << "1"
                                     << "SELECT ID FROM T_ORT ORDER BY 1";
        // A new order goes before ROWS, which must follow ORDER BY.
        QTest::newRow("before ROWS") << "SELECT ID FROM T_ORT ORDER BY ID ROWS 5"
                                     << "1 DESC"
                                     << "SELECT ID FROM T_ORT ORDER BY 1 DESC ROWS 5";
        // The ORDER BY inside parentheses belongs to the subquery; the outer select counts as
        // having none, so one is added at the end.
        QTest::newRow("ORDER BY in a subquery stays")
            << "SELECT (SELECT FIRST 1 ID FROM T_ORT ORDER BY ID) FROM T_SK"
            << "1"
            << "SELECT (SELECT FIRST 1 ID FROM T_ORT ORDER BY ID) FROM T_SK ORDER BY 1";
        // An empty order leaves the select unchanged, its own ORDER BY included.
        QTest::newRow("no order: unchanged") << "SELECT ID FROM T_ORT ORDER BY ID"
                                             << ""
                                             << "SELECT ID FROM T_ORT ORDER BY ID";
    }
    void ordered()
    {
        QFETCH(QString, select);
        QFETCH(QString, order);
        QFETCH(QString, expected);
        QCOMPARE(selectWithOrder(select, order), expected);
    }

    // For a select with UNION, selectWithCondition throws DatabaseError instead of returning a
    // text.
    void refusesAUnion()
    {
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 selectWithCondition("SELECT ID FROM T_ORT UNION SELECT ID FROM T_NORM", "ID = :ID"));
    }
};

QTEST_GUILESS_MAIN(TestSelectWithCondition)
#include "tst_selectwithcondition.moc"
