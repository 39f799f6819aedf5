#pragma once

#include <QString>

/// The statements of a data set: the select that fills it and the statements that write a row
/// back. Named parameters take the row's value (`:ID`) or the value read (`:OLD_ID`).
struct DataSetSql
{
    QString select;
    QString insert;
    QString modify;
    QString remove;
    QString refresh;
};
