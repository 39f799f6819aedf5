/*
 * Types text into a widget one character at a time: ASCII through QTest key clicks, and every
 * other character as a raw key event.
 */
#include "support/windows/KeyInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
            continue;
        }
        // Key_unknown is used because only the event's text carries the character, for example 'ü'
        // in "Jürgen".
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}
