/*
 * Reads, stores and applies the tester's serial line settings. remembered and remember use the
 * same keys in group "tester". The enums are stored as integers and cast back on reading.
 */
#include "link/PortSettings.h"

#include "data/ProgramSettings.h"

PortSettings PortSettings::remembered()
{
    ProgramSettings settings;
    settings.beginGroup("tester");
    PortSettings s;
    // No default here: without a remembered port the name stays empty.
    s.portName = settings.value("port").toString();
    // Each fallback is the struct's own initial value, so a missing key leaves that default in
    // place.
    s.baudRate = settings.value("baudRate", s.baudRate).toInt();
    s.dataBits = QSerialPort::DataBits(settings.value("dataBits", int(s.dataBits)).toInt());
    s.parity = QSerialPort::Parity(settings.value("parity", int(s.parity)).toInt());
    s.stopBits = QSerialPort::StopBits(settings.value("stopBits", int(s.stopBits)).toInt());
    s.flowControl = QSerialPort::FlowControl(settings.value("flowControl", int(s.flowControl)).toInt());
    return s;
}

void PortSettings::remember() const
{
    ProgramSettings settings;
    settings.beginGroup("tester");
    settings.setValue("port", portName);
    settings.setValue("baudRate", baudRate);
    settings.setValue("dataBits", int(dataBits));
    settings.setValue("parity", int(parity));
    settings.setValue("stopBits", int(stopBits));
    settings.setValue("flowControl", int(flowControl));
}

void PortSettings::applyTo(QSerialPort& port) const
{
    // Only sets the port's properties; opening the port is left to the caller.
    port.setPortName(portName);
    port.setBaudRate(baudRate);
    port.setDataBits(dataBits);
    port.setParity(parity);
    port.setStopBits(stopBits);
    port.setFlowControl(flowControl);
}
