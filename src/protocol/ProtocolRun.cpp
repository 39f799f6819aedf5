#include "protocol/ProtocolRun.h"

#include "data/DataModule.h"
#include "protocol/ProtocolGenerator.h"
#include "protocol/ProtocolTableSink.h"
#include "protocol/ResultTextLookup.h"
#include "shell/SharedValues.h"

void generateProtocol(DataModule& data, const SharedValues& shared)
{
    ProtocolTableSink sink(data.protocolRows, shared.selectedIdPid, shared.selectedIdPidInd);
    generateProtocol(shared.currentRecord, lookUpResultTexts(data.resultTexts), sink);
}
