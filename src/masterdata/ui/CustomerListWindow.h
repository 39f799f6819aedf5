#pragma once

#include "gui/ListWindow.h"

class DataModule;
class CustomerEditor;

/// "Kundenliste": the customers in a grid with a navigator; inserting numbers the new customer
/// and opens the editor.
class CustomerListWindow : public ListWindow
{
    Q_OBJECT
public:
    CustomerListWindow(DataModule& module, CustomerEditor& editor, QWidget* mainWindow, QWidget* parent = nullptr);

    void insertCustomer();
    void editCustomer();

private:
    DataModule& m_module;
    CustomerEditor& m_editor;
};
