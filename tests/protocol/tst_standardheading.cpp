// The protocol heading names the standard a test was made after, never a fixed one.
#include "protocol/StandardHeading.h"
#include "record/TesterRecord.h"

#include <QTest>

class tst_StandardHeading : public QObject
{
    Q_OBJECT

private slots:
    void heading_data()
    {
        QTest::addColumn<quint32>("options");
        QTest::addColumn<QString>("typeNorm");
        QTest::addColumn<QString>("heading");

        // Bit 31 marks a passed test; bits 3 and 4 hold the standard: 0 for VDE, 1 for ÖVE, 2 for
        // NEN.
        const quint32 passed = 0x80000000u;
        const quint32 oeve = 1u << 3;
        const quint32 nen = 2u << 3;
        // For a VDE record the type norm counts only if it is DIN EN 50699 or 50678; otherwise the
        // heading is the VDE one, as the last row shows with "NEN 3041".
        QTest::newRow("VDE record, VDE type") << passed << "VDE 0701-0702"
                                              << "nach DIN VDE 0701-0702";
        QTest::newRow("VDE record, no type") << 0u << ""
                                             << "nach DIN VDE 0701-0702";
        QTest::newRow("ÖVE record") << (passed | oeve) << "ÖVE E 8701-1"
                                    << "nach ÖVE E 8701-1";
        QTest::newRow("NEN record") << (passed | nen) << "NEN 3041"
                                    << "nach NEN 3041";
        // The newer norms get the matching VDE part in brackets: 50699 with 0702, 50678 with 0701.
        QTest::newRow("VDE record, recurring-test type") << passed << "DIN EN 50699"
                                                         << "nach DIN EN 50699 (VDE 0702)";
        QTest::newRow("VDE record, after-repair type") << 0u << "DIN EN 50678"
                                                       << "nach DIN EN 50678 (VDE 0701)";
        // Trailing blanks of the type norm are ignored before it is matched.
        QTest::newRow("type norm with trailing blanks") << 0u << "DIN EN 50699  "
                                                        << "nach DIN EN 50699 (VDE 0702)";
        // An ÖVE or NEN record keeps its own heading whatever the type norm says.
        QTest::newRow("ÖVE record keeps ÖVE under a newer-norm type") << oeve << "DIN EN 50699"
                                                                      << "nach ÖVE E 8701-1";
        QTest::newRow("NEN record keeps NEN under a newer-norm type") << nen << "DIN EN 50678"
                                                                      << "nach NEN 3041";
        // Value 3 in bits 3..4 counts as VDE.
        QTest::newRow("undefined standard bits read as VDE") << (3u << 3) << "DIN EN 50699"
                                                             << "nach DIN EN 50699 (VDE 0702)";
        // Every bit except 3 and 4 set: the standard is still VDE, and neither the passed bit nor
        // any other bit changes the heading.
        QTest::newRow("other bits do not matter") << (0xFFFFFFFFu & ~0x18u) << "NEN 3041"
                                                  << "nach DIN VDE 0701-0702";
    }
    void heading()
    {
        QFETCH(quint32, options);
        QFETCH(QString, typeNorm);
        TesterRecord record;
        record.set_options(options);
        // QTEST compares the result with the "heading" column of the current data row.
        QTEST(standardHeading(record, typeNorm), "heading");
    }
};

QTEST_GUILESS_MAIN(tst_StandardHeading)
#include "tst_standardheading.moc"
