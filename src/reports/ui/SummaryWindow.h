#pragma once

#include <QDialog>

class DataGrid;
class DataModule;
class QPushButton;
class ReportPreviewWindow;

/// "Zusammestellung geprüfter Geräte ": the devices of the device list, filtered or not, copied
/// into T_SPROTO, shown in a grid and as the report "Übersicht Protokolle". The rows exist only
/// while the window is open.
class SummaryWindow : public QDialog
{
    Q_OBJECT
public:
    /// The question asked when the device list has no filter; "Ja" goes back to set one.
    static const QString kNoFilterQuestion;

    explicit SummaryWindow(DataModule& module, QWidget* parent = nullptr);

    /// "Prüfungsübersicht": asks first when no filter is set, fills T_SPROTO from the device list
    /// and shows the window; T_SPROTO is empty again when it returns.
    static void runOverview(DataModule& module, QWidget* parent);

    /// Copies the device list into T_SPROTO; false (with the error shown and nothing left) when
    /// that fails.
    bool fill();
    /// "Report anzeigen".
    void showReport();
    /// However the window closes, the summary rows go.
    void done(int result) override;

    /// The preview while it is open (tests); nullptr otherwise.
    ReportPreviewWindow* preview() const { return m_preview; }

    QPushButton* reportButton;
    DataGrid* grid;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void clearRows();

    DataModule& m_module;
    ReportPreviewWindow* m_preview = nullptr;
};
