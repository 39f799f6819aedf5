#pragma once

#include "protocol/ResultTexts.h"

class DataSet;

/// The visual-inspection result texts from the result-code data set (resultTexts): ERGTXT of the rows
/// with ERGWERT 2 and 3. A code without a row gives an empty text.
ResultTexts lookUpResultTexts(DataSet& resultCodes);
