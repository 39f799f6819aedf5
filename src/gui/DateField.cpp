/*
 * Pairs a line edit with a popup calendar, for a date that may be left empty. Typing emits edited
 * through the edit's textEdited signal. A calendar pick sets the text and emits edited itself, so
 * setDate alone never emits it. The calendar is built on first open and reused afterwards.
 */
#include "gui/DateField.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

DateField::DateField(QWidget* parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_button(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_edit->setObjectName("dateEdit");
    m_edit->setPlaceholderText("TT.MM.JJJJ");
    // Digits and the two dots in their places; the day and month may have one digit.
    m_edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(R"(\d{0,2}(\.\d{0,2}(\.\d{0,4})?)?)"), m_edit));
    m_button->setObjectName("calendarButton");
    m_button->setText("▾");
    m_button->setToolTip("Kalender");
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    // Focusing the field puts the cursor in its line edit.
    setFocusProxy(m_edit);
    connect(m_edit, &QLineEdit::textEdited, this, &DateField::edited);
    connect(m_button, &QToolButton::clicked, this, &DateField::openCalendar);
}

QDate DateField::date() const
{
    // The single-letter day and month also read two digits, so "5.6.2010" and "05.06.2010" give
    // the same date.
    return QDate::fromString(m_edit->text(), "d.M.yyyy");
}

void DateField::setDate(const QDate& date)
{
    m_edit->setText(date.isValid() ? date.toString(Format) : QString());
}

QString DateField::text() const
{
    return m_edit->text();
}

bool DateField::isEmpty() const
{
    return m_edit->text().isEmpty();
}

void DateField::openCalendar()
{
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setObjectName("calendar");
        // A popup is a top-level window that closes when the user clicks outside it.
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setGridVisible(true);
        connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate picked) {
            setDate(picked);
            m_calendar->hide();
            emit edited();
        });
    }
    const QDate shown = date();
    m_calendar->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
    // Placed under the field's lower left corner; screen coordinates are needed because a popup is
    // top-level.
    m_calendar->move(mapToGlobal(QPoint(0, height())));
    m_calendar->show();
    m_calendar->setFocus();
}
