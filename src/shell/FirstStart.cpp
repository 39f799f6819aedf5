#include "shell/FirstStart.h"

#include "data/DatabaseError.h"
#include "shell/DemoDatabase.h"
#include "shell/GdsPathFile.h"

#include <QDir>
#include <QFileInfo>

namespace firststart {

QString proposeDemoDatabase(const QString& databaseFolder)
{
    const QDir folder(databaseFolder);
    if (QFileInfo::exists(folder.filePath(GdsPathFile::FileName)))
        return {};
    const QString demo = folder.filePath(DemoFileName);
    // Anything else at that name (a folder) is no demo; creating the file then fails and says so.
    if (!QFileInfo(demo).isFile()) {
        try {
            demodatabase::create(demo);
        } catch (const DatabaseError& e) {
            return e.message();
        } catch (const std::exception& e) {
            return QString::fromLocal8Bit(e.what());
        }
    }
    return GdsPathFile(databaseFolder).write(demo);
}

}
