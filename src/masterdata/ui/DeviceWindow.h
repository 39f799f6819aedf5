#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class DataGrid;
class DataModule;
class FieldBinder;
class FindingsLabel;
class HistoryPage;
class LocationWindow;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
struct WindowSelection;

/// "Gerät": the current device of the device list with its type, location and the findings of the
/// limit check ("auffällig"), on a second page its stored tests, on a third ("Verlauf") their
/// measured values over time. Changes of location and type go through the device list, which then
/// shows the device anew. One instance serves every opening.
class DeviceWindow : public QDialog
{
    Q_OBJECT
public:
    using ChooserFactory = std::function<std::unique_ptr<QDialog>()>;

    /// The device-type chooser is the device-type list, created for each use.
    DeviceWindow(DataModule& module, WindowSelection& selection, LocationWindow& locationChooser,
                 ChooserFactory deviceTypeChooser, QWidget* parent = nullptr);
    ~DeviceWindow() override;

    /// The read-only field showing a column of the device list ("PID", "ORT").
    QLineEdit* field(const QString& column) const;

    void changeLocation();   // "..." with the hint "Ort ändern"
    void resetLocation();    // the picture button beside it
    void changeDeviceType(); // "..." with the hint "Gerät ändern"
    /// Places controls above the test list (the start of a remote test).
    void addTestPageControls(QWidget* controls);
    /// What a double-click on a test opens once the test is chosen (the protocol window).
    void setProtocolOpener(std::function<void()> open) { m_openProtocol = std::move(open); }
    /// What "Etikett drucken..." runs for the viewed device (its ID_PID), the view given as the
    /// parent of what it opens; without one the button is hidden.
    using LabelPrinter = std::function<void(QWidget* parent, int idPid)>;
    void setLabelPrinter(LabelPrinter print);
    /// "Etikett drucken...".
    void printLabel();
    /// Always allowed: back to the first page, the test list no longer narrowed.
    void done(int result) override;

    QTabWidget* pages;
    DataGrid* testGrid;
    HistoryPage* historyPage;
    FindingsLabel* findingsLabel;
    QToolButton* locationButton;
    QToolButton* resetLocationButton;
    QToolButton* deviceTypeButton;
    QPushButton* labelButton; // "Etikett drucken..."

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildDevicePage();
    QWidget* buildTestPage();
    void onPageChanged(int page);
    void onTestActivated();
    void showFindings();
    void showHistory();
    /// Makes the viewed device the device list's current row; false when it is gone.
    bool findDevice();
    /// Finds the device and posts the new value of one column.
    void storeDeviceColumn(const QString& column, int value);

    DataModule& m_module;
    WindowSelection& m_selection;
    LocationWindow& m_locationChooser;
    ChooserFactory m_deviceTypeChooser;
    FieldBinder* m_binder;
    std::function<void()> m_openProtocol;
    LabelPrinter m_printLabel;
    int m_idPid = 0; // the viewed device, as the list's rows may move under it
};
