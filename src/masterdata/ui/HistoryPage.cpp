/*
 * Shows a device's measurement history as one chart per step bit above a table with one row per
 * test. showHistory clears the old charts, builds a new one for each bit through chartOf and
 * refills the table from the history's headers and row texts. Each chart draws the readings over
 * time, a dashed limit line and red squares for failed tests. Bits whose limit is a minimum use a
 * logarithmic axis. A splitter divides the page between the scrolling charts and the table.
 */
#include "masterdata/ui/HistoryPage.h"

#include "masterdata/MeasurementHistory.h"
#include "protocol/NormLimits.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QHeaderView>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kChartHeight = 260;
// One day in milliseconds, the unit of the date axis.
constexpr qint64 kDayMs = 24LL * 3600 * 1000;

qreal timeOf(const QDate& date)
{
    return qreal(date.startOfDay().toMSecsSinceEpoch());
}

QChartView* chartOf(const MeasurementHistory& history, int bit)
{
    auto* values = new QLineSeries;
    values->setName(quantityName(bit));
    values->setPointsVisible(true); // a device with one test shows its point
    auto* limit = new QLineSeries;
    limit->setName(QStringLiteral("Grenzwert"));
    limit->setPen(QPen(Qt::darkRed, 1.5, Qt::DashLine));
    auto* failed = new QScatterSeries;
    failed->setName(QStringLiteral("nicht bestanden"));
    failed->setColor(Qt::red);
    failed->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    failed->setMarkerSize(11);

    // Bits whose limit is a minimum get a log axis. Their readings and limits must stay above zero
    // to be drawn.
    const bool logarithmic = limitIsMinimum(bit);
    double low = INFINITY;
    double high = -INFINITY;
    QDate first;
    QDate last;
    for (const MeasurementHistory::Test& test : history.tests) {
        const auto m = test.values.constFind(bit);
        // Tests without a reading for this bit, with a non-finite value, or without a valid date
        // are left out of every series and of the axis range.
        if (m == test.values.cend() || !std::isfinite(m->value) || !test.date.isValid())
            continue;
        // A logarithmic axis cannot show zero; such a reading sits at the axis' bottom.
        const double value = logarithmic ? std::max<double>(m->value, 0.01) : m->value;
        const qreal x = timeOf(test.date);
        values->append(x, value);
        low = std::min(low, value);
        high = std::max(high, value);
        // On a log axis only positive limits are drawn. A limit of 0 or below is left out of the
        // line and of the range.
        if (std::isfinite(m->limit) && (!logarithmic || m->limit > 0)) {
            limit->append(x, m->limit);
            low = std::min<double>(low, m->limit);
            high = std::max<double>(high, m->limit);
        }
        if (!test.passed)
            failed->append(x, value);
        first = first.isValid() ? std::min(first, test.date) : test.date;
        last = last.isValid() ? std::max(last, test.date) : test.date;
    }

    // Example: with no usable reading, the chart spans today ±30 days. Its y range is 0.05 to 2 on
    // a log axis or 0 to 1.2 on a linear one.
    if (!first.isValid()) { // no reading to draw: an empty chart with sensible axes
        first = last = QDate::currentDate();
        low = 0.1;
        high = 1;
    }

    auto* chart = new QChart;
    chart->setTitle(quantityName(bit) + QStringLiteral(" [") + quantityUnit(bit) + u']');
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->addSeries(values);
    chart->addSeries(limit);
    chart->addSeries(failed);
    // The legend entry of the failed series is hidden when no test failed.
    if (failed->count() == 0)
        chart->legend()->markers(failed).constFirst()->setVisible(false);

    // A single test or tests of one day still get a span to stand in.
    const qreal xMin = timeOf(first) - 30 * kDayMs;
    const qreal xMax = timeOf(last) + 30 * kDayMs;
    if (limit->count() > 0) { // the limit runs across the chart, also beside a single test
        // The first limit value is repeated at xMin and the last one at xMax. A single test at
        // limit 0.3 thus gives a flat line across the whole chart.
        limit->insert(0, QPointF(xMin, limit->at(0).y()));
        limit->append(xMax, limit->at(limit->count() - 1).y());
    }
    auto* x = new QDateTimeAxis;
    x->setFormat(QStringLiteral("dd.MM.yyyy"));
    x->setRange(QDateTime::fromMSecsSinceEpoch(qint64(xMin)), QDateTime::fromMSecsSinceEpoch(qint64(xMax)));
    // Example: one test gives 2 ticks, three tests give 4, and ten give 6.
    x->setTickCount(std::clamp(int(history.tests.size()) + 1, 2, 6));
    QAbstractAxis* y = nullptr;
    if (logarithmic) {
        auto* log = new QLogValueAxis;
        log->setBase(10);
        log->setLabelFormat(QStringLiteral("%g"));
        // Example: readings from 0.5 to 4 give a range of 0.25 to 8. The lower end never goes
        // below 0.01.
        log->setRange(std::max(low / 2, 0.01), high * 2);
        y = log;
    } else {
        auto* linear = new QValueAxis;
        // Example: a highest value of 2.5 gives a range of 0 to 3. A highest value of 0 or below
        // falls back to 0 to 1.
        linear->setRange(0, high > 0 ? high * 1.2 : 1);
        linear->setLabelFormat(QStringLiteral("%.2f"));
        y = linear;
    }
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // Series can attach to axes only after both the chart and the axes own them, so this step
    // comes last.
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }

    auto* view = new QChartView(chart);
    view->setObjectName(QStringLiteral("chart%1").arg(bit));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(kChartHeight);
    return view;
}
}

HistoryPage::HistoryPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("historyPage");
    charts = new QWidget;
    charts->setObjectName("historyCharts");
    m_chartColumn = new QVBoxLayout(charts);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(charts);

    table = new QTableWidget(this);
    table->setObjectName("historyTable");
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(scroll);
    split->addWidget(table);
    // The charts take most of the page; the table shows a handful of tests and scrolls.
    split->setSizes({3 * kChartHeight, kChartHeight / 2 + 40});
    (new QVBoxLayout(this))->addWidget(split);
}

void HistoryPage::showHistory(const MeasurementHistory& history)
{
    // Deletes each old chart view and its layout item. The stretch item from the last call has no
    // widget, so that delete gets null.
    while (QLayoutItem* item = m_chartColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int bit : history.stepBits)
        m_chartColumn->addWidget(chartOf(history, bit));
    // The stretch keeps the charts packed at the top when there are few of them.
    m_chartColumn->addStretch();

    const QStringList headers = history.headers();
    table->clear();
    table->setColumnCount(int(headers.size()));
    table->setRowCount(int(history.tests.size()));
    table->setHorizontalHeaderLabels(headers);
    for (int row = 0; row < history.tests.size(); ++row) {
        // Row texts are formatted with the default locale.
        const QStringList texts = history.rowTexts(row, QLocale());
        for (int column = 0; column < texts.size(); ++column) {
            auto* item = new QTableWidgetItem(texts.at(column));
            // Columns from the fourth on are right-aligned.
            if (column >= 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(row, column, item);
        }
    }
    table->resizeColumnsToContents();
}
