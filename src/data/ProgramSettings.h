#pragma once

#include <QSettings>

/// The program's settings file, $XDG_CONFIG_HOME/qxprotokoll.conf (~/.config/qxprotokoll.conf by
/// default): named after the program itself, whichever executable reads it.
class ProgramSettings : public QSettings
{
public:
    ProgramSettings();

    static QString filePath();
    /// Earlier versions kept the settings in "Unknown Organization/qxprotokoll.conf" under the
    /// same folder. When that file exists and ours does not, it becomes ours; called once at start.
    static void moveEarlierFile();
};
