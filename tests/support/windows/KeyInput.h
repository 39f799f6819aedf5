#pragma once

#include <QString>

class QWidget;

/// Types text into a widget as key presses. Unlike QTest::keyClicks it also handles characters
/// outside ASCII ("Jürgen"), which are sent as key events carrying their text.
void typeText(QWidget* widget, const QString& text);
