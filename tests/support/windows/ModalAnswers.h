#pragma once

#include "gui/Modal.h"

#include <QDialog>
#include <QList>
#include <QQueue>
#include <QString>

#include <functional>

/// Answers the program's modal windows in a test, each queued answer once, in order. A modal
/// window without a queued answer is recorded as unexpected and cancelled, so no test blocks.
/// Installed for the lifetime of the object.
class ModalAnswers
{
public:
    using DialogScript = std::function<void(QDialog&)>;

    ModalAnswers();
    ~ModalAnswers();
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    ModalAnswers& answerMessage(QMessageBox::StandardButton button);
    /// An empty path cancels the chooser.
    ModalAnswers& chooseFile(const QString& path);
    /// The script runs while the window is shown; it clicks the window's buttons. A window the
    /// script leaves open is rejected.
    ModalAnswers& handleDialog(DialogScript script);

    const QList<Modal::Message>& messages() const { return m_messages; }
    const QList<Modal::FileRequest>& fileRequests() const { return m_fileRequests; }
    /// Class names of the windows shown modally, in order.
    const QStringList& dialogs() const { return m_dialogs; }
    /// Descriptions of modal windows that had no queued answer.
    const QStringList& unexpected() const { return m_unexpected; }
    /// True when every queued answer was used.
    bool allUsed() const { return m_messageAnswers.isEmpty() && m_files.isEmpty() && m_scripts.isEmpty(); }

private:
    QQueue<QMessageBox::StandardButton> m_messageAnswers;
    QQueue<QString> m_files;
    QQueue<DialogScript> m_scripts;
    QList<Modal::Message> m_messages;
    QList<Modal::FileRequest> m_fileRequests;
    QStringList m_dialogs;
    QStringList m_unexpected;
};
