/*
 * Records each call a remote test makes on its user interface in public members that a test reads
 * afterwards. Strips and messages are appended in call order, and the three message lists stay
 * parallel by index. runningShown counts calls, and result keeps only the last result shown.
 */
#pragma once

#include "link/RemoteTestUi.h"

#include <QList>
#include <QStringList>

#include <optional>

/// Notes what a remote test showed, in order.
class RecordingRemoteTestUi : public RemoteTestUi
{
public:
    void showRunning() override { ++runningShown; }
    void showStrip(const TestStrip& strip) override { strips << strip; }
    void showMessage(Severity severity, const QString& text, const QString& details) override
    {
        severities << severity;
        messages << text;
        this->details << details;
    }
    void showResult(const LiveTestResult& shown) override { result = shown; }

    /// The strip texts in order, without repeats.
    QStringList stripTexts() const
    {
        QStringList texts;
        for (const TestStrip& strip : strips)
            if (texts.isEmpty() || texts.last() != strip.text)
                texts << strip.text;
        return texts;
    }

    int runningShown = 0;
    QList<TestStrip> strips;
    QList<Severity> severities;
    QStringList messages;
    QStringList details;
    std::optional<LiveTestResult> result;
};
