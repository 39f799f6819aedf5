#pragma once

#include <QString>

class DataSet;

/// The editors that let the user complete a row the creation operations have just appended.
/// Each call gets the data set whose current row is the new row and returns when the user has
/// closed the editor; the desktop program shows its editor window modally there. `editMode` is
/// none during the call.
///
/// Each returns true when the user stored the row ("Übernehmen"); a row the editor leaves unposted
/// then is posted by the caller. False when the editor was left without storing (Escape, the close
/// box, "Abbrechen"): the row is incomplete and the caller does not keep it.
class RecordEditors
{
public:
    virtual ~RecordEditors() = default;

    /// The new customer of customers, appended and not yet posted; ID, ID_KUNDE and KUNDENNR
    /// are set.
    virtual bool completeNewCustomer(DataSet& customers) = 0;
    /// The new device type of deviceTypes, already posted with its designation; its ID is also in
    /// `selectedDevTypeId`.
    virtual bool completeNewDeviceType(DataSet& deviceTypes) = 0;
    /// The new inspector of inspectors, appended and not yet posted; ID and PRNAMEKURZ are set.
    /// NACHNAME is required: the row cannot be posted without it.
    virtual bool completeNewInspector(DataSet& inspectors) = 0;
    /// Why the next editor comes up, for the user to see there ("Datensatz 3 von 12, Geräte-ID
    /// A17: neuer Kunde 4711"); empty again after it.
    void setOccasion(const QString& text) { m_occasion = text; }
    const QString& occasion() const { return m_occasion; }

private:
    QString m_occasion;
};
