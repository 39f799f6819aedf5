#pragma once

#include <QString>

class DataModule2;
class RecordEditors;
struct SharedValues;

// Rows created for a text that a lookup did not find (an imported record's customer number,
// device designation or tester; the login's user name). Each appends the row with its next key,
// sets `editMode` to none, lets the editor complete the row, stores it and returns its key.

/// A customer with the given number (KUNDENNR) in IBDataSet2; returns its ID_KUNDE. ID and
/// ID_KUNDE follow the customers' numbering (keyrules::nextCustomerId).
int getnew_idkunde(DataModule2& data, SharedValues& shared, RecordEditors& editors,
                   const QString& customerNumber);
/// A device type with the given designation (GERAETEBEZ) in IBDataSet3, posted before the
/// editor opens; returns its ID. Also sets `selectedDevTypeId`.
int getnew_iddevice(DataModule2& data, SharedValues& shared, RecordEditors& editors,
                    const QString& designation);
/// A tester with the given short name (PRNAMEKURZ) in DataQueryPruefer; returns its ID.
int getnew_idpruefer(DataModule2& data, SharedValues& shared, RecordEditors& editors,
                     const QString& shortName);
