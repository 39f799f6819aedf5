#pragma once

#include "data/TestKey.h"

#include <QDialog>

#include <functional>
#include <memory>

class DataModule;
class ProtocolSheetRows;
class QPushButton;
class ReportPreviewWindow;
class TestFindingsPanel;
struct WindowSelection;

/// "Anzeige Protokoll": shows the protocol of the test the device view picked (selectedTest) in a
/// preview, asking for its order number first when it has none. One instance serves every opening.
class ProtocolWindow : public QDialog
{
    Q_OBJECT
public:
    ProtocolWindow(DataModule& module, WindowSelection& selection, QWidget* parent = nullptr);

    /// "Anzeige Protokoll": reads the test's protocol and shows it in the preview.
    void showProtocol();

    /// The preview while it is open, for the comment click and for tests; nullptr otherwise.
    ReportPreviewWindow* preview() const { return m_preview; }
    /// The rows the open preview shows, for tests; nullptr while none is open.
    const ProtocolSheetRows* shownRows() const { return m_shown.get(); }

    QPushButton* showButton; // "Anzeige Protokoll"
    QPushButton* quitButton; // "Beenden"

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString askOrderNumber();
    void showPreview(std::shared_ptr<const ProtocolSheetRows> rows);
    /// Reads the test's sheet; nullptr after a failure the user was told of.
    std::shared_ptr<const ProtocolSheetRows> readSheet(TestKey test, const std::function<QString()>& askOrderNumber);
    /// A click into the preview: the comment dialog, while the test has no comment.
    void onPageClicked();

    DataModule& m_module;
    WindowSelection& m_selection;
    TestFindingsPanel* m_findings;
    ReportPreviewWindow* m_preview = nullptr;
    std::shared_ptr<const ProtocolSheetRows> m_shown;
};
