#pragma once

#include <QString>

/// What a run over the protocols of many devices shows and asks: how far it is, and the one order
/// number for tests without one. The device list answers with windows, qxtool on the terminal.
class ProtocolBatchUi
{
public:
    virtual ~ProtocolBatchUi() = default;

    /// done of total devices are handled: asked before each device, and once more when all
    /// are. False stops the run before the next device; the files written so far stay.
    virtual bool progress(int done, int total) = 0;
    /// The order number for every test of the run that has none, asked at the first such test
    /// and not again; empty leaves them without one.
    virtual QString orderNumber() = 0;
};
