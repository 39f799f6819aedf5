/*
 * Installs hooks for the program's message boxes, file choosers and modal dialogs. Each hook
 * records the request and answers it from its own queue, which the chainable methods fill. When a
 * queue is empty, the hook adds an entry to the unexpected list and returns a cancelling answer.
 * The destructor removes all three hooks.
 */
#include "support/windows/ModalAnswers.h"

ModalAnswers::ModalAnswers()
{
    Modal::setMessageHook([this](const Modal::Message& message) {
        m_messages.append(message);
        if (m_messageAnswers.isEmpty()) {
            m_unexpected << QString("Meldung '%1': %2").arg(message.title, message.text);
            return QMessageBox::Cancel;
        }
        return m_messageAnswers.dequeue();
    });
    Modal::setFileHook([this](const Modal::FileRequest& request) {
        m_fileRequests.append(request);
        if (m_files.isEmpty()) {
            m_unexpected << QString("Dateiauswahl '%1'").arg(request.caption);
            return QString();
        }
        return m_files.dequeue();
    });
    Modal::setDialogHook([this](QDialog& dialog) {
        m_dialogs << dialog.metaObject()->className();
        if (m_scripts.isEmpty()) {
            m_unexpected << QString("Fenster %1").arg(dialog.metaObject()->className());
            return int(QDialog::Rejected);
        }
        const DialogScript script = m_scripts.dequeue();
        // The result is preset to Rejected so that a script which closes the window without
        // choosing an answer still reports a rejection.
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        script(dialog);
        // A script that clicked nothing leaves the window shown, so it is rejected here and closed
        // before its result is returned.
        if (dialog.isVisible())
            dialog.reject();
        return dialog.result();
    });
}

ModalAnswers::~ModalAnswers()
{
    Modal::setMessageHook({});
    Modal::setFileHook({});
    Modal::setDialogHook({});
}

ModalAnswers& ModalAnswers::answerMessage(QMessageBox::StandardButton button)
{
    m_messageAnswers.enqueue(button);
    return *this;
}

ModalAnswers& ModalAnswers::chooseFile(const QString& path)
{
    m_files.enqueue(path);
    return *this;
}

ModalAnswers& ModalAnswers::handleDialog(DialogScript script)
{
    m_scripts.enqueue(std::move(script));
    return *this;
}
