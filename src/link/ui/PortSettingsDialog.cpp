/*
 * Lets the user edit the serial port settings in a form. The constructor fills one combo box per
 * setting with labelled values and selects the current one. settings() returns the settings the
 * dialog was opened with, with those five fields replaced by the chosen values; every other field
 * is carried over unchanged.
 */
#include "link/ui/PortSettingsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

namespace {
QComboBox* choices(QWidget* owner, const char* name, const QList<std::pair<QString, int>>& items, int current)
{
    auto* box = new QComboBox(owner);
    box->setObjectName(name);
    for (const auto& [text, value] : items)
        box->addItem(text, value);
    // Each item keeps its value as item data. A current value not among the items (findData gives
    // -1) selects the first item; for example, a baud rate of 4800 shows 9600.
    box->setCurrentIndex(qMax(0, box->findData(current)));
    return box;
}
}

PortSettingsDialog::PortSettingsDialog(const PortSettings& settings, QWidget* parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setObjectName("PortSettingsDialog");
    setWindowTitle("Schnittstelle");
    QList<std::pair<QString, int>> rates;
    // Only these six rates are offered, so a saved rate outside them comes back as 9600 once the
    // dialog is accepted.
    for (const int rate : {9600, 19200, 38400, 57600, 115200, 230400})
        rates.append({QString::number(rate), rate});
    baudRateBox = choices(this, "baudRateBox", rates, settings.baudRate);
    dataBitsBox
        = choices(this, "dataBitsBox", {{"7", QSerialPort::Data7}, {"8", QSerialPort::Data8}}, settings.dataBits);
    parityBox = choices(
        this, "parityBox",
        {{"keine", QSerialPort::NoParity}, {"gerade", QSerialPort::EvenParity}, {"ungerade", QSerialPort::OddParity}},
        settings.parity);
    stopBitsBox
        = choices(this, "stopBitsBox", {{"1", QSerialPort::OneStop}, {"2", QSerialPort::TwoStop}}, settings.stopBits);
    flowControlBox = choices(this, "flowControlBox",
                             {{"keine", QSerialPort::NoFlowControl},
                              {"RTS/CTS", QSerialPort::HardwareControl},
                              {"XON/XOFF", QSerialPort::SoftwareControl}},
                             settings.flowControl);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText("OK");
    buttons->button(QDialogButtonBox::Cancel)->setText("Abbrechen");
    auto* form = new QFormLayout(this);
    form->addRow("Baudrate:", baudRateBox);
    form->addRow("Datenbits:", dataBitsBox);
    form->addRow("Parität:", parityBox);
    form->addRow("Stoppbits:", stopBitsBox);
    form->addRow("Flusssteuerung:", flowControlBox);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

PortSettings PortSettingsDialog::settings() const
{
    PortSettings s = m_settings;
    // Each value is read back as an int and cast to the QSerialPort enum it was stored from.
    s.baudRate = baudRateBox->currentData().toInt();
    s.dataBits = QSerialPort::DataBits(dataBitsBox->currentData().toInt());
    s.parity = QSerialPort::Parity(parityBox->currentData().toInt());
    s.stopBits = QSerialPort::StopBits(stopBitsBox->currentData().toInt());
    s.flowControl = QSerialPort::FlowControl(flowControlBox->currentData().toInt());
    return s;
}
