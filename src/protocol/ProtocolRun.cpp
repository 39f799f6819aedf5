/*
 * Feeds one record's rows into the protocol table under the test's keys, with the
 * visual-inspection result texts looked up from the data module.
 */
#include "protocol/ProtocolRun.h"

#include "data/DataModule.h"
#include "protocol/ProtocolGenerator.h"
#include "protocol/ProtocolTableSink.h"
#include "protocol/ResultTextLookup.h"
#include "record/TesterRecord.h"

void generateProtocol(DataModule& data, const TesterRecord& record, TestKey test)
{
    ProtocolTableSink sink(data.protocolRows, test.idPid, test.idPidInd);
    generateProtocol(record, lookUpResultTexts(data.resultTexts), sink);
}
