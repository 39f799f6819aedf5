#pragma once

#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

/// The row that ends a dialog: a button of the dialog's own on the left if it has one, then the
/// confirming button (the default, so Enter confirms) and "Abbrechen" on the right.
struct DialogButtons
{
    QPushButton* ok;
    QPushButton* cancel;
    QHBoxLayout* row;
};

/// The buttons are named okButton and cancelButton, as tests and the screenshot tour find them.
/// Enter reaches the confirming button even when the focus stands on one of the others.
DialogButtons makeDialogButtons(QWidget* dialog, const QString& okText, QWidget* leading = nullptr);

/// Makes keeper the button that Enter presses in its window, wherever the focus stands: the
/// default, and the only push button of the window that takes Enter for itself (a button the user
/// just used would otherwise take it, and Enter would open "Neu..." again instead of confirming).
/// Space still presses the button in focus. Call it once the window's buttons exist.
void makeDefaultButton(QPushButton* keeper);
