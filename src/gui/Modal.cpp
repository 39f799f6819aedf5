/*
 * Sends message boxes, file choosers and modal dialogs through one place. Each call first checks
 * its hook, which is kept in a function-local static; when a hook is set, the call returns the
 * hook's answer without showing anything, and otherwise it builds and executes the Qt dialog. The
 * set functions replace a hook, and an empty hook brings back the real dialogs. The four file
 * functions share one chooser, which differs only in file mode, accept mode and overwrite prompt.
 */
#include "gui/Modal.h"

#include <QDialog>
#include <QFileDialog>

namespace {
// A function-local static is constructed on first use, so setting a hook does not depend on the
// order of static initialization.
Modal::MessageHook& messageHook()
{
    static Modal::MessageHook hook;
    return hook;
}
Modal::FileHook& fileHook()
{
    static Modal::FileHook hook;
    return hook;
}
Modal::DialogHook& dialogHook()
{
    static Modal::DialogHook hook;
    return hook;
}
}

QMessageBox::StandardButton Modal::message(QWidget* parent, const Message& message)
{
    if (messageHook())
        return messageHook()(message);
    QMessageBox box(message.icon, message.title, message.text, message.buttons, parent);
    box.setDetailedText(message.details);
    // NoButton leaves QMessageBox's own choice of default button in place.
    if (message.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(message.defaultButton);
    // exec() returns the pressed standard button as an int, which is cast back here.
    return QMessageBox::StandardButton(box.exec());
}

void Modal::error(QWidget* parent, const QString& text, const QString& details)
{
    message(parent, {QMessageBox::Critical, "Error", text, QMessageBox::Ok | QMessageBox::Cancel, details});
}

void Modal::note(QWidget* parent, const QString& text)
{
    message(parent, {QMessageBox::Information, "Hinweis", text, QMessageBox::Ok});
}

bool Modal::confirm(QWidget* parent, const QString& text)
{
    return message(parent, {QMessageBox::Question, "Bestätigung", text, QMessageBox::Ok | QMessageBox::Cancel})
        == QMessageBox::Ok;
}

namespace {
enum class Choice { Open, Save, New, Folder };

QString chooseFile(QWidget* parent, const Modal::FileRequest& request, Choice choice)
{
    if (fileHook())
        return fileHook()(request);
    QFileDialog dialog(parent, request.caption, request.initialFolder, request.filter);
    // Folder shows directories only. Open requires an existing file, while Save and New accept any
    // name.
    if (choice == Choice::Folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog.setFileMode(choice == Choice::Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    dialog.setAcceptMode(choice == Choice::Save || choice == Choice::New ? QFileDialog::AcceptSave
                                                                         : QFileDialog::AcceptOpen);
    if (choice == Choice::New)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Files come from Windows machines: *.DAT must also find tester.Dat. Only Qt's own dialog
    // matches its filter without regard to case.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Clearing CaseSensitive from the dialog's filter flags is what makes the name filter match
    // without regard to case.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // A cancelled dialog and an accepted one with nothing selected both give an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
}

QString Modal::openFileName(QWidget* parent, const FileRequest& request)
{
    return chooseFile(parent, request, Choice::Open);
}

QString Modal::saveFileName(QWidget* parent, const FileRequest& request)
{
    return chooseFile(parent, request, Choice::Save);
}

QString Modal::newFileName(QWidget* parent, const FileRequest& request)
{
    return chooseFile(parent, request, Choice::New);
}

QString Modal::folderName(QWidget* parent, const FileRequest& request)
{
    return chooseFile(parent, request, Choice::Folder);
}

int Modal::exec(QDialog& dialog)
{
    if (dialogHook())
        return dialogHook()(dialog);
    return dialog.exec();
}

void Modal::setMessageHook(MessageHook hook)
{
    messageHook() = std::move(hook);
}

void Modal::setFileHook(FileHook hook)
{
    fileHook() = std::move(hook);
}

void Modal::setDialogHook(DialogHook hook)
{
    dialogHook() = std::move(hook);
}
