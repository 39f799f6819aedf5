// Writes the seed corpus of a fuzz target into a folder: the demo's tester records, one file
// each for the record target, and small data files of whole, cut-off and older-format records for
// the data-file target, and what a tester sends during a remote test for the link target.
// Usage: fuzz_seeds record|datfile|link FOLDER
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
        std::fprintf(stderr, "usage: fuzz_seeds record|datfile|link FOLDER\n");
        return 1;
    }
    const QString target = QString::fromLocal8Bit(argv[1]);
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    const QList<TesterRecord> records = demodatabase::sampleRecords();
    bool written = true;
    if (target == "record") {
        for (qsizetype i = 0; i < records.size(); ++i)
            written &= write(folder.filePath(QString("record-%1").arg(i)), records[i].toBytes());
    } else if (target == "link") {
        const QByteArray heartbeat("\x14"
                                   "4\x0a");
        const QByteArray frame = "\x02"
                                 "D"
            + records.first().toBytes() + '\x03';
        written &= write(folder.filePath("finished"),
                         heartbeat + heartbeat + frame
                             + "\x14"
                               "1\x0a");
        written &= write(folder.filePath("acknowledged"), QByteArray("\x06\x0a\x15\x0a", 4) + frame);
        written &= write(folder.filePath("statuses"),
                         QByteArray("\x14"
                                    "0\x0a\x14"
                                    "5\x0a\x14"
                                    "9\x03"));
        written &= write(folder.filePath("identification"),
                         QByteArray::fromHex("11000a0300040000000a01000007000000000000"));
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
