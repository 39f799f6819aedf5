#pragma once

#include <QWidget>

struct MeasurementHistory;
class QTableWidget;
class QVBoxLayout;

/// "Verlauf": one chart per measured quantity over the device's tests (x the test date, y the
/// value, logarithmic for the insulation resistance), the tester's limit as a line and failed
/// tests marked, with the same values as a table beneath.
class HistoryPage : public QWidget
{
    Q_OBJECT
public:
    explicit HistoryPage(QWidget* parent = nullptr);

    void showHistory(const MeasurementHistory& history);

    QWidget* charts; // holds one QChartView per quantity
    QTableWidget* table;

private:
    QVBoxLayout* m_chartColumn;
};
