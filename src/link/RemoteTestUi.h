#pragma once

#include "protocol/ProtocolRow.h"
#include "record/TesterRecord.h"

#include <QString>

#include <vector>

/// The status strip of a running test: its text and colour.
struct TestStrip
{
    enum class Colour { Window, Lime, Red };
    QString text;
    Colour colour = Colour::Window;

    friend bool operator==(const TestStrip&, const TestStrip&) = default;
};

/// A finished test as the tester sent it, with its protocol rows and the device it was started for.
struct LiveTestResult
{
    TesterRecord record;
    std::vector<ProtocolRow> rows;
    int deviceKey = 0;     // ID_PID
    int deviceTypeKey = 0; // T_DEVICE.ID
};

/// What a remote test shows: the desktop program's status panel and message boxes, or qxtool's
/// lines. Texts may hold line breaks.
class RemoteTestUi
{
public:
    enum class Severity { Error, Warning, Note };

    virtual ~RemoteTestUi() = default;
    /// The start command went out: the test is running.
    virtual void showRunning() = 0;
    virtual void showStrip(const TestStrip& strip) = 0;
    /// Returns when the user has read it.
    virtual void showMessage(Severity severity, const QString& text, const QString& details = {}) = 0;
    virtual void showResult(const LiveTestResult& result) = 0;
};
