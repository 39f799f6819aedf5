#pragma once

#include "data/DataSetSql.h"

/// The statements of the data module's data sets, one function per data set, named as the set.
namespace datamodulesql {
DataSetSql customers();
DataSetSql deviceTypes();
DataSetSql importFolder();
DataSetSql deviceList();
DataSetSql protocolReport();
DataSetSql storedTests();
DataSetSql devices();
DataSetSql deviceTests();
DataSetSql inspectors();
DataSetSql protocolRows();
DataSetSql contractor();
DataSetSql resultTexts();
DataSetSql locations();
DataSetSql summaryRows();
DataSetSql summaryReport();
}
