/*
 * Returns the version text the build supplies as QX_VERSION.
 */
#include "shell/ProgramVersion.h"

QString programVersion()
{
    return QStringLiteral(QX_VERSION);
}
