#pragma once

#include <QByteArray>
#include <QString>

class DataSet;

/// What the tester needs of a device to test it: its identity and its type's test configuration.
struct StartDevice
{
    int idPid = 0;
    int deviceTypeKey = 0;
    quint32 measurementOptions = 0; // MESSUNGOPT
    quint32 measurements = 0;       // MESSUNG
    QString pid;
    QString designation;   // GERAETEBEZ
    double ratedPower = 0; // NENNPWR, in VA

    /// The current row of the device list (devices joined with their type).
    static StartDevice fromDeviceList(DataSet& deviceList);
};

/// The start command in Windows-1252: 0x01, then ",MESSUNGOPT,MESSUNG,PID,GERAETEBEZ," with the
/// words unsigned and decimal, then, only for a type whose options word is exactly bit 15 from
/// bit 15 up (heating elements, nothing above), the rated power rounded half to even and ",",
/// and last 0x04.
QByteArray startCommand(const StartDevice& device);
/// The rated power as the tester takes it: a whole number, halves to the even neighbour.
QString roundedRatedPower(double watts);
