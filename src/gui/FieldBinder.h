#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class DataSet;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

/// Binds edit controls to fields of a data set's current row: the controls show the row after
/// every move, and a change goes into the field (starting to edit the row first). Line edits pass
/// on what the user types only; the other controls every change but the binder's own showing.
class FieldBinder : public QObject
{
    Q_OBJECT
public:
    explicit FieldBinder(DataSet& dataSet, QObject* parent = nullptr);

    DataSet& dataSet() const { return *m_dataSet; }

    void bind(QLineEdit* edit, const QString& field);
    /// Shows and writes the box's text; an editable box writes what is typed.
    void bind(QComboBox* box, const QString& field);
    void bind(QDateEdit* edit, const QString& field);
    void bind(QPlainTextEdit* edit, const QString& field);

    /// Shows the current row's values in every bound control.
    void load();

private:
    struct Binding
    {
        QPointer<QWidget> widget;
        QString field;
        std::function<void(const DataSet&)> show;
    };
    void add(QWidget* widget, const QString& field, std::function<void(const DataSet&)> show);
    void write(const QString& field, const QVariant& value);

    DataSet* m_dataSet;
    QList<Binding> m_bindings;
    bool m_loading = false;
    bool m_writing = false;
};
