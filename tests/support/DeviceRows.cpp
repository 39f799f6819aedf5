/*
 * Gives seed SQL for customers, an inspector, device types, locations, devices and tests, and
 * reads the PIDs back from a device list in its order.
 */
#include "support/DeviceRows.h"

#include "data/DataSet.h"

QStringList deviceRows()
{
    // The devices cover edge cases: 'O''Brien' carries an SQL-escaped quote, '50%_Teil' holds the
    // LIKE wildcards % and _, '77  ' has trailing blanks, customer 999 has no T_ADRESSEN row,
    // devices 4 and 5 have no ID_DAT, and device 4 has no ID_DEV either; device 1's ID_DAT points
    // at test 3, the third of its tests by ID_PIDIND.
    return {
        "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (10001, 10001, '10001', 'Bäckerei')",
        "INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (20002, 20002, '20002', 'Holzwurm')",
        "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME) VALUES (1, 'JM', 'Meier')",
        "INSERT INTO T_DEVICE (ID, GERAETEBEZ, TYP, ID_SK, ID_NORM, ID_INTERV) VALUES (2, 'Bohrmaschine', 'BM 5', 1, 0,"
        " 0)",
        "INSERT INTO T_DEVICE (ID, GERAETEBEZ, TYP, ID_SK, ID_NORM, ID_INTERV) VALUES (3, 'Wasserkocher', 'WK 1', 0, 0,"
        " 4)",
        "INSERT INTO T_ORT (ID, ORT, GEBAEUDE, ETAGE, RAUM) VALUES (3, 'Backstube', 'Haus A', 'EG', '1')",
        "INSERT INTO T_ORT (ID, ORT, GEBAEUDE, ETAGE, RAUM) VALUES (4, 'Lager', 'Halle', 'UG', '7')",
        "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV, ID_ORT) VALUES (1, '815', 1, 10001, 3, 2, 3)",
        "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV, ID_ORT) VALUES (2, 'a-101', 2, 10001, 4, 1, "
        "1)",
        "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV, ID_ORT) VALUES (3, 'A-200', 3, 20002, 5, 1, "
        "4)",
        "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_ORT) VALUES (4, 'O''Brien', 4, 20002, 0)",
        "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DEV, ID_ORT) VALUES (5, '50%_Teil', 5, 20002, 1, 1)",
        "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DAT, ID_DEV, ID_ORT) VALUES (6, '77  ', 6, 10001, 6, 1, 1)",
        "INSERT INTO T_DATEN (ID, PID, ID_PID, ID_KUNDE, ID_DEV, ID_ORT) VALUES (7, 'ohne Kunde', 7, 999, 1, 1)",
        "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, POK, ID_PRUEFER, PAUFTRAGNR) VALUES (1, 1, 1,"
        " '2023-01-10', '1', 1, 'AU-1')",
        "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, POK, ID_PRUEFER) VALUES (2, 1, 2, '2023-07-10', '1', 1)",
        "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, POK, ID_PRUEFER) VALUES (3, 1, 3, '2024-01-10', '1', 1)",
        "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, POK, ID_PRUEFER) VALUES (4, 2, 1, '2024-03-01', '1', 1)",
        "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, POK, ID_PRUEFER) VALUES (5, 3, 1, '2023-06-15', '3', 1)",
        "INSERT INTO T_PDATEN (ID, ID_PID, ID_PIDIND, PDATUM, POK, ID_PRUEFER) VALUES (6, 6, 1, '2024-02-02', '1', 1)",
    };
}

// Walks from first to eof, so the data set's current row is left past the last row.
QStringList listedPids(DataSet& deviceList)
{
    QStringList pids;
    for (deviceList.first(); !deviceList.eof(); deviceList.next())
        pids << deviceList.field("PID").asText();
    return pids;
}
