#pragma once

#include "data/DataModule2.h"
#include "shell/SharedValues.h"

#include <memory>

class Form1;
class Form4;
class FrmDevInput;
class FrmInpPruef;
class WindowImportUi;
class WindowRecordEditors;

/// The windows and modules that live for the whole run, created in their fixed order: the main
/// window first (it asks for the database), then the data module, then the editors that lists and
/// the import share. Lists are created afresh whenever the main window opens one.
class ProgramWindows
{
public:
    explicit ProgramWindows(const QString& databaseFolder);
    ~ProgramWindows();

    SharedValues shared;
    std::unique_ptr<Form1> form1;
    std::unique_ptr<DataModule2> dataModule2;
    std::unique_ptr<Form4> form4;
    std::unique_ptr<FrmDevInput> frmDevInput;
    std::unique_ptr<FrmInpPruef> frmInpPruef;
    std::unique_ptr<WindowRecordEditors> recordEditors;
    std::unique_ptr<WindowImportUi> importUi;

    /// "Daten einlesen".
    void runImport();

private:
    void registerWindows();
};
