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
DialogButtons makeDialogButtons(QWidget* dialog, const QString& okText, QWidget* leading = nullptr);
