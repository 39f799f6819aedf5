// Writes the seed corpus of a fuzz target into a folder: the demo's tester records, one file
// each for the record target, and small data files of whole, cut-off and older-format records for
// the data-file target. Usage: fuzz_seeds record|datfile FOLDER
#include "record/TesterRecord.h"
#include "shell/DemoDatabase.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {
bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
}

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds record|datfile FOLDER\n");
        return 1;
    }
    const QString target = QString::fromLocal8Bit(argv[1]);
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    const QList<TesterRecord> records = demodatabase::sampleRecords();
    bool written = true;
    if (target == "record") {
        for (qsizetype i = 0; i < records.size(); ++i)
            written &= write(folder.filePath(QString("record-%1").arg(i)), records[i].toBytes());
    } else {
        QByteArray all;
        for (const TesterRecord& record : records)
            all += record.toBytes();
        written &= write(folder.filePath("one.DAT"), records.first().toBytes());
        written &= write(folder.filePath("standard-and-prcd.DAT"), all.left(6 * TesterRecord::Size));
        written &= write(folder.filePath("cut-off.DAT"), all.left(3 * TesterRecord::Size + 100));
        written &= write(folder.filePath("older-format.DAT"), QByteArray("\x01\x00\x00\x02", 4) + all.left(171 * 3));
    }
    return written ? 0 : 1;
}
