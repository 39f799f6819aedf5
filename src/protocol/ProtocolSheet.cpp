#include "protocol/ProtocolSheet.h"

#include "data/DataModuleSql.h"
#include "data/Database.h"
#include "data/SealTables.h"
#include "data/SqlStatement.h"
#include "protocol/ProtocolGenerator.h"
#include "protocol/StandardHeading.h"
#include "record/TesterRecord.h"

namespace {
// One row per test key; should a key ever be stored twice, the newest row is the one shown.
QString headerSelect()
{
    using datamodulesql::nextTestDate;
    using datamodulesql::resultText;
    // Empty address parts must not blank out the whole customer or contractor line.
    return "SELECT FIRST 1 d.ID AS TESTROW, d.DATEN, d.PDATUM, d.ID_PIDIND, d.PAUFTRAGNR, d.PSERNR, d.POK, d.PCOMMENT,"
           " a.PID, a.ID_PID, a.ID_KUNDE, b.NACHNAME, b.ORT, b.PLZ, b.STRASSE,"
           " c.GERAETEBEZ, c.SERIENNR, c.TYP, c.HERSTELLER, c.LAENGE, c.NENNI, c.NENNPWR, c.NENNU, c.ID_NORM,"
           " e.NORM, f.KLASSE, g.ORT AS ORT1, g.GEBAEUDE, g.ETAGE, g.RAUM, h.INTVTXT, h.INTVINT, "
        + nextTestDate("d.PDATUM", "h.INTVINT")
        + " AS NEXT,"
          " CAST(COALESCE(b.NACHNAME, '') || ',' || COALESCE(b.PLZ, '') || ' ' || COALESCE(b.ORT, '') || ','"
          " || COALESCE(b.STRASSE, '') AS VARCHAR(113)) AS GEBER,"
          " j.NACHNAME AS NACHNAME1, j.PRNAMEKURZ, "
        + resultText("d", "k")
        + " AS ERGTXT, k.ERGWERT, l.N_STRASSE, l.N_TEL, l.N_MAIL, l.N_LOGO, l.N_NAME AS FIRMA,"
          " CAST(COALESCE(l.N_PLZ, '') || ' ' || COALESCE(l.N_ORT, '') AS VARCHAR(41)) AS FIRMAORT,"
          " (SELECT r.ERGTXT FROM T_PRERG r WHERE r.ERGWERT = '2') AS PASSED_TEXT,"
          " (SELECT r.ERGTXT FROM T_PRERG r WHERE r.ERGWERT = '3') AS FAILED_TEXT"
          " FROM T_PDATEN d INNER JOIN T_DATEN a ON a.ID_PID = d.ID_PID INNER JOIN T_DEVICE c ON c.ID = a.ID_DEV"
          " INNER JOIN T_INTERVALL h ON h.ID = c.ID_INTERV INNER JOIN T_PRUEFER j ON j.ID = d.ID_PRUEFER"
          " LEFT OUTER JOIN T_ADRESSEN b ON b.ID_KUNDE = a.ID_KUNDE"
          " LEFT OUTER JOIN T_SK f ON f.ID = c.ID_SK LEFT OUTER JOIN T_NORM e ON e.ID = c.ID_NORM"
          " LEFT OUTER JOIN T_ORT g ON g.ID = a.ID_ORT LEFT OUTER JOIN T_PRERG k ON k.ERGWERT = d.POK"
          " LEFT OUTER JOIN T_NEHMER l ON l.ID_NEHMER = 1"
          " WHERE d.ID_PID = :ID_PID AND d.ID_PIDIND = :ID_PIDIND"
          " ORDER BY d.ID DESC";
}

QString refusalNotFound(TestKey test)
{
    return QStringLiteral("Die Prüfung %1 des Geräts mit ID_PID %2 gibt es nicht (oder ihr Gerät, Gerätetyp oder "
                          "Prüfer fehlt).")
        .arg(test.idPidInd)
        .arg(test.idPid);
}

QString refusalIncomplete(TestKey test)
{
    return QStringLiteral("Die Prüfung %1 des Geräts mit ID_PID %2 enthält keinen vollständigen Datensatz des "
                          "Prüfgeräts; es gibt kein Protokoll.")
        .arg(test.idPidInd)
        .arg(test.idPid);
}
}

ProtocolSheetReader::ProtocolSheetReader(Database& database)
    : m_database(database)
    , m_header(std::make_unique<SqlStatement>(database, headerSelect()))
    , m_orderNumber(
          std::make_unique<SqlStatement>(database, "UPDATE T_PDATEN SET PAUFTRAGNR = :PAUFTRAGNR WHERE ID = :ID"))
{
    // An older database gets its seals at its first writing use; until then its protocols have none.
    if (sealtables::exist(database))
        m_seal = std::make_unique<SqlStatement>(
            database, "SELECT FIRST 1 SIEGEL FROM T_SIEGEL WHERE ID_PDATEN = :ID ORDER BY NR DESC");
}

ProtocolSheetReader::~ProtocolSheetReader() = default;

QVariantHash ProtocolSheetReader::readHeader(TestKey test)
{
    const QList<QVariantList> rows
        = m_header->selectRows(namedParams({{"ID_PID", test.idPid}, {"ID_PIDIND", test.idPidInd}}));
    if (rows.isEmpty())
        return {};
    const RowLayout& layout = m_header->outputLayout();
    QVariantHash header;
    for (int i = 0; i < layout.count(); ++i) {
        const QVariant& value = rows.first().at(i);
        // Blobs come as their ids; the sheet holds their bytes.
        header.insert(layout.field(i).name,
                      layout.field(i).isBlob() && !value.isNull()
                          ? QVariant(blobs::read(m_database, value.toByteArray()))
                          : value);
    }
    return header;
}

void ProtocolSheetReader::storeOrderNumber(int testRow, const QString& orderNumber)
{
    m_orderNumber->execute(namedParams({{"PAUFTRAGNR", orderNumber}, {"ID", testRow}}));
    // The protocol shows the order number from here on, on screen, on paper and in files: a run
    // stopped before its end must not leave a printed order number that no test holds.
    m_database.commitRetaining();
}

LoadedProtocolSheet ProtocolSheetReader::load(TestKey test, const OrderNumberPrompt& askOrderNumber)
{
    QVariantHash header = readHeader(test);
    if (header.isEmpty())
        return {std::nullopt, refusalNotFound(test)};
    const QByteArray stored = header.value("DATEN").toByteArray();
    // Zero bytes in place of missing ones would print as measured values.
    if (stored.size() < TesterRecord::Size)
        return {std::nullopt, refusalIncomplete(test)};
    if (header.value("PAUFTRAGNR").toString().isEmpty()) {
        if (const QString orderNumber = askOrderNumber(); !orderNumber.isEmpty()) {
            storeOrderNumber(header.value("TESTROW").toInt(), orderNumber);
            header.insert("PAUFTRAGNR", orderNumber);
        }
    }
    const ResultTexts results{header.take("PASSED_TEXT").toString(), header.take("FAILED_TEXT").toString()};
    const QString seal = m_seal
        ? m_seal->selectRows(namedParams({{"ID", header.value("TESTROW")}})).value(0).value(0).toString()
        : QString();
    header.insert("SEAL", seal);
    // The first digits are enough to check a paper copy against the database.
    header.insert("SEALTEXT", seal.isEmpty() ? QString() : "Prüfsiegel: " + seal.left(16));
    const TesterRecord record = TesterRecord::fromBytes(stored);
    header.insert("HEADING", standardHeading(record, header.value("NORM").toString()));
    ProtocolSheet sheet{test, std::move(header), {}};
    sheet.rows = generateProtocol(record, results);
    return {std::move(sheet), {}};
}

LoadedProtocolSheet loadProtocolSheet(Database& database, TestKey test, const OrderNumberPrompt& askOrderNumber)
{
    return ProtocolSheetReader(database).load(test, askOrderNumber);
}
