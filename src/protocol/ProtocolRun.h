#pragma once

#include "data/TestKey.h"

class DataModule;
class TesterRecord;

/// One generation run over the database: the rows of the record go into T_PROTOKOLL for the test,
/// numbered from 1, after whatever rows the table already holds. The visual-inspection result
/// texts come from resultTexts. Removing the rows again is the caller's task. A DatabaseError
/// ends the run at the row that failed.
void generateProtocol(DataModule& data, const TesterRecord& record, TestKey test);
