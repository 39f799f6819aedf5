#include "gui/FieldInput.h"

#include "data/RowLayout.h"

#include <QDoubleValidator>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

#include <limits>

namespace fieldinput {

namespace {
QLocale ungroupedLocale()
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
    return locale;
}
}

void fitToField(QLineEdit* edit, const FieldInfo& field)
{
    if (edit->validator())
        return;
    QValidator* validator = nullptr;
    if (field.isInteger()) {
        validator = new QIntValidator(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), edit);
    } else if (field.isDecimal()) {
        auto* decimal = new QDoubleValidator(edit);
        decimal->setNotation(QDoubleValidator::StandardNotation);
        if (field.scale < 0)
            decimal->setDecimals(-field.scale);
        validator = decimal;
    }
    if (!validator)
        return;
    validator->setLocale(ungroupedLocale());
    edit->setValidator(validator);
}

QVariant valueOf(const QLineEdit* edit, const FieldInfo& field)
{
    QString text = edit->text();
    const QValidator* validator = edit->validator();
    if (!validator)
        return text;
    int position = 0;
    if (validator->validate(text, position) != QValidator::Acceptable)
        return {};
    bool ok = false;
    const QVariant value = field.isInteger() ? QVariant(validator->locale().toInt(text, &ok))
                                             : QVariant(validator->locale().toDouble(text, &ok));
    return ok ? value : QVariant();
}

QString captionOf(const QWidget* widget)
{
    for (const QLabel* label : widget->window()->findChildren<QLabel*>())
        if (label->buddy() == widget) {
            QString caption = label->text();
            while (caption.endsWith(u':'))
                caption.chop(1);
            return caption;
        }
    return {};
}

}
