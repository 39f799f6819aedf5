#pragma once

#include "import/ImportUi.h"

#include <QTextStream>

/// The import run without windows: the file is given beforehand, messages go to the error
/// stream, the closing message to the output stream. Progress, when wanted, is one line on the
/// error stream that is rewritten in place (for a terminal).
class HeadlessImportUi : public ImportUi
{
public:
    HeadlessImportUi(const QString& file, QTextStream& out, QTextStream& err, bool showProgress);

    QString chooseFile(const QString& startFolder) override;
    void progressStarted(qint64 announcedRecords) override;
    void progressStep(int position) override;
    void progressFinished() override;
    void progressNote(const QString& text) override;
    bool pause(int milliseconds) override;
    /// Stops: nobody is there to decide.
    bool continueAfterFailedRecord(const QString& text) override;
    void errorMessage(const QString& text) override;
    void finalMessage(const QString& text) override;

private:
    void endProgressLine();

    QString m_file;
    QTextStream& m_out;
    QTextStream& m_err;
    bool m_showProgress;
    qint64 m_announced = 0;
    int m_shownPosition = -1;
};
