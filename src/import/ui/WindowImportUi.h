#pragma once

#include "import/ImportUi.h"

#include <QPointer>

#include "import/ui/ImportProgressWindow.h"
class QWidget;

/// The import's file dialog, progress window and messages as windows of the desktop program.
/// The progress window outlives a run that stops after announcing the count (older formats).
class WindowImportUi : public ImportUi
{
public:
    explicit WindowImportUi(QWidget* parent = nullptr);
    ~WindowImportUi() override;

    static QString fileFilter();

    QString chooseFile(const QString& startFolder) override;
    void progressStarted(qint64 announcedRecords) override;
    void progressStep(int position) override;
    void progressFinished() override;
    void progressNote(const QString& text) override;
    bool pause(int milliseconds) override;
    /// A warning with "Ja" (go on) and "Nein" (stop); Escape stops.
    bool continueAfterFailedRecord(const QString& text) override;
    void errorMessage(const QString& text) override;
    void finalMessage(const QString& text) override;

    ImportProgressWindow* progressWindow() const { return m_progress; }

private:
    QWidget* m_parent;
    ImportProgressWindow& shownProgress();

    QPointer<ImportProgressWindow> m_progress;
};
