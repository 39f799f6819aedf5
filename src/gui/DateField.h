#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

/// A German date entry that may stay empty: typed as day.month.year ("15.06.2010"), or picked from
/// a calendar that opens at the shown date, else at today. A date edit cannot be empty, and its
/// sections swallow the dots a user types, hence this field.
class DateField : public QWidget
{
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);

    /// The shown date; invalid while the field is empty or the text is not a whole date.
    QDate date() const;
    /// Empty for an invalid date.
    void setDate(const QDate& date);
    QString text() const;
    bool isEmpty() const;

    QLineEdit* lineEdit() const { return m_edit; }
    QToolButton* calendarButton() const { return m_button; }
    /// The calendar, created when first opened.
    QCalendarWidget* calendar() const { return m_calendar; }
    void openCalendar();

    static constexpr const char* Format = "dd.MM.yyyy";

signals:
    /// The user typed or picked; not sent by setDate.
    void edited();

private:
    QLineEdit* m_edit;
    QToolButton* m_button;
    QCalendarWidget* m_calendar = nullptr;
};
