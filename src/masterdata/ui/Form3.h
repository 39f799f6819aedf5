#pragma once

#include "gui/ListWindow.h"

class DataModule2;
class Form4;
struct SharedValues;

/// "Kundenliste": the customers in a grid with a navigator; inserting numbers the new customer
/// and opens the editor.
class Form3 : public ListWindow
{
    Q_OBJECT
public:
    Form3(DataModule2& module, SharedValues& shared, Form4& editor, QWidget* mainWindow, QWidget* parent = nullptr);

    void insertCustomer();
    void editCustomer();

private:
    DataModule2& m_module;
    SharedValues& m_shared;
    Form4& m_editor;
};
