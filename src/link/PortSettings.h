#pragma once

#include <QSerialPort>
#include <QString>

/// The serial port the tester is on and its line settings. The tester talks 115200 baud, 8 data
/// bits, no parity, 1 stop bit, raw bytes without flow control; the other values are there for an
/// adapter that needs them.
struct PortSettings
{
    QString portName; // "ttyUSB0" or a full path
    qint32 baudRate = 115200;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;

    /// The settings remembered by the last start (ProgramSettings, group "tester"); the defaults above
    /// without a port when nothing was remembered.
    static PortSettings remembered();
    void remember() const;
    void applyTo(QSerialPort& port) const;

    friend bool operator==(const PortSettings&, const PortSettings&) = default;
};
