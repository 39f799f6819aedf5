#pragma once

#include <QString>

#include <stdexcept>

class DataModule;
class RecordEditors;

// Rows created for a text that a lookup did not find (an imported record's customer number,
// device designation or inspector; the login's user name). Each appends the row with its next key,
// lets the editor complete the row, stores it and returns its key. When the editor is left without
// storing, the unposted row is dropped and RowNotCompleted is thrown; a row posted before the
// editor opened stays for the caller to roll back.

/// A row the user did not complete in its editor.
class RowNotCompleted : public std::runtime_error
{
public:
    /// What is missing, as a German phrase: "der Kunde „00123“".
    explicit RowNotCompleted(const QString& missing)
        : std::runtime_error(missing.toStdString())
        , m_missing(missing)
    { }
    const QString& missing() const { return m_missing; }

private:
    QString m_missing;
};

/// A customer with the given number (KUNDENNR) in customers; returns its ID_KUNDE. ID and
/// ID_KUNDE follow the customers' numbering (keyrules::nextCustomerId).
int createCustomerFor(DataModule& data, RecordEditors& editors, const QString& customerNumber);
/// A device type with the given designation (GERAETEBEZ) in deviceTypes, posted before the
/// editor opens; returns its ID.
int createDeviceTypeFor(DataModule& data, RecordEditors& editors, const QString& designation);
/// An inspector with the given short name (PRNAMEKURZ) in inspectors; returns its ID.
int createInspectorFor(DataModule& data, RecordEditors& editors, const QString& shortName);
