#pragma once

#include "data/SealFingerprint.h"

#include <QVariantList>

class Database;

/// A stored test with what its seal covers.
struct StoredTestFacts
{
    int testId = 0; // T_PDATEN.ID
    int idPid = 0;
    SealedFacts facts;
};

/// Reading what a stored test's seal covers, the same way when sealing and when checking.
namespace sealfacts {
/// A select of the test whose key is :ID, or of every test in the order of their keys.
QString select(bool oneTest);
/// One row of select; the record is read from its blob.
StoredTestFacts fromRow(Database& db, const QVariantList& row);
}
