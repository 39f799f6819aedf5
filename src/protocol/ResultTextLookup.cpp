/*
 * Looks up code 2 before code 3. Each lookup locates in resultCodes, so the call may move that
 * data set's current row.
 */
#include "protocol/ResultTextLookup.h"

#include "data/DataSet.h"

namespace {
QString resultText(DataSet& resultCodes, const QString& code)
{
    return resultCodes.locate("ERGWERT", code) ? resultCodes.field("ERGTXT").asText() : QString();
}
}

ResultTexts lookUpResultTexts(DataSet& resultCodes)
{
    return {resultText(resultCodes, QStringLiteral("2")), resultText(resultCodes, QStringLiteral("3"))};
}
