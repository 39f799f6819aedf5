#pragma once

#include "data/DataSetSql.h"

/// The statements of the data module's data sets, one function per data set.
namespace datamodulesql {
DataSetSql customers();       // IBDataSet2
DataSetSql deviceTypes();     // IBDataSet3
DataSetSql importFolder();    // IBDataSet4
DataSetSql devices();         // IBDataSet5
DataSetSql protocolReport();  // IBDataSet6
DataSetSql tests();           // DataQueryID
DataSetSql devicesForStore(); // DataQueryDaten
DataSetSql deviceTests();     // DataProt
DataSetSql testers();         // DataQueryPruefer
DataSetSql protocolRows();    // DatenSetProt
DataSetSql contractor();      // DtaNehm
DataSetSql resultCodes();     // ErgSicht
DataSetSql locations();       // DataOrt
DataSetSql summaryRows();     // DataSProt
DataSetSql summaryReport();   // DataSProtSammel
}
