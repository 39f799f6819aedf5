#pragma once

class DataModule;
struct SharedValues;

/// One generation run over the database: the rows of the current record go into T_PROTOKOLL
/// for the device selectedIdPid and the test selectedIdPidInd, numbered from 1, after whatever
/// rows the table already holds. The visual-inspection result texts come from resultTexts. Removing
/// the rows again is the caller's task. A DatabaseError ends the run at the row that failed.
void generateProtocol(DataModule& data, const SharedValues& shared);
