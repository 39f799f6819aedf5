#pragma once

#include <QString>

/// What the import run shows and asks: the file dialog, the progress window and the messages.
/// The desktop program implements it with windows; qxtool and tests without.
class ImportUi
{
public:
    virtual ~ImportUi() = default;

    /// A "*.DAT" file chosen starting in startFolder; empty when the user cancels.
    virtual QString chooseFile(const QString& startFolder) = 0;
    /// Shows the progress window with the number of records the file announces.
    virtual void progressStarted(qint64 announcedRecords) = 0;
    /// The bar's position after a record, from 0 upwards in tenths of the announced count.
    /// Shown at once: the run holds the user interface meanwhile.
    virtual void progressStep(int position) = 0;
    /// Closes the progress window.
    virtual void progressFinished() = 0;
    /// A line in the progress window (shown first if need be) saying why the run waits or ended.
    virtual void progressNote(const QString& text) = 0;
    /// Waits about that long without taking input, windows still painted, while another import
    /// holds the database. False when the user wants to stop waiting.
    virtual bool pause(int milliseconds) = 0;
    /// A record was not stored; the text names it and asks whether to go on. True: go on with
    /// the next record; false: stop the run (the records before stay).
    virtual bool continueAfterFailedRecord(const QString& text) = 0;
    /// An error message (title "Error"); the run goes on or ends as it says.
    virtual void errorMessage(const QString& text) = 0;
    /// The closing message with the number of records processed; waits until it is closed.
    virtual void finalMessage(const QString& text) = 0;
};
