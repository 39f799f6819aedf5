#pragma once

#include <QDialog>

class DataModule;
class QPushButton;
class ReportPreviewWindow;
struct WindowSelection;

/// "Anzeige Protokoll": shows the protocol of the test the device view picked (selectedTest) in a
/// preview, asking for its order number first when it has none. Protocol rows exist only while
/// the preview is open. One instance serves every opening.
class ProtocolWindow : public QDialog
{
    Q_OBJECT
public:
    ProtocolWindow(DataModule& module, WindowSelection& selection, QWidget* parent = nullptr);

    /// "Anzeige Protokoll": makes sure the rows are there, shows the preview and, once it is
    /// closed, deletes every protocol row.
    void showProtocol();
    /// "Beenden", Escape and the close box: the report query loses its device filter.
    void reject() override;

    /// The preview while it is open, for the comment click and for tests; nullptr otherwise.
    ReportPreviewWindow* preview() const { return m_preview; }

    QPushButton* showButton; // "Anzeige Protokoll"
    QPushButton* quitButton; // "Beenden"

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString askOrderNumber();
    void showPreview();
    /// A click into the preview: the comment dialog, while the test has no comment.
    void onPageClicked();

    DataModule& m_module;
    WindowSelection& m_selection;
    ReportPreviewWindow* m_preview = nullptr;
};
