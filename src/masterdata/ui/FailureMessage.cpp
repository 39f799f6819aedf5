/*
 * Reports failures as one modal error joining a cause sentence with the exception's text, and
 * wraps actions so a thrown std::exception becomes such a message.
 */
#include "masterdata/ui/FailureMessage.h"

#include "gui/ErrorDisplay.h"
#include "gui/Modal.h"

namespace failuremessage {

void show(QWidget* parent, const QString& cause, const std::exception& error)
{
    Modal::error(parent, cause + "\n\nDetails:\n" + errorText(error));
}

bool run(QWidget* parent, const QString& cause, const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        show(parent, cause, e);
        return false;
    }
}

}
