#pragma once

#include <QDate>
#include <QString>

class DataModule;
struct SharedValues;

/// Writes the protocol of the test whose rows are in T_PROTOKOLL (generated for selectedIdPid /
/// selectedIdPidInd) as a PDF file. The report query runs anew with its device filter on and is
/// switched off again afterwards, also when writing fails. Returns the number of pages.
/// shared must be the values the data module was built with: its report filter reads selectedIdPid.
int renderProtocolPdf(DataModule& module, const SharedValues& shared, const QString& path,
                      QDate reportDate = QDate::currentDate());
