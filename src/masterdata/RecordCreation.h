#pragma once

#include <QString>

class DataModule;
class RecordEditors;
struct SharedValues;

// Rows created for a text that a lookup did not find (an imported record's customer number,
// device designation or inspector; the login's user name). Each appends the row with its next key,
// sets `editMode` to none, lets the editor complete the row, stores it and returns its key.

/// A customer with the given number (KUNDENNR) in customers; returns its ID_KUNDE. ID and
/// ID_KUNDE follow the customers' numbering (keyrules::nextCustomerId).
int createCustomerFor(DataModule& data, SharedValues& shared, RecordEditors& editors,
                   const QString& customerNumber);
/// A device type with the given designation (GERAETEBEZ) in deviceTypes, posted before the
/// editor opens; returns its ID. Also sets `selectedDevTypeId`.
int createDeviceTypeFor(DataModule& data, SharedValues& shared, RecordEditors& editors,
                    const QString& designation);
/// An inspector with the given short name (PRNAMEKURZ) in inspectors; returns its ID.
int createInspectorFor(DataModule& data, SharedValues& shared, RecordEditors& editors,
                     const QString& shortName);
