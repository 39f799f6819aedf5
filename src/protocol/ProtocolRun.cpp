#include "protocol/ProtocolRun.h"

#include "data/DataModule2.h"
#include "protocol/ProtocolGenerator.h"
#include "protocol/ProtocolTableSink.h"
#include "protocol/ResultTextLookup.h"
#include "shell/SharedValues.h"

void generateProtocol(DataModule2& data, const SharedValues& shared)
{
    ProtocolTableSink sink(data.DatenSetProt, shared.selectedIdPid, shared.selectedIdPidInd);
    generateProtocol(shared.currentRecord, lookUpResultTexts(data.ErgSicht), sink);
}
