#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

class DataSet;
class DateField;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

/// Binds edit controls to fields of a data set's current row: the controls show the row after
/// every move, and a change goes into the field (starting to edit the row first). Line edits pass
/// on what the user types only; the other controls every change but the binder's own showing.
/// Line edits of numeric columns take only numbers; a text the column cannot hold yet (a lone
/// comma, half a date) stays in its control and is refused by requireStorableEntries().
class FieldBinder : public QObject
{
    Q_OBJECT
public:
    explicit FieldBinder(DataSet& dataSet, QObject* parent = nullptr);

    DataSet& dataSet() const { return *m_dataSet; }

    /// Numeric columns get a validator once the data set is open and its columns are known.
    void bind(QLineEdit* edit, const QString& field);
    /// Shows and writes the box's text; an editable box writes what is typed.
    void bind(QComboBox* box, const QString& field);
    /// An empty field stores no date.
    void bind(DateField* edit, const QString& field);
    void bind(QPlainTextEdit* edit, const QString& field);

    /// Shows the current row's values in every bound control.
    void load();
    /// Throws a German message naming the caption of the first control whose text could not be
    /// stored in its field; call it before posting.
    void requireStorableEntries() const;

    /// Ties the controls to the current row, found again by its key: when the data set moves to
    /// another row they go on showing this one, and a change returns the data set to it first.
    void pinCurrentRow(const QString& keyField);
    /// Ties the controls to the row whose key field holds key.
    void pinRow(const QString& keyField, const QVariant& key);
    /// Makes the pinned row current again (posting a change pending on another row); false when
    /// the row is gone.
    bool returnToPinnedRow();

private:
    struct Binding
    {
        QPointer<QWidget> widget;
        QString field;
        std::function<void(const DataSet&)> show;
    };
    void add(QWidget* widget, const QString& field, std::function<void(const DataSet&)> show);
    void write(const QString& field, const QVariant& value);
    /// Writes a typed value, or keeps the control's text as not storable when value is invalid.
    void writeTyped(QWidget* widget, const QString& field, const QVariant& value);
    bool onPinnedRow() const;

    DataSet* m_dataSet;
    QList<Binding> m_bindings;
    QList<QPointer<QWidget>> m_unstorable; // controls whose text is not in their field
    bool m_loading = false;
    bool m_writing = false;
    QString m_keyField; // empty: the controls follow the current row
    QVariant m_key;
};
