#pragma once

#include "link/PortSettings.h"

#include <QDialog>

class QComboBox;

/// "Schnittstelle": the line settings of the tester's port, for an adapter that needs others than
/// the tester's 115200 baud, 8 data bits, no parity, 1 stop bit.
class PortSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PortSettingsDialog(const PortSettings& settings, QWidget* parent = nullptr);

    /// The settings as chosen (the port name as given).
    PortSettings settings() const;

    QComboBox* baudRateBox;
    QComboBox* dataBitsBox;
    QComboBox* parityBox;
    QComboBox* stopBitsBox;
    QComboBox* flowControlBox;

private:
    PortSettings m_settings;
};
