#include "data/fb/FbApi.h"

#include "data/DatabaseError.h"
#include "data/fb/EngineFolder.h"

#include <QFile>
#include <QStandardPaths>

namespace fb {

Firebird::IMaster* master()
{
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
{
}

Status::~Status()
{
    m_wrapper.dispose();
}

void throwDatabaseError(const Firebird::FbException& e)
{
    char text[4096];
    util()->formatStatus(text, sizeof text, e.getStatus());
    throw DatabaseError(QString::fromLocal8Bit(text));
}

void useSharedServerMode()
{
    if (qEnvironmentVariableIsSet("FIREBIRD"))
        return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                           + "/qxprotokoll/firebird";
    prepareEngineFolder(folder);
    qputenv("FIREBIRD", QFile::encodeName(folder));
}

}
