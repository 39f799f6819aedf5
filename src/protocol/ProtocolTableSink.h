#pragma once

#include "protocol/ProtocolRowSink.h"

class DataSet;

/// Writes the rows of a run into T_PROTOKOLL through the protocol-row data set (protocolRows).
/// Each row is posted twice: first with its keys, then with its texts. A database error ends the
/// run at that row; the rows posted before it stay.
class ProtocolTableSink : public ProtocolRowSink
{
public:
    /// idPid and idInd name the device and the test the rows belong to.
    ProtocolTableSink(DataSet& protocolRows, int idPid, int idInd);

    void appendProtocolRow(int protocolPosition, const ProtocolRow& row) override;

private:
    /// Appends and posts a row with IDPROT (highest present + 1), ID_PID, ID_IND and ID_INDPOS;
    /// returns its IDPROT.
    int appendKeyRow(int protocolPosition);
    /// Writes the texts into the row with that IDPROT and posts it.
    void writeTexts(int idprot, const ProtocolRow& row);

    DataSet& m_rows;
    int m_idPid;
    int m_idInd;
};
