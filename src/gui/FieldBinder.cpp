/*
 * Keeps bound controls and the current or pinned row of a DataSet in step, in both directions.
 * Each binding holds a show function, and load runs them all with m_loading set, so the controls'
 * change signals write nothing back. write first returns to the pinned row, then starts editing
 * and sets or clears the field. Meanwhile m_writing keeps the data set's signals from reloading
 * the controls. Typed text the field cannot take is kept in m_unstorable until
 * requireStorableEntries refuses it.
 */
#include "gui/FieldBinder.h"

#include "data/DataSet.h"
#include "data/DatabaseError.h"
#include "gui/DataSetTableModel.h"
#include "gui/DateField.h"
#include "gui/FieldInput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
QString textOf(const DataSet& ds, const QString& field)
{
    // A closed data set, no current row or an unknown field shows as empty text.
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
    connect(m_dataSet, &DataSet::currentChanged, this, [this] {
        // Skipped during write, so a signal raised by the write itself does not reload the control
        // being typed in.
        if (!m_writing)
            load();
    });
    connect(m_dataSet, &DataSet::rowChanged, this, [this](int row) {
        if (row == m_dataSet->recNo() && !m_writing)
            load();
    });
}

void FieldBinder::add(QWidget* widget, const QString& field, std::function<void(const DataSet&)> show)
{
    m_bindings.append({widget, field, std::move(show)});
    // The new control shows the current value at once; m_loading keeps its change signal from
    // writing it back.
    m_loading = true;
    m_bindings.last().show(*m_dataSet);
    m_loading = false;
}

void FieldBinder::load()
{
    // While another row is current, the controls keep showing the pinned row.
    if (!onPinnedRow())
        return;
    // A reload puts the field's value back into every control, so earlier unstorable text is
    // forgotten.
    m_unstorable.clear();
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
        // If the pinned row cannot be made current, the change is dropped.
        if (!returnToPinnedRow()) {
            m_writing = false;
            return;
        }
        if (m_dataSet->state() == DataSet::State::Browse)
            m_dataSet->edit();
        // An empty string and an invalid variant both store NULL; for example, clearing a number's
        // text empties the field.
        const bool empty = value.typeId() == QMetaType::QString && value.toString().isEmpty();
        if (empty || !value.isValid())
            m_dataSet->field(field).setNull();
        else
            m_dataSet->field(field).setValue(value);
    } catch (...) {
        // Reset before rethrowing, so later data set signals reload the controls again.
        m_writing = false;
        throw;
    }
    m_writing = false;
}

void FieldBinder::pinCurrentRow(const QString& keyField)
{
    const bool onRow = m_dataSet->isOpen() && m_dataSet->recNo() >= 0;
    pinRow(keyField, onRow ? m_dataSet->field(keyField).value() : QVariant());
}

void FieldBinder::pinRow(const QString& keyField, const QVariant& key)
{
    m_keyField = keyField;
    m_key = key;
    load();
}

bool FieldBinder::onPinnedRow() const
{
    // With no pin or no current row, load goes ahead.
    if (m_keyField.isEmpty() || !m_dataSet->isOpen() || m_dataSet->recNo() < 0)
        return true;
    return m_dataSet->field(m_keyField).value() == m_key;
}

bool FieldBinder::returnToPinnedRow()
{
    if (!m_dataSet->isOpen())
        return false;
    if (m_keyField.isEmpty())
        return true;
    if (m_dataSet->recNo() >= 0 && m_dataSet->field(m_keyField).value() == m_key)
        return true;
    // An invalid key, pinned while no row was current, is never searched for.
    return m_key.isValid() && m_dataSet->locate(m_keyField, m_key);
}

void FieldBinder::writeTyped(QWidget* widget, const QString& field, const QVariant& value)
{
    m_unstorable.removeAll(widget);
    if (value.isValid())
        write(field, value);
    else
        m_unstorable.append(widget);
}

void FieldBinder::requireStorableEntries() const
{
    for (const QPointer<QWidget>& widget : m_unstorable) {
        if (!widget)
            continue;
        const auto* date = qobject_cast<const DateField*>(widget.data());
        // Only line edits and DateFields enter m_unstorable, both through writeTyped in their
        // bind.
        const QString text = date ? date->text() : static_cast<const QLineEdit*>(widget.data())->text();
        const QString reason = date ? "ist kein gültiges Datum (TT.MM.JJJJ)" : "ist keine gültige Zahl";
        throw DatabaseError(
            QString("Der Wert \"%1\" im Feld \"%2\" %3.").arg(text, fieldinput::captionOf(widget), reason));
    }
}

void FieldBinder::bind(QLineEdit* edit, const QString& field)
{
    add(edit, field, [edit, field](const DataSet& ds) {
        // fitToField keeps a validator that is already set, so repeated loads never replace it.
        if (ds.isOpen() && ds.hasField(field))
            fieldinput::fitToField(edit, ds.layout().field(ds.layout().indexOf(field)));
        // The text is set only when it differs, so a matching value typed by the user is left as
        // the user typed it.
        if (edit->text() != textOf(ds, field))
            edit->setText(textOf(ds, field));
    });
    connect(edit, &QLineEdit::textEdited, this, [this, edit, field](const QString& text) {
        // Empty text, an edit without a validator or an unknown field writes the text as it
        // stands; write turns empty text into NULL.
        if (text.isEmpty() || !edit->validator() || !m_dataSet->hasField(field)) {
            m_unstorable.removeAll(edit);
            write(field, text);
            return;
        }
        const RowLayout& layout = m_dataSet->layout();
        writeTyped(edit, field, fieldinput::valueOf(edit, layout.field(layout.indexOf(field))));
    });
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

void FieldBinder::bind(DateField* edit, const QString& field)
{
    add(edit, field, [edit, field](const DataSet& ds) {
        const QDate date = ds.isOpen() && ds.recNo() >= 0 && ds.hasField(field)
            ? const_cast<DataSet&>(ds).field(field).asDate()
            : QDate();
        edit->setDate(date);
    });
    connect(edit, &DateField::edited, this, [this, edit, field] {
        const QDate date = edit->date();
        // An empty field writes an empty string, so NULL is stored. A half-typed date such as
        // "15.06." writes nothing and marks the control unstorable.
        writeTyped(edit, field, edit->isEmpty() ? QVariant(QString()) : date.isValid() ? QVariant(date) : QVariant());
    });
}

void FieldBinder::bind(QPlainTextEdit* edit, const QString& field)
{
    add(edit, field, [edit, field](const DataSet& ds) {
        if (edit->toPlainText() != textOf(ds, field))
            edit->setPlainText(textOf(ds, field));
    });
    // textChanged also fires on setPlainText during load, but write ignores it while m_loading is
    // set.
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, field] { write(field, edit->toPlainText()); });
}
