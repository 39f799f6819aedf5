/*
 * Runs a small Python script on the file and turns the JSON it prints back into rows of strings.
 */
#include "support/CsvReadBack.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QtDebug>

namespace {
// strict=True makes Python fail on malformed quoting, so the exit-code check below catches it;
// newline='' leaves quoted line breaks to the csv reader.
const char* kScript = "import csv, json, sys\n"
                      "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                      "    print(json.dumps(list(csv.reader(f, delimiter=';', strict=True))))\n";
}

QList<QStringList> readCsvWithPython(const QString& path)
{
    QProcess python;
    python.start("python3", {"-c", kScript, path});
    // A timeout or a nonzero exit gives an empty list.
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        qWarning() << "python3 could not read" << path << python.readAllStandardError();
        return {};
    }
    QList<QStringList> rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue& field : row.toArray())
            fields << field.toString();
        rows << fields;
    }
    return rows;
}
