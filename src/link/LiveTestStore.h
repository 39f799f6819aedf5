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

/// Stores a finished remote test: the test row under the device's next index, with the signed-in
/// inspector, and the device's pointer to its current test (data/CurrentTest.h); no other row or
/// column changes. The record's inspector field carries the signed-in short name (cut to its 20
/// bytes) instead of what the tester sent; the record in result is changed accordingly, so a later
/// file export holds the same bytes. Returns the stored test's ID, which the device points at
/// unless it holds a newer test; 0 means nothing was stored (the device is gone). The test is
/// sealed with it and committed at once (with what else the transaction holds), since its seal
/// holds the database's seal chain until the commit; while another program holds the chain, it
/// waits a few seconds for it. A DatabaseError leaves nothing stored.
int storeLiveTest(DataModule& data, LiveTestResult& result, const SignedInInspector& inspector);
