/*
 * Fits line edits to numeric fields and reads their values back. fitToField picks a validator by
 * the field's type, and valueOf converts the text with that validator's locale. captionOf finds
 * the label naming a control, for messages. The validators use the user's locale with group
 * separators turned off, so a separator is never skipped as grouping.
 */
#include "gui/FieldInput.h"

#include "data/RowLayout.h"

#include <QDoubleValidator>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <limits>

namespace fieldinput {

namespace {
QLocale ungroupedLocale()
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
    return locale;
}

bool isSeparator(QChar c)
{
    return c == u'.' || c == u',';
}

/// Takes a point and a comma alike as the decimal separator and shows the locale's: refusing the
/// other one keystroke by keystroke would turn "9.6" into 96.
class DecimalValidator : public QDoubleValidator
{
public:
    using QDoubleValidator::QDoubleValidator;

    State validate(QString& input, int& position) const override
    {
        // In a locale whose decimal point is a comma, "9.6" becomes "9,6" before validation, and
        // the edit then shows the replaced text.
        const QChar decimal = locale().decimalPoint().front();
        for (QChar& c : input)
            if (isSeparator(c))
                c = decimal;
        return QDoubleValidator::validate(input, position);
    }
};

/// A separator in a whole number stays in the field, so storing it is refused by name instead of
/// the separator vanishing and the number growing.
class WholeNumberValidator : public QIntValidator
{
public:
    using QIntValidator::QIntValidator;

    State validate(QString& input, int& position) const override
    {
        if (!std::any_of(input.cbegin(), input.cend(), isSeparator))
            return QIntValidator::validate(input, position);
        QString digits = input;
        digits.removeIf(isSeparator);
        // The copy without separators only tells a stray separator from a bad character: "12,5"
        // becomes Intermediate, so it stays in the field without being accepted, while "1a,5" is
        // Invalid.
        int digitsPosition = 0;
        return digits.isEmpty() || QIntValidator::validate(digits, digitsPosition) != Invalid ? Intermediate : Invalid;
    }
};
}

void fitToField(QLineEdit* edit, const FieldInfo& field)
{
    // An edit that already has a validator keeps it.
    if (edit->validator())
        return;
    QValidator* validator = nullptr;
    if (field.isInteger()) {
        validator = new WholeNumberValidator(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), edit);
    } else if (field.isDecimal()) {
        auto* decimal = new DecimalValidator(edit);
        decimal->setNotation(QDoubleValidator::StandardNotation);
        // A negative scale sets the allowed decimals; for example, scale -2 allows two digits
        // after the separator.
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
    // Text that is not Acceptable, such as "1,5" in a whole-number field, yields an invalid value,
    // which the binder records as unstorable.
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
            // Trailing colons are dropped, so the label "Name:" gives "Name".
            while (caption.endsWith(u':'))
                caption.chop(1);
            return caption;
        }
    return {};
}

}
