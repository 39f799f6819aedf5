// The fingerprint of a stored test: SHA-256 over its facts, each with its length, chained to the
// previous fingerprint. The expected values were computed outside this program from that layout.
#include "data/SealFingerprint.h"
#include "support/TestMain.h"

namespace {
// Builds the 256 byte values 0 to 255 in order, so the sealed record holds a zero byte and bytes
// above 127; the fingerprint must take the record as raw bytes for the expected values to match.
QByteArray everyByte()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes;
}

// One set of facts shared by both tests: every row of everyFactCounts is a copy of it with one
// change, and the first two expected values of knownValues are computed from it, so any change
// here changes those expected values too.
SealedFacts sample()
{
    return {"A17", "10001", 2, QDate(2024, 3, 5), everyByte(), "MM", "123456"};
}
}

// Lets QTest::addColumn<SealedFacts> and QFETCH carry the struct through the data table.
Q_DECLARE_METATYPE(SealedFacts)

class TestSealFingerprint : public QObject
{
    Q_OBJECT

private slots:
    void knownValues_data()
    {
        QTest::addColumn<SealedFacts>("facts");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("expected");
        // An empty previous fingerprint is the start of the chain.
        QTest::newRow("first of the chain") << sample() << ""
                                            << "4f46f554a23cfb4e1623a95a8066aa102dc325bcd7addfcb12fbd6677bbda0b9";
        // 32 times "ab" gives 64 hexadecimal characters, as long as the expected fingerprints,
        // which shows that the previous value enters the hash.
        QTest::newRow("chained") << sample() << QString("ab").repeated(32)
                                 << "c55bbc6a6e9690c3f242ef9cf5c66ab3ee6c8f9f7503e6ca07027a5ee13cb05d";
        // Non-ASCII text, an invalid QDate, an empty record and empty strings still give one fixed
        // fingerprint.
        QTest::newRow("no date, no record, umlaut")
            << SealedFacts{"Ä1", "", 1, QDate(), {}, "", ""} << ""
            << "c3958bffcd078cc1f5ba22d8fa771b6d64fa413b42c19b1e65930aaec8341d8f";
    }
    void knownValues()
    {
        QFETCH(SealedFacts, facts);
        QFETCH(QString, previous);
        QFETCH(QString, expected);
        QCOMPARE(seal::fingerprint(facts, previous), expected);
    }

    // Every sealed fact counts, and a fact's bytes cannot move into its neighbour unnoticed.
    void everyFactCounts_data()
    {
        QTest::addColumn<SealedFacts>("changed");
        SealedFacts f = sample();
        f.pid = "A18";
        QTest::newRow("device") << f;
        f = sample();
        f.customerNumber = "10002";
        QTest::newRow("customer") << f;
        f = sample();
        f.testIndex = 3;
        QTest::newRow("index") << f;
        f = sample();
        f.testDate = QDate(2024, 3, 6);
        QTest::newRow("date") << f;
        f = sample();
        // Flips only the lowest bit of byte 100, turning value 100 into 101.
        f.record[100] = char(f.record[100] ^ 1);
        QTest::newRow("one bit of the record") << f;
        f = sample();
        f.inspector = "MX";
        QTest::newRow("inspector") << f;
        f = sample();
        f.instrumentSerial = "123457";
        QTest::newRow("instrument") << f;
        // "A17"+"10001" and "A171"+"0001" both join to "A1710001", so only the length stored with
        // each fact keeps these two fingerprints apart.
        f = sample();
        f.pid = "A171";
        f.customerNumber = "0001";
        QTest::newRow("a byte moved between facts") << f;
    }
    void everyFactCounts()
    {
        QFETCH(SealedFacts, changed);
        // The empty previous value matches the first row of knownValues, so only the changed fact
        // differs.
        QVERIFY(seal::fingerprint(changed, {}) != seal::fingerprint(sample(), {}));
    }
};

QX_TEST_MAIN(TestSealFingerprint)
#include "tst_sealfingerprint.moc"
