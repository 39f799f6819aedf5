#include "shell/ui/ProgramWindows.h"

#include "gui/ErrorDisplay.h"
#include "import/ImportRun.h"
#include "import/ui/WindowImportUi.h"
#include "masterdata/ui/Form3.h"
#include "masterdata/ui/Form4.h"
#include "masterdata/ui/FrmDevInput.h"
#include "masterdata/ui/FrmDevice.h"
#include "masterdata/ui/FrmInpPruef.h"
#include "masterdata/ui/FrmPruef.h"
#include "masterdata/ui/WindowRecordEditors.h"
#include "shell/ui/Form1.h"

ProgramWindows::ProgramWindows(const QString& databaseFolder)
    : form1(std::make_unique<Form1>(shared, databaseFolder))
    , dataModule2(std::make_unique<DataModule2>(shared))
    , form4(std::make_unique<Form4>(*dataModule2, shared))
    , frmDevInput(std::make_unique<FrmDevInput>(*dataModule2, shared))
    , frmInpPruef(std::make_unique<FrmInpPruef>(*dataModule2, shared))
    , recordEditors(std::make_unique<WindowRecordEditors>(*form4, *frmDevInput, *frmInpPruef))
    , importUi(std::make_unique<WindowImportUi>(form1.get()))
{
    form1->attach(*dataModule2);
    registerWindows();
}

ProgramWindows::~ProgramWindows()
{
    // Windows go before the data module they are bound to.
    importUi.reset();
    recordEditors.reset();
    frmInpPruef.reset();
    frmDevInput.reset();
    form4.reset();
    form1.reset();
}

void ProgramWindows::registerWindows()
{
    DataModule2& dm = *dataModule2;
    QWidget* main = form1.get();
    form1->setWindow(Form1::Command::Customers,
                     [this, &dm, main] { return std::make_unique<Form3>(dm, shared, *form4, main); });
    form1->setWindow(Form1::Command::DeviceTypes,
                     [this, &dm, main] { return std::make_unique<FrmDevice>(dm, shared, *frmDevInput, main); });
    form1->setWindow(Form1::Command::Testers,
                     [this, &dm] { return std::make_unique<FrmPruef>(dm, shared, *frmInpPruef); });
    form1->setImport([this] { runImport(); });
}

void ProgramWindows::runImport()
{
    try {
        ImportRun(*dataModule2, shared, *recordEditors, *importUi).run();
    } catch (const std::exception& e) {
        showError(form1.get(), e);
    }
}
