#pragma once

#include "record/TesterRecord.h"

#include <QString>

/// Selections that windows hand to each other; they live for the whole run and are used on the
/// user-interface thread only.
struct SharedValues
{
    enum class EditMode { None, Insert, Edit };

    QString selectedDatabasePath;
    int currentInspectorId = 0;
    QString currentInspectorKey;
    int selectedIdPid = 0;
    int selectedIdPidInd = 0;
    int selectedDatenId = 0;
    int currentLocationId = 0;
    int chosenLocationId = 0;
    int selectedDevTypeId = 0;
    EditMode editMode = EditMode::None;
    QString orderNumberText;
    /// The one tester record the import, the remote test and the protocol display fill and the
    /// storing, the generation and the export read.
    TesterRecord currentRecord;
};
