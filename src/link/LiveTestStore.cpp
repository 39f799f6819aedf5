#include "link/LiveTestStore.h"

#include "import/RecordStore.h"
#include "link/RemoteTestUi.h"
#include "masterdata/HeadlessRecordEditors.h"

int storeLiveTest(DataModule& data, LiveTestResult& result, const SignedInInspector& inspector)
{
    result.record.set_tester(inspector.shortName); // the rest of the field zero bytes
    // Nothing is looked up or created by text here, so no editor is ever asked.
    HeadlessRecordEditors noEditors;
    return RecordStore(data, noEditors).storeTest(result.record, result.deviceKey, result.deviceTypeKey, inspector.id);
}
