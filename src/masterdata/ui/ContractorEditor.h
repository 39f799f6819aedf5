#pragma once

#include <QDialog>

class DataModule;
class FieldBinder;
class QLineEdit;
class QPushButton;

/// "Eingabe Auftragnehmer": the one contractor row (ID_NEHMER 1) the reports print, with its
/// logo. A new row is started when there is none.
class ContractorEditor : public QDialog
{
    Q_OBJECT
public:
    explicit ContractorEditor(DataModule& module, QWidget* parent = nullptr);

    QLineEdit* edit(const QString& field) const;
    /// Clicking the picture: a logo from an image file.
    void chooseLogo();
    /// "Abbrechen" and Escape.
    void reject() override;

    QPushButton* logoButton;
    QPushButton* okButton;     // "Übernehmen"
    QPushButton* cancelButton; // "Abbrechen"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onOkClicked();
    void showLogo();

    DataModule& m_module;
    FieldBinder* m_binder;
};
