#pragma once

#include "data/TestKey.h"

#include <QDate>
#include <QString>

class DataModule;

/// Runs the report query anew for the test's device with its device filter on, so that it holds
/// the rows now in T_PROTOKOLL, whatever an earlier display left. The filter stays on.
void selectProtocolReportRows(DataModule& module, TestKey test);

/// Writes the protocol of the test whose rows are in T_PROTOKOLL as a PDF file. The report query
/// runs anew with its device filter on and is switched off again afterwards, also when writing
/// fails. Returns the number of pages.
int renderProtocolPdf(DataModule& module, TestKey test, const QString& path, QDate reportDate = QDate::currentDate());
