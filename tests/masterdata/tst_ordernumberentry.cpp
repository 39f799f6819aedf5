/*
 * Checks OrderNumberEntry, which turns typed text into a verdict, the order number to store and a
 * message. The rows cover the limit of 24 characters, blanks at either end, text of blanks alone
 * and umlauts; the message must be empty exactly when the verdict is Accepted.
 */
#include "masterdata/OrderNumberEntry.h"

#include <QTest>

// Needed so that Verdict can be used as a data column and compared.
Q_DECLARE_METATYPE(OrderNumberEntry::Verdict)

class TestOrderNumberEntry : public QObject
{
    Q_OBJECT
private slots:
    void entry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<OrderNumberEntry::Verdict>("verdict");
        QTest::addColumn<QString>("orderNumber");

        using V = OrderNumberEntry::Verdict;
        const QString max(24, u'7');
        QTest::newRow("empty") << "" << V::Empty << "";
        QTest::newRow("24 characters") << max << V::Accepted << max;
        QTest::newRow("25 characters") << max + "8" << V::TooLong << "";
        // The length is checked before trailing blanks are removed: 24 characters plus one blank
        // make 25, so TooLong.
        QTest::newRow("trailing blank counts as typed") << max + " " << V::TooLong << "";
        QTest::newRow("trailing blanks removed") << "A-17  " << V::Accepted << "A-17";
        QTest::newRow("leading blanks kept") << "  A-17" << V::Accepted << "  A-17";
        // Blanks alone are accepted, yet stripping trailing blanks leaves nothing to store.
        QTest::newRow("blanks only store nothing") << "   " << V::Accepted << "";
        QTest::newRow("umlauts") << "Großküche Süd" << V::Accepted << "Großküche Süd";
    }
    void entry()
    {
        QFETCH(QString, typed);
        QFETCH(OrderNumberEntry::Verdict, verdict);
        QFETCH(QString, orderNumber);

        const OrderNumberEntry entry(typed);
        QCOMPARE(entry.verdict(), verdict);
        QCOMPARE(entry.orderNumber(), orderNumber);
        QCOMPARE(entry.message().isEmpty(), verdict == OrderNumberEntry::Verdict::Accepted);
    }
};

QTEST_GUILESS_MAIN(TestOrderNumberEntry)
#include "tst_ordernumberentry.moc"
