#pragma once

#include <QString>

/// The texts of one protocol row, named after the columns of T_PROTOKOLL. A field a row type does
/// not use stays empty.
struct ProtocolRow
{
    QString PSTEP;     // group caption, on the first row of a group only
    QString PRMESS;    // item, measurement or quantity
    QString PRMWERT;   // measured value or result
    QString PRZUSATZ;  // additional value: test current, test voltage, ramp trip time
    QString PRZUSATZ1; // limit of a PRCD sub-test
    QString PRGWERT;   // limit, or the unit alone for a PRCD sub-test

    friend bool operator==(const ProtocolRow&, const ProtocolRow&) = default;
};
