/*
 * Turns the current device-list row into a StartDevice, and that into the start command. The
 * options word, the measurements word, the PID and the designation are joined by commas between
 * 0x01 and 0x04. The rounded rated power is added only when the options word, shifted right by 15,
 * equals 1.
 */
#include "link/StartCommand.h"

#include "data/DataSet.h"
#include "text/Cp1252.h"

#include <cmath>
#include <limits>

StartDevice StartDevice::fromDeviceList(DataSet& deviceList)
{
    StartDevice device;
    device.idPid = deviceList.field("ID_PID").asInteger();
    device.deviceTypeKey = deviceList.field("ID_DEV").asInteger();
    device.measurementOptions = quint32(deviceList.field("MESSUNGOPT").asInteger());
    device.measurements = quint32(deviceList.field("MESSUNG").asInteger());
    device.pid = deviceList.field("PID").asText();
    device.designation = deviceList.field("GERAETEBEZ").asText();
    device.ratedPower = deviceList.field("NENNPWR").asFloat();
    return device;
}

QString roundedRatedPower(double watts)
{
    const double whole = std::nearbyint(watts); // the default rounding mode: halves to even
    // Example: 2.5 becomes "2" and 3.5 becomes "4". Magnitudes beyond qint64 are printed in fixed
    // notation with no decimals instead.
    if (std::abs(whole) < double(std::numeric_limits<qint64>::max()))
        return QString::number(qint64(whole)); // no "-0"
    return QString::number(whole, 'f', 0);
}

QByteArray startCommand(const StartDevice& device)
{
    QString text = u',' + QString::number(device.measurementOptions) + u',' + QString::number(device.measurements)
        + u',' + device.pid + u',' + device.designation + u',';
    // Shifted with the sign, as the tester's firmware reads the word: bit 31 set gives no 1.
    if ((qint32(device.measurementOptions) >> 15) == 1)
        text += roundedRatedPower(device.ratedPower) + u',';
    return '\x01' + cp1252::encode(text) + '\x04';
}
