// "Prüfungsübersicht" from the device list offscreen: the question without a filter, T_SPROTO
// filled for the window and emptied when it closes, the grid and the report preview.
#include "data/DataModule.h"
#include "gui/DataGrid.h"
#include "reports/ui/ReportPreviewWindow.h"
#include "reports/ui/SummaryWindow.h"
#include "support/ModuleFixture.h"
#include "support/TestMain.h"
#include "support/windows/ModalAnswers.h"

#include <QAction>
#include <QHeaderView>
#include <QPushButton>

namespace {
// Three devices of one customer: the first untested, the others tested with a result whose text
// is longer than the summary's result column.
QStringList threeDevices()
{
    // Result code '3' is given the text 'nicht bestanden', fifteen characters, so the window must
    // show more than the ten the table keeps.
    QStringList statements = {
        "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (1, 1, '10001', 'Kundenname')",
        "INSERT INTO T_DEVICE (ID, GERAETEBEZ, TYP, HERSTELLER, SERIENNR, ID_SK, ID_NORM, ID_INTERV)"
        " VALUES (2, 'Wasserkocher', 'WK 2000', 'Küchen AG', 'S-99', 0, 0, 2)",
        "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME) VALUES (1, 'AB', 'Abel')",
        "UPDATE T_PRERG SET ERGTXT = 'nicht bestanden' WHERE ERGWERT = '3'",
    };
    // PIDs are 'G-1' to 'G-3'; device 1 has a NULL ID_DAT and no test, devices 2 and 3 are tested
    // on 2 and 3 March 2024, both with code '3' by inspector AB.
    for (int id = 1; id <= 3; ++id) {
        statements << QString("INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV, ID_ORT)"
                              " VALUES (%1, 'G-%1', %1, 1, %2, 2, 1)")
                          .arg(id)
                          .arg(id == 1 ? "NULL" : QString::number(id));
        if (id > 1)
            statements << QString("INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, POK, ID_PRUEFER)"
                                  " VALUES (%1, %1, 1, '2024-03-0%1', '3', 1)")
                              .arg(id);
    }
    return statements;
}
}

class TestSummaryWindow : public QObject, private ModuleFixture
{
    Q_OBJECT

    QStringList m_numbers;
    QStringList m_results;
    QStringList m_testDates;

    /// The window as it shows: its rows noted, then closed with its close box.
    ModalAnswers::DialogScript noteRowsAndClose()
    {
        // Runs while the window is modal: collects number, result and test date of each row from
        // the grid's data set, then closes the window so runOverview can return.
        return [this](QDialog& dialog) {
            auto& window = dynamic_cast<SummaryWindow&>(dialog);
            DataSet& rows = *window.grid->dataSet();
            for (rows.first(); !rows.eof(); rows.next()) {
                m_numbers << rows.field("ID_SPROT").asText();
                m_results << rows.field("PR_ERG").asText();
                m_testDates << rows.field("PR_DAT").asText();
            }
            window.close();
        };
    }
    // Passes no parent window.
    void runOverview() { SummaryWindow::runOverview(*m_module, nullptr); }

private slots:
    void init()
    {
        // Each test starts from a fresh database with the three devices and empty collected lists.
        createDatabase(threeDevices());
        activate();
        m_numbers.clear();
        m_results.clear();
        m_testDates.clear();
    }
    void cleanup() { release(); }

    void withoutFilterTheQuestionDecides_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<int>("rows");
        // Yes returns without opening the window, so no rows are noted.
        QTest::newRow("Ja: back to set a filter") << QMessageBox::Yes << 0;
        QTest::newRow("Nein: every device") << QMessageBox::No << 3;
    }
    void withoutFilterTheQuestionDecides()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(int, rows);
        ModalAnswers answers;
        answers.answerMessage(answer);
        // Only the No case opens the window, so only then is a dialog script registered; an
        // unplanned dialog would show up in unexpected().
        if (rows > 0)
            answers.handleDialog(noteRowsAndClose());
        runOverview();
        QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join("; ")));
        QCOMPARE(answers.messages().size(), 1);
        const Modal::Message& question = answers.messages()[0];
        QCOMPARE(question.title, "Hinweis");
        QCOMPARE(question.text,
                 "Es wurden keine Filtereinstellungen gewählt!\n In diesem Fall werden alle Geräte in "
                 "die Liste übernommen.\nWenn Sie die Filtereinstellungen ändern möchte, drücken Sie "
                 "'Ja'.");
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(m_numbers.size(), rows);
        // Either answer leaves T_SPROTO empty once runOverview returns.
        QCOMPARE(ownColumn("SELECT COUNT(*) FROM T_SPROTO"), QStringList{"0"});
    }

    void filteredListIsTakenWithoutQuestionNumberedFromOneEachTime()
    {
        DataSet& devices = m_module->deviceList;
        devices.close();
        // Devices 2 and 3 pass the filter, and with a condition set no question is asked.
        devices.setSelectCondition("a.ID_PID >= :FROM_ID", {{"FROM_ID", 2}});
        devices.open();
        // Two runs in a row show that closing the window empties the table, so the next run
        // numbers from 1 again.
        for (int run = 0; run < 2; ++run) {
            ModalAnswers answers;
            answers.handleDialog(noteRowsAndClose());
            runOverview();
            QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join("; ")));
            QCOMPARE(answers.messages().size(), 0);
            QCOMPARE(ownColumn("SELECT COUNT(*) FROM T_SPROTO"), QStringList{"0"});
        }
        QCOMPARE(m_numbers, QStringList({"1", "2", "1", "2"}));
        // The column holds ten characters; the failed text is shown whole all the same.
        QCOMPARE(m_results.first(), "nicht bestanden");
        // Device 2's test date, since the untested device 1 is filtered out.
        QCOMPARE(m_testDates.first(), "02.03.2024");
        // Removes the condition so the shared device list is unfiltered again.
        devices.clearSelectCondition();
    }

    void untestedDeviceGivesEmptyDates()
    {
        ModalAnswers answers;
        answers.answerMessage(QMessageBox::No).handleDialog(noteRowsAndClose());
        runOverview();
        // The untested first device shows empty dates rather than a placeholder.
        QCOMPARE(m_testDates, QStringList({"", "02.03.2024", "03.03.2024"}));
    }

    void gridAndReportPreview()
    {
        int pages = 0;
        QStringList headers;
        QString title;
        ModalAnswers answers;
        answers.answerMessage(QMessageBox::No)
            .handleDialog([&](QDialog& dialog) {
                auto& window = dynamic_cast<SummaryWindow&>(dialog);
                title = window.windowTitle();
                QHeaderView* header = window.grid->horizontalHeader();
                for (int i = 0; i < header->count(); ++i)
                    headers << header->model()->headerData(i, Qt::Horizontal).toString();
                // The report button opens the preview, which the second script handles; reject
                // then closes the window as the Escape key would.
                window.reportButton->click();
                window.reject(); // Escape
            })
            .handleDialog([&](QDialog& dialog) { pages = dynamic_cast<ReportPreviewWindow&>(dialog).pageCount(); });
        runOverview();
        QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join("; ")));
        // The title is compared exactly as the window sets it, trailing space included.
        QCOMPARE(title, "Zusammestellung geprüfter Geräte ");
        QCOMPARE(headers,
                 QStringList({"Geräte-ID", "Kunde", "Seriennummer", "Standort", "Gerätebezeichnung", "Gerätetyp",
                              "Hersteller", "Prüfdatum", "nächste Prüfung", "Prüfer", "Ergebnis"}));
        QCOMPARE(pages, 1);
        // Closing through reject empties T_SPROTO just as the close box does.
        QCOMPARE(ownColumn("SELECT COUNT(*) FROM T_SPROTO"), QStringList{"0"});
    }
};

QX_TEST_MAIN(TestSummaryWindow)
#include "tst_summarywindow.moc"
