#include "gui/FieldBinder.h"

#include "data/DataSet.h"
#include "gui/DataSetTableModel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
QString textOf(const DataSet& ds, const QString& field)
{
    if (!ds.isOpen() || ds.recNo() < 0 || !ds.hasField(field))
        return {};
    // Numbers and dates read as the grid shows them; typed text in either form is accepted.
    const Field f = const_cast<DataSet&>(ds).field(field);
    return f.isNull() ? QString() : DataSetTableModel::displayText(f.value());
}
}

FieldBinder::FieldBinder(DataSet& dataSet, QObject* parent)
    : QObject(parent)
    , m_dataSet(&dataSet)
{
    connect(m_dataSet, &DataSet::reset, this, &FieldBinder::load);
    connect(m_dataSet, &DataSet::currentChanged, this, &FieldBinder::load);
    connect(m_dataSet, &DataSet::rowChanged, this, [this](int row) {
        if (row == m_dataSet->recNo() && !m_writing)
            load();
    });
}

void FieldBinder::add(QWidget* widget, const QString& field, std::function<void(const DataSet&)> show)
{
    m_bindings.append({widget, field, std::move(show)});
    m_loading = true;
    m_bindings.last().show(*m_dataSet);
    m_loading = false;
}

void FieldBinder::load()
{
    m_loading = true;
    for (const Binding& b : std::as_const(m_bindings))
        if (b.widget)
            b.show(*m_dataSet);
    m_loading = false;
}

void FieldBinder::write(const QString& field, const QVariant& value)
{
    if (m_loading || !m_dataSet->isOpen())
        return;
    m_writing = true;
    try {
        if (m_dataSet->state() == DataSet::State::Browse)
            m_dataSet->edit();
        const bool empty = value.typeId() == QMetaType::QString && value.toString().isEmpty();
        if (empty || !value.isValid())
            m_dataSet->field(field).setNull();
        else
            m_dataSet->field(field).setValue(value);
    } catch (...) {
        m_writing = false;
        throw;
    }
    m_writing = false;
}

void FieldBinder::bind(QLineEdit* edit, const QString& field)
{
    add(edit, field, [edit, field](const DataSet& ds) {
        if (edit->text() != textOf(ds, field))
            edit->setText(textOf(ds, field));
    });
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) { write(field, text); });
}

void FieldBinder::bind(QComboBox* box, const QString& field)
{
    add(box, field, [box, field](const DataSet& ds) {
        const QString text = textOf(ds, field);
        if (box->isEditable())
            box->setEditText(text);
        else
            box->setCurrentIndex(box->findText(text));
    });
    if (box->isEditable())
        connect(box, &QComboBox::editTextChanged, this, [this, field](const QString& text) { write(field, text); });
    else
        connect(box, &QComboBox::currentTextChanged, this, [this, field](const QString& text) { write(field, text); });
}

void FieldBinder::bind(QDateEdit* edit, const QString& field)
{
    add(edit, field, [edit, field](const DataSet& ds) {
        const QDate date = ds.isOpen() && ds.recNo() >= 0 && ds.hasField(field)
                               ? const_cast<DataSet&>(ds).field(field).asDate()
                               : QDate();
        edit->setDate(date.isValid() ? date : edit->minimumDate());
    });
    connect(edit, &QDateEdit::dateChanged, this, [this, edit, field](const QDate& date) {
        write(field, date == edit->minimumDate() ? QVariant() : QVariant(date));
    });
}

void FieldBinder::bind(QPlainTextEdit* edit, const QString& field)
{
    add(edit, field, [edit, field](const DataSet& ds) {
        if (edit->toPlainText() != textOf(ds, field))
            edit->setPlainText(textOf(ds, field));
    });
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, field] { write(field, edit->toPlainText()); });
}
