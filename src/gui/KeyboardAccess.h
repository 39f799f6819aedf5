#pragma once

#include <QObject>

/// Installed on the application: every window of the program, when it is shown, gets its
/// mnemonics (see mnemonics::give), and F10 in a window with a menu bar opens its first menu, as
/// desktops do. Qt's own file and print dialogs keep their keys.
class KeyboardAccess : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
