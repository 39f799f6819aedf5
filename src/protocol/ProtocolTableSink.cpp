/*
 * Appends one T_PROTOKOLL row per call in two steps: appendKeyRow posts the keys and returns the
 * new IDPROT, and writeTexts then finds that row by IDPROT and fills in its six text columns. The
 * only state is the data set and the two ids given at construction.
 */
#include "protocol/ProtocolTableSink.h"

#include "data/DataSet.h"
#include "data/DatabaseError.h"
#include "data/KeyRules.h"

ProtocolTableSink::ProtocolTableSink(DataSet& protocolRows, int idPid, int idInd)
    : m_rows(protocolRows)
    , m_idPid(idPid)
    , m_idInd(idInd)
{ }

void ProtocolTableSink::appendProtocolRow(int protocolPosition, const ProtocolRow& row)
{
    writeTexts(appendKeyRow(protocolPosition), row);
}

int ProtocolTableSink::appendKeyRow(int protocolPosition)
{
    // IDPROT is taken from the rows present before the append, so each call gets a key above every
    // one already there.
    const int idprot = keyrules::highestPlusOne(m_rows, QStringLiteral("IDPROT"));
    m_rows.append();
    m_rows.field(QStringLiteral("IDPROT")).setInteger(idprot);
    m_rows.field(QStringLiteral("ID_PID")).setInteger(m_idPid);
    m_rows.field(QStringLiteral("ID_IND")).setInteger(m_idInd);
    m_rows.field(QStringLiteral("ID_INDPOS")).setInteger(protocolPosition);
    m_rows.post();
    return idprot;
}

void ProtocolTableSink::writeTexts(int idprot, const ProtocolRow& row)
{
    // The row is found again by its key, not by wherever the cursor stands after the first post.
    // If it cannot be found, the run ends with DatabaseError and the key row stays posted without
    // its texts.
    if (!m_rows.locate(QStringLiteral("IDPROT"), idprot))
        throw DatabaseError(QStringLiteral("T_PROTOKOLL: Zeile %1 nicht gefunden.").arg(idprot));
    m_rows.edit();
    m_rows.field(QStringLiteral("PSTEP")).setText(row.PSTEP);
    m_rows.field(QStringLiteral("PRMESS")).setText(row.PRMESS);
    m_rows.field(QStringLiteral("PRMWERT")).setText(row.PRMWERT);
    m_rows.field(QStringLiteral("PRZUSATZ")).setText(row.PRZUSATZ);
    m_rows.field(QStringLiteral("PRZUSATZ1")).setText(row.PRZUSATZ1);
    m_rows.field(QStringLiteral("PRGWERT")).setText(row.PRGWERT);
    m_rows.post();
}
