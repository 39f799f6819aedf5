#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

/// Every modal window of the program goes through here: message boxes, file choosers and modal
/// windows. Tests install hooks that answer them instead of a user, so nothing blocks.
class Modal
{
public:
    struct Message
    {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
        QString details; // behind the box's "Details" button
        /// The answer Enter gives, when it is not the box's first button.
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    };
    struct FileRequest
    {
        QString caption;
        QString initialFolder;
        QString fileName;
        QString filter;
    };
    using MessageHook = std::function<QMessageBox::StandardButton(const Message&)>;
    using FileHook = std::function<QString(const FileRequest&)>;
    using DialogHook = std::function<int(QDialog&)>;

    static QMessageBox::StandardButton message(QWidget* parent, const Message& message);
    /// A box titled "Error" with OK and Cancel; the answer does not matter.
    static void error(QWidget* parent, const QString& text, const QString& details = {});
    /// A box titled "Hinweis" with OK.
    static void note(QWidget* parent, const QString& text);
    /// A question with OK and Cancel; true for OK.
    static bool confirm(QWidget* parent, const QString& text);
    /// The chosen file's full path, or empty when the user cancelled.
    static QString openFileName(QWidget* parent, const FileRequest& request);
    /// The path to create a file at, or empty when the user cancelled.
    static QString saveFileName(QWidget* parent, const FileRequest& request);
    /// The path for a file that is to be new, or empty: the chooser does not offer to replace an
    /// existing file; the caller refuses one.
    static QString newFileName(QWidget* parent, const FileRequest& request);
    /// An existing folder, or empty when the user cancelled.
    static QString folderName(QWidget* parent, const FileRequest& request);
    /// Shows the window modally and returns its result.
    static int exec(QDialog& dialog);

    static void setMessageHook(MessageHook hook);
    static void setFileHook(FileHook hook);
    static void setDialogHook(DialogHook hook);
};
