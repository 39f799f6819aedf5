#pragma once

#include <QString>

class DataModule;
struct LiveTestResult;

/// Who stores a test received from the tester: the signed-in inspector.
struct SignedInInspector
{
    int id = 0;        // T_PRUEFER.ID
    QString shortName; // upper case, as signed in
};

/// Stores a finished remote test as the import stores a record, with two differences: the test's
/// inspector is the one signed in, and the record's inspector field carries the signed-in short
/// name (cut to its 20 bytes) instead of what the tester sent. The record in result is changed
/// accordingly, so a later file export holds the same bytes. Returns the device's ID_DAT after
/// storing; 0 means nothing was stored. A DatabaseError ends it at the step that failed.
int storeLiveTest(DataModule& data, LiveTestResult& result, const SignedInInspector& inspector);
