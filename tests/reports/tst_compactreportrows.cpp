// The summary report reads its rows compactly, through a cursor: what it prints must be what the
// rows of the report's data set print, text for text, with and without rows.
#include "data/DataModule.h"
#include "data/SelectedRows.h"
#include "reports/CompactReportRows.h"
#include "reports/SummaryList.h"
#include "reports/SummaryTemplate.h"
#include "support/DataSetReportRows.h"
#include "support/ModuleFixture.h"
#include "support/SolidBitmap.h"
#include "support/TestMain.h"

namespace {
// Walks the page header, the data band and the page footer in that order and collects each
// object's referenced field. Objects with an empty field name are skipped, and a name used by
// several objects appears once per object.
QStringList referencedFields(const ReportTemplate& report)
{
    QStringList names;
    for (const QList<ReportObject>* objects :
         {&report.pageHeader.objects, &report.dataBand.objects, &report.pageFooter.objects}) {
        for (const ReportObject& object : *objects) {
            if (!object.referencedField().isEmpty())
                names << object.referencedField();
        }
    }
    return names;
}
}

// ModuleFixture supplies createDatabase, activate, release and m_module; every data row builds its
// own database.
class TestCompactReportRows : public QObject, private ModuleFixture
{
    Q_OBJECT

private slots:
    // Runs after each data row, so the next row's createDatabase starts without the previous
    // module.
    void cleanup() { release(); }

    void summaryPrintsWhatItsDataSetPrints_data()
    {
        QTest::addColumn<int>("devices");
        // Zero devices checks that both row sources still answer for row 0 when there are no rows.
        QTest::newRow("none") << 0;
        QTest::newRow("several") << 4;
    }

    void summaryPrintsWhatItsDataSetPrints()
    {
        QFETCH(int, devices);
        QStringList seed = {
            "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (1, 1, '10001', 'Kundenname')",
            "INSERT INTO T_DEVICE (ID, GERAETEBEZ, TYP, HERSTELLER, SERIENNR, ID_SK, ID_NORM, ID_INTERV)"
            " VALUES (2, 'Wasserkocher', 'WK 2000', 'Küchen AG', 'S-99', 0, 0, 2)",
            "INSERT INTO T_ORT (ID, ORT) VALUES (2, 'Büro Nord')",
            "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME) VALUES (1, 'AB', 'Abel')",
            "INSERT INTO T_NEHMER (ID_NEHMER, N_NAME, N_STRASSE, N_PLZ, N_ORT, N_TEL, N_MAIL) VALUES (1,"
            " 'Elektro Schmidt', 'Werkstraße 5', '54321', 'Düsseldorf', '0211 12345', 'info@schmidt.de')",
        };
        // Odd IDs get ID_DAT equal to their ID and a T_PDATEN row; even IDs get ID_DAT NULL and no
        // test. With 4 devices, devices 1 and 3 are tested on '2024-03-01' and '2024-03-03', and
        // device 3's POK is NULL.
        for (int id = 1; id <= devices; ++id) {
            seed << QString("INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV, ID_ORT)"
                            " VALUES (%1, 'G-%1', %1, 1, %2, 2, 2)")
                        .arg(id)
                        .arg(id % 2 ? QString::number(id) : "NULL");
            if (id % 2)
                seed << QString("INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, POK, ID_PRUEFER)"
                                " VALUES (%1, %1, 1, '2024-03-0%1', %2, 1)")
                            .arg(id)
                            .arg(id == 3 ? "NULL" : "'1'");
        }
        createDatabase(seed);
        activate();
        // A logo is stored on the contractor so that the byte comparison below has real content
        // when rows exist.
        m_module->contractor.edit();
        m_module->contractor.field("N_LOGO").setBytes(solidBitmap({42, 26}, Qt::blue));
        m_module->contractor.post();
        SummaryList summary(*m_module);
        // Every device is counted, including those without a test, so the returned count equals
        // the seeded number.
        QCOMPARE(summary.fillFromDeviceList(), devices);

        const std::shared_ptr<const ReportRows> compact = summary.reportRows();
        // Reopening summaryReport makes DataSetReportRows read the data set from its first row.
        m_module->summaryReport.close();
        m_module->summaryReport.open();
        const DataSetReportRows whole(m_module->summaryReport);
        QCOMPARE(compact->rowCount(), devices);
        QCOMPARE(whole.rowCount(), devices);
        // Every field the template's three bands refer to must be offered by the compact rows, or
        // the report could not print it.
        const QStringList fields = referencedFields(summaryTemplate());
        for (const QString& field : fields)
            QVERIFY2(compact->offers(field), qPrintable(field));
        // Bands other than the data band show the first row, also when there is none.
        for (int row = 0; row < std::max(devices, 1); ++row) {
            for (const QString& field : fields) {
                // The logo is compared as bytes below, not as text.
                if (field == "N_LOGO")
                    continue;
                QCOMPARE(compact->text(row, field), whole.text(row, field));
            }
        }
        QCOMPARE(compact->bytes(0, "N_LOGO"), whole.bytes(0, "N_LOGO"));
        // With no devices, the logo read at row 0 is empty even though the contractor has one.
        QCOMPARE(compact->bytes(0, "N_LOGO").isEmpty(), devices == 0);
        summary.clear();
    }
};

QX_TEST_MAIN(TestCompactReportRows)
#include "tst_compactreportrows.moc"
