#pragma once

#include "gui/ListWindow.h"

class DataModule2;
class FrmInpPruef;
struct SharedValues;

/// "Liste Prüfer": the testers in a grid with a navigator. A new tester is entered in the editor
/// while the list stays usable.
class FrmPruef : public ListWindow
{
    Q_OBJECT
public:
    FrmPruef(DataModule2& module, SharedValues& shared, FrmInpPruef& editor, QWidget* parent = nullptr);

    void insertTester();
    void editTester();

private:
    DataModule2& m_module;
    SharedValues& m_shared;
    FrmInpPruef& m_editor;
};
