#pragma once

#include "link/RemoteTestUi.h"

#include <QDialog>

#include <functional>

class DataModule;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;
struct WindowSelection;

/// "Status Prüfung": follows a test started from the PC. While it runs, a narrow strip shows the
/// tester's state; when it has finished, the window grows into the result with the protocol lines
/// and offers to store the test ("Daten speichern") or to write its record to a file ("Daten in
/// Datei"). It stays in front of the device view while it is open, so the view, which owns the
/// port, cannot be closed under a running test.
class TestStatusPanel : public QDialog, public RemoteTestUi
{
    Q_OBJECT
public:
    static constexpr int Width = 762;
    static constexpr int RunningHeight = 146;
    static constexpr int ResultHeight = 640;

    /// signIn opens the login; storing asks for it when nobody is signed in.
    TestStatusPanel(DataModule& module, WindowSelection& selection, std::function<void()> signIn,
                    QWidget* parent = nullptr);

    void showRunning() override;
    void showStrip(const TestStrip& strip) override;
    void showMessage(Severity severity, const QString& text, const QString& details = {}) override;
    void showResult(const LiveTestResult& result) override;

    /// "Daten speichern": stores the test under the signed-in inspector.
    void storeTest();
    /// "Daten in Datei".
    void exportRecord();
    void setExportFolder(const QString& folder) { m_exportFolder = folder; }
    /// What "Etikett drucken..." runs for the device of a stored test (its ID_PID), the panel
    /// given as the parent of what it opens; without one the button is hidden.
    using LabelPrinter = std::function<void(QWidget* parent, int idPid)>;
    void setLabelPrinter(LabelPrinter print);
    /// "Etikett drucken...", offered once the test is stored.
    void printLabel();

    /// "Beenden"; Escape and the close box come here too. A finished test neither stored nor
    /// written to a file is dropped only when the user says so ("Verwerfen?", default No); a test
    /// not stored by then cannot be stored any more.
    void done(int result) override;

    QLabel* strip;
    QWidget* resultView;
    QLabel* deviceIdLabel;
    QLabel* designationLabel;
    QLabel* inspectorLabel;
    QLabel* dateLabel;
    QLabel* serialLabel;
    QLabel* resultLabel;
    QLabel* exportLabel;
    QTableWidget* lineGrid;
    QPushButton* closeButton;
    QPushButton* storeButton;
    QPushButton* exportButton;
    QPushButton* labelButton;

private:
    QWidget* buildResultView();
    QWidget* messageParent();

    DataModule& m_module;
    WindowSelection& m_selection;
    std::function<void()> m_signIn;
    LabelPrinter m_printLabel;
    QString m_exportFolder;
    LiveTestResult m_result;
    bool m_unsaved = false; // a shown result neither stored nor written
};
