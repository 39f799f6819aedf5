/*
 * Lists the testers of DataQueryPruefer in a grid whose navigator has its Insert and Edit buttons
 * routed to this class. Both actions set the shared edit mode before opening the shared
 * FrmInpPruef editor. The editor reads that mode when it closes. Insert appends a row and opens
 * the editor without blocking. Edit opens it modally.
 */
#include "masterdata/ui/FrmPruef.h"

#include "data/DataModule2.h"
#include "data/KeyRules.h"
#include "gui/Modal.h"
#include "masterdata/ui/FrmInpPruef.h"
#include "shell/SharedValues.h"

namespace {
// Each entry gives a header caption, a field name and a column width in that order.
const GridColumns kColumns = {{"", "ID", 64},
                              {"Kurzname", "PRNAMEKURZ", 100},
                              {"Name", "NACHNAME", 150},
                              {"Vorname", "VORNAME", 150},
                              {"", "", 64},
                              {"Anrede", "ANREDE", 64},
                              {"Titel", "TITEL", 100},
                              {"PLZ", "PRPLZ", 50},
                              {"Ort", "PRORT", 200},
                              {"Straße", "PRSTR", 200},
                              {"Telefon", "PRTEL", 100},
                              {"Tel.-Mobil", "PRMOBIL", 100},
                              {"Mail", "PRMAIL", 200},
                              {"Qualifikation", "QUALI", 150},
                              {"Beruf", "PRAUSBILD", 150},
                              {"Datum-Abschluss", "PRDATAUSB", 100}};
}

FrmPruef::FrmPruef(DataModule2& module, SharedValues& shared, FrmInpPruef& editor, QWidget* parent)
    : ListWindow(module.DataQueryPruefer, kColumns, DataNavigator::AllButtons, nullptr, parent)
    , m_module(module)
    , m_shared(shared)
    , m_editor(editor)
{
    setObjectName("FrmPruef");
    setWindowTitle("Liste Prüfer");
    // Starts from None, so a later cancel without an Insert or Edit first is treated as the import
    // case by the editor.
    m_shared.editMode = SharedValues::EditMode::None;
    navigator()->setHandler(DataNavigator::Insert, [this] { insertTester(); });
    navigator()->setHandler(DataNavigator::Edit, [this] { editTester(); });
}

void FrmPruef::insertTester()
{
    DataSet& ds = m_module.DataQueryPruefer;
    m_shared.editMode = SharedValues::EditMode::Insert;
    keyrules::appendAfterLastRow(ds, "ID");
    // Without blocking: the user may look through the list while entering the new tester.
    m_editor.show();
    m_editor.raise();
}

void FrmPruef::editTester()
{
    m_shared.editMode = SharedValues::EditMode::Edit;
    // Blocks until the editor closes. The mode stays Edit afterwards, until the next insert or
    // edit sets it again.
    Modal::exec(m_editor);
}
