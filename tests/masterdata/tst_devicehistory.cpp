// The device view's page "Verlauf" and the findings of the limit check in the device view and
// under the protocol window, on the demo database with its planted findings.
#include "data/DataModule.h"
#include "gui/DataGrid.h"
#include "gui/FindingsLabel.h"
#include "gui/WindowSelection.h"
#include "masterdata/ui/DeviceListWindow.h"
#include "masterdata/ui/DeviceWindow.h"
#include "masterdata/ui/FindingMarkDelegate.h"
#include "masterdata/ui/HistoryPage.h"
#include "masterdata/ui/LocationWindow.h"
#include "protocol/DeviceCheck.h"
#include "reports/ui/ProtocolWindow.h"
#include "shell/DemoDatabase.h"
#include "support/TestMain.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {
// Returns the chart's series with that name as the given type. It returns null when no series has
// the name, or when the first series with that name is of another type.
template <typename Series> Series* seriesNamed(QChart* chart, const QString& name)
{
    for (QAbstractSeries* s : chart->series())
        if (s->name() == name)
            return qobject_cast<Series*>(s);
    return nullptr;
}

QChart* chartOf(DeviceWindow& window, int bit)
{
    // Each measurement's chart view is named "chart" plus its bit number; a device without that
    // measurement has no such view, which gives null.
    auto* view = window.historyPage->charts->findChild<QChartView*>(QString("chart%1").arg(bit));
    return view ? view->chart() : nullptr;
}
}

class tst_DeviceHistory : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<DataModule> m_module;
    WindowSelection m_selection;
    std::unique_ptr<LocationWindow> m_locations;
    std::unique_ptr<DeviceWindow> m_window;

    /// The device view on the device with that ID_PID, as the device list opens it.
    void view(int idPid)
    {
        // Finds the device by ID_PID and passes its row ID through the selection, which the window
        // picks up when it is shown.
        DataSet& devices = m_module->deviceList;
        devices.first();
        QVERIFY(devices.locate("ID_PID", idPid));
        m_selection.selectedDatenId = devices.field("ID").asInteger();
        m_window->show();
    }

private slots:
    void initTestCase()
    {
        // One demo database serves all tests; the ID_PIDs used below pick its devices and planted
        // findings.
        const QString path = m_dir.filePath("demo.fdb");
        demodatabase::create(path);
        m_module = std::make_unique<DataModule>();
        m_module->activate(path);
        m_locations = std::make_unique<LocationWindow>(*m_module, m_selection, nullptr);
        // The window gets a factory that returns no dialog.
        m_window = std::make_unique<DeviceWindow>(*m_module, m_selection, *m_locations,
                                                  [] { return std::unique_ptr<QDialog>(); });
    }
    // The window is only hidden between tests; the module, windows and selection are shared, so
    // each test selects its own device.
    void cleanup() { m_window->hide(); }
    void cleanupTestCase()
    {
        m_window.reset();
        m_locations.reset();
        m_module.reset();
    }

    void chartPerQuantityWithLimitLine()
    {
        view(3); // a coffee machine, three tests, ageing
        m_window->pages->setCurrentIndex(2);
        QCOMPARE(m_window->pages->tabText(2), "Verlauf");
        // This device has three measurements, bits 0, 1 and 3, each with its own chart.
        QCOMPARE(m_window->historyPage->charts->findChildren<QChartView*>().size(), 3);
        for (int bit : {0, 1, 3}) {
            QChart* chart = chartOf(*m_window, bit);
            QVERIFY2(chart, qPrintable(QString::number(bit)));
            QCOMPARE(chart->series().first()->name().isEmpty(), false);
            auto* values = qobject_cast<QLineSeries*>(chart->series().first());
            QCOMPARE(values->count(), 3);
            // One limit point per test plus one at each end, so the limit line runs past the first
            // and last value: 3 tests give 5 points.
            QCOMPARE(seriesNamed<QLineSeries>(chart, "Grenzwert")->count(), 3 + 2); // and both ends
        }
        // Compared with double(0.3f) because the limit is held as a float, whose double value is
        // not exactly 0.3.
        QCOMPARE(seriesNamed<QLineSeries>(chartOf(*m_window, 0), "Grenzwert")->at(0).y(), double(0.3f));
        // The insulation resistance spans decades: its axis is logarithmic, the others are not.
        QVERIFY(!chartOf(*m_window, 1)->axes(Qt::Vertical, chartOf(*m_window, 1)->series().first()).isEmpty());
        QVERIFY(qobject_cast<QLogValueAxis*>(chartOf(*m_window, 1)->axes(Qt::Vertical).first()));
        QVERIFY(!qobject_cast<QLogValueAxis*>(chartOf(*m_window, 0)->axes(Qt::Vertical).first()));
        QCOMPARE(m_window->historyPage->table->rowCount(), 3);
        QCOMPARE(m_window->historyPage->table->columnCount(), 9);
        // The third test's value in column 3, formatted with the current locale to three decimals.
        QCOMPARE(m_window->historyPage->table->item(2, 3)->text(), QLocale().toString(0.26, 'f', 3));
    }

    void oneTestShowsAPoint()
    {
        view(1);
        m_window->pages->setCurrentIndex(2);
        QChart* chart = chartOf(*m_window, 0);
        QVERIFY(chart);
        auto* values = qobject_cast<QLineSeries*>(chart->series().first());
        QCOMPARE(values->count(), 1);
        // A lone value must be drawn as a visible point.
        QVERIFY(values->pointsVisible());
        auto* limit = seriesNamed<QLineSeries>(chart, "Grenzwert");
        QCOMPARE(limit->count(), 1 + 2); // a line across, not a lone point
        // The first and last limit points lie on either side of the single value on the x axis.
        QVERIFY(limit->at(0).x() < values->at(0).x() && values->at(0).x() < limit->at(2).x());
        QCOMPARE(m_window->historyPage->table->rowCount(), 1);
    }

    void failedTestIsMarked()
    {
        view(2); // a drill whose second test failed on its touch current
        m_window->pages->setCurrentIndex(2);
        // The failed test is marked in the chart for bit 4, the touch current, and also in the
        // chart for bit 1.
        QCOMPARE(seriesNamed<QScatterSeries>(chartOf(*m_window, 4), "nicht bestanden")->count(), 1);
        QCOMPARE(seriesNamed<QScatterSeries>(chartOf(*m_window, 1), "nicht bestanden")->count(), 1);
    }

    void anotherDeviceReplacesTheCharts()
    {
        view(3);
        m_window->pages->setCurrentIndex(2);
        m_window->hide();
        view(6); // an RCD extension: six measurements
        m_window->pages->setCurrentIndex(2);
        // Six chart views rather than nine: the coffee machine's three were removed.
        QCOMPARE(m_window->historyPage->charts->findChildren<QChartView*>().size(), 6);
    }

    void devicePageSaysAuffaellig_data()
    {
        QTest::addColumn<int>("idPid");
        QTest::addColumn<QString>("finding"); // empty: none shown
        QTest::newRow("ageing") << 3
                                << "Prüfung 3 vom 21.01.2021: Schutzleiterwiderstand: Messwert verschlechtert sich";
        QTest::newRow("soft tester limit") << 7 << "Grenzwert des Prüfgeräts weicher als die Norm";
        QTest::newRow("healthy") << 1 << "";
        // The failed drill's result already says it failed, so no finding is shown for it.
        QTest::newRow("failed, said by its result") << 2 << "";
    }
    void devicePageSaysAuffaellig()
    {
        QFETCH(int, idPid);
        QFETCH(QString, finding);
        view(idPid);
        // Showing puts the window on its first page, even though earlier tests left it on
        // "Verlauf".
        QCOMPARE(m_window->pages->currentIndex(), 0);
        FindingsLabel* label = m_window->findingsLabel;
        QCOMPARE(label->isVisible(), !finding.isEmpty());
        if (!finding.isEmpty()) {
            QVERIFY2(label->text().startsWith("auffällig:\n"), qPrintable(label->text()));
            QVERIFY2(label->text().contains(finding), qPrintable(label->text()));
        }
    }

    void manyFindingsShowTheNewest()
    {
        QList<DeviceFinding> findings;
        // Eight near-limit findings, for tests 1 to 8 of device 3, dated 1 to 8 January 2020.
        for (int test = 1; test <= 8; ++test)
            findings << DeviceFinding{
                3, "E-0003", test, QDate(2020, 1, test), {LimitFinding::Kind::NearLimit, 0, 0.28, 0.3, NAN, {}}};
        FindingsLabel label;
        label.showFindings(findings, true);
        const QStringList lines = label.text().split(u'\n');
        // Eight lines: the heading, a note counting the 2 oldest findings left out, then the six
        // newest, tests 3 to 8.
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines.at(1), "… 2 ältere (qxtool check nennt alle)");
        QVERIFY2(lines.at(2).startsWith("Prüfung 3 vom 03.01.2020: "), qPrintable(lines.at(2)));
        QVERIFY2(lines.last().startsWith("Prüfung 8 vom 08.01.2020: "), qPrintable(lines.last()));
    }

    void deviceListMarksDevicesWithFindings()
    {
        DeviceListWindow list(*m_module, m_selection, *m_window, nullptr);
        list.show();
        DataSet& devices = m_module->deviceList;
        const int resultColumn = 9;
        QCOMPARE(list.grid()->model()->headerData(resultColumn, Qt::Horizontal).toString(), "Ergebnis");
        QCOMPARE(list.grid()->itemDelegateForColumn(resultColumn), list.findingMarks);
        // Collects the ID_PID of every row whose result cell carries findings.
        QSet<int> marked;
        for (int row = 0; row < devices.recordCount(); ++row) {
            const QModelIndex index = list.grid()->model()->index(row, resultColumn);
            if (!list.findingMarks->findingsOf(index).isEmpty())
                marked << devices.valueAt(row, devices.layout().indexOf("ID_PID")).toInt();
        }
        // These are the devices with planted findings in the demo database.
        QCOMPARE(marked, (QSet<int>{3, 7, 9, 10, 15}));
        list.hide();
    }

    void protocolWindowShowsTheTestsFindings_data()
    {
        QTest::addColumn<int>("idPid");
        QTest::addColumn<int>("test");
        QTest::addColumn<QString>("finding");
        QTest::newRow("pass over the limit") << 10 << 1 << "Schutzleiterstrom: über Grenzwert (";
        QTest::newRow("newest test of the ageing device") << 3 << 3 << "Messwert verschlechtert sich";
        // Only the ageing device's newest test carries the ageing finding.
        QTest::newRow("older test of the ageing device") << 3 << 1 << "";
        QTest::newRow("healthy") << 1 << 1 << "";
    }
    void protocolWindowShowsTheTestsFindings()
    {
        QFETCH(int, idPid);
        QFETCH(int, test);
        QFETCH(QString, finding);
        ProtocolWindow window(*m_module, m_selection);
        // Height before any test is selected, to check that a shown finding makes the window
        // taller.
        const int plainHeight = window.height();
        m_selection.selectedTest = {idPid, test};
        window.show();
        auto* label = window.findChild<FindingsLabel*>();
        QVERIFY(label);
        QCOMPARE(label->isVisible(), !finding.isEmpty());
        QCOMPARE(window.height() > plainHeight, !finding.isEmpty());
        if (!finding.isEmpty()) {
            QVERIFY2(label->text().contains(finding), qPrintable(label->text()));
            // The taller window must leave room for the whole label.
            QVERIFY(label->geometry().bottom() < window.height());
        }
        window.hide();
    }
};

QX_TEST_MAIN(tst_DeviceHistory)
#include "tst_devicehistory.moc"
