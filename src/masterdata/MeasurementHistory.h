#pragma once

#include "protocol/MeasuredValues.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QString>
#include <QStringList>

struct DeviceTestRecords;

/// The measured values of a device's tests side by side, oldest test first: what the device
/// view's page "Verlauf" draws and lists and `qxtool history` prints.
struct MeasurementHistory
{
    struct Test
    {
        int idPidInd;
        QDate date;
        bool passed;
        QMap<int, MeasuredValue> values; // by step bit
    };
    QList<int> stepBits; // the measurements any test made, ascending
    QList<Test> tests;

    static MeasurementHistory of(const DeviceTestRecords& device);

    /// "Prüfdatum", "Prüfung", "Ergebnis", then value and limit of each measurement with its unit.
    QStringList headers() const;
    /// The texts of a test's row; a measurement the test did not make stays empty.
    QStringList rowTexts(int test, const QLocale& locale) const;
    /// The table with its header line, as deviceListCsv writes a table (';', CR LF).
    QString csv(const QLocale& locale) const;
};

/// "Schutzleiterwiderstand" and the like, and its unit without the blank ("Ohm").
QString quantityName(int stepBit);
QString quantityUnit(int stepBit);
