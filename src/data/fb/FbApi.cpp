/*
 * Gives the program access to the embedded engine. The master and dispatcher interfaces are
 * fetched once, on first use. Engine exceptions are turned into DatabaseError, carrying the
 * formatted text together with the codes, arguments and system error read from the status vector.
 * A process-wide flag, once set, makes call() fail before each engine call. useSharedServerMode
 * points the FIREBIRD variable at a prepared private folder.
 */
#include "data/fb/FbApi.h"

#include "data/DatabaseError.h"
#include "data/fb/EngineFolder.h"

#include <ibase.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <atomic>

namespace fb {

Firebird::IMaster* master()
{
    // A function-local static, so its initialisation runs only once, even when several threads
    // call at the same moment.
    static Firebird::IMaster* instance = Firebird::fb_get_master_interface();
    return instance;
}

Firebird::IUtil* util()
{
    return master()->getUtilInterface();
}

Firebird::IProvider* provider()
{
    static Firebird::IProvider* instance = master()->getDispatcher();
    return instance;
}

Status::Status()
    : m_wrapper(master()->getStatus())
{ }

Status::~Status()
{
    // Returns the status object that master() handed out in the constructor.
    m_wrapper.dispose();
}

namespace {
// The status vector is a list of (kind, value) pairs ending with isc_arg_end; its layout is the
// engine's documented status format.
EngineStatus readStatus(const Firebird::IStatus* status)
{
    EngineStatus result;
    const intptr_t* item = status->getErrors();
    // A null vector, like isc_arg_end, ends the reading.
    while (item && *item != isc_arg_end) {
        const intptr_t kind = item[0];
        switch (kind) {
        case isc_arg_gds:
            result.codes << qint64(item[1]);
            break;
        case isc_arg_string:
        case isc_arg_interpreted:
        case isc_arg_sql_state:
            result.arguments << QString::fromLocal8Bit(reinterpret_cast<const char*>(item[1]));
            break;
        case isc_arg_cstring:
            // A counted string fills three slots (kind, length, pointer), so the loop advances by
            // 3 and skips the common step of 2.
            result.arguments << QString::fromLocal8Bit(reinterpret_cast<const char*>(item[2]), int(item[1]));
            item += 3;
            continue;
        case isc_arg_unix:
            result.systemError = int(item[1]);
            break;
        default:
            break;
        }
        item += 2;
    }
    return result;
}
}

void throwDatabaseError(const Firebird::FbException& e)
{
    char text[4096];
    util()->formatStatus(text, sizeof text, e.getStatus());
    throw DatabaseError(QString::fromLocal8Bit(text), readStatus(e.getStatus()));
}

namespace {
// Atomic because requestStop may be called from any thread; nothing shown here ever clears it.
std::atomic<bool> g_stopRequested{false};
}

void requestStop()
{
    g_stopRequested = true;
}

bool stopRequested()
{
    return g_stopRequested;
}

void throwStopped()
{
    // Worded as the engine words a cancelled operation; the cause sentence says it in German.
    throw DatabaseError(QStringLiteral("operation was cancelled"), EngineStatus{{isc_cancelled}, {}, 0});
}

void useSharedServerMode()
{
    // A FIREBIRD value the user has already set is left as it is.
    if (qEnvironmentVariableIsSet("FIREBIRD"))
        return;
    const QString folder
        = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/qxprotokoll/firebird";
    prepareEngineFolder(folder);
    qputenv("FIREBIRD", QFile::encodeName(folder));
}

}
