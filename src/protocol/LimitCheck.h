#pragma once

#include "protocol/NormLimits.h"

#include <QDate>
#include <QList>
#include <QString>

class TesterRecord;

/// Something about a stored measurement that a reader of the protocol should look at. The check
/// only reads: a stored result is never changed by it.
struct LimitFinding
{
    enum class Kind {
        BeyondLimit,    // "über Grenzwert": beyond the tester's own limit on a passed test
        SofterThanNorm, // "Grenzwert des Prüfgeräts weicher als die Norm"
        NearLimit,      // "nahe am Grenzwert": within 10 % of the limit on its passing side
        Worsening,      // "Messwert verschlechtert sich": three tests in a row toward the limit
    };
    Kind kind;
    int stepBit;
    double value;        // the value measured (the newest one for a worsening trend)
    double limit;        // the tester's limit
    double normLimit;    // the norm's (SofterThanNorm only)
    QList<double> trend; // the values of the three tests, oldest first (Worsening only)
};

/// The findings of one test's measurements against the tester's limits and the norm's.
QList<LimitFinding> checkTest(const TesterRecord& record, const NormCase& type);

/// The findings of the newest three tests of each measurement, oldest test first: a value moving
/// toward the limit at every one of them. Values beyond what the tester shows (a capped "> 20")
/// count as the cap.
QList<LimitFinding> checkTrend(const QList<TesterRecord>& testsOldestFirst);

/// The finding's word as the user reads it.
QString findingWord(LimitFinding::Kind kind);
/// "Schutzleiterwiderstand: über Grenzwert (0,450 Ohm, Grenzwert 0,30 Ohm)" and the like.
QString findingText(const LimitFinding& finding);
