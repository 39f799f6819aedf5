#pragma once

class DataSet;

/// The editors that let the user complete a row the creation operations have just appended.
/// Each call gets the data set whose current row is the new row and returns when the user has
/// closed the editor; the desktop program shows its editor window modally there. `editMode` is
/// none during the call, so the editor's cancel keeps the row.
///
/// A row the editor leaves unposted is posted by the caller afterwards: the new row is stored
/// whichever way the editor was closed.
class RecordEditors
{
public:
    virtual ~RecordEditors() = default;

    /// The new customer of customers, appended and not yet posted; ID, ID_KUNDE and KUNDENNR
    /// are set.
    virtual void completeNewCustomer(DataSet& customers) = 0;
    /// The new device type of deviceTypes, already posted with its designation; its ID is also in
    /// `selectedDevTypeId`.
    virtual void completeNewDeviceType(DataSet& deviceTypes) = 0;
    /// The new inspector of inspectors, appended and not yet posted; ID and PRNAMEKURZ are set.
    /// NACHNAME is required: the row cannot be posted without it.
    virtual void completeNewInspector(DataSet& inspectors) = 0;
};
