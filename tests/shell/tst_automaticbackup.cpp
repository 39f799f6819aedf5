// The daily automatic backup: once a day per database, the newest few kept, and a failure said
// once a day instead of at every start.
#include "shell/AutomaticBackup.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>

class TestAutomaticBackup : public QObject
{
    Q_OBJECT
    QTemporaryDir m_config;

private slots:
    // Redirecting the configuration home keeps the record of which days have run inside the
    // temporary folder, away from the user's settings.
    void initTestCase() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path())); }

    void oncePerDayKeepingTheNewest()
    {
        TestDatabase db;
        QTemporaryDir folder;
        // At most 3 backups are kept.
        const AutomaticBackup backup(folder.filePath("Sicherung"), 3);
        const QDate first(2026, 12, 1);
        for (int day = 0; day < 5; ++day) {
            // On each of the five days the first run writes a backup and a second run on the same
            // day is NotDue.
            const AutomaticBackup::Outcome written = backup.runIfDue(db.path(), {}, first.addDays(day));
            QVERIFY2(written.kind == AutomaticBackup::Outcome::Kind::Written, qPrintable(written.details));
            QCOMPARE(backup.runIfDue(db.path(), {}, first.addDays(day)).kind, AutomaticBackup::Outcome::Kind::NotDue);
        }
        // Of the five daily backups, only the newest three remain; each is named after the
        // database's base name and the date.
        QCOMPARE(QDir(folder.filePath("Sicherung")).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"test-2026-12-03.fbk", "test-2026-12-04.fbk", "test-2026-12-05.fbk"}));
    }

    void failureSaidOnceADay()
    {
        TestDatabase db;
        QTemporaryDir folder;
        // A plain file called keinOrdner blocks the creation of the backup folder below it.
        QFile blocker(folder.filePath("keinOrdner"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const AutomaticBackup backup(folder.filePath("keinOrdner/Sicherung"), 7);
        const QDate today(2026, 12, 13);
        const AutomaticBackup::Outcome failed = backup.runIfDue(db.path(), {}, today);
        QCOMPARE(failed.kind, AutomaticBackup::Outcome::Kind::Failed);
        QVERIFY2(failed.cause.startsWith("Den Ordner"), qPrintable(failed.cause));
        // A failure also marks the day as done: a second run that day is NotDue, and the next day
        // it is tried again and fails again.
        QCOMPARE(backup.runIfDue(db.path(), {}, today).kind, AutomaticBackup::Outcome::Kind::NotDue);
        QCOMPARE(backup.runIfDue(db.path(), {}, today.addDays(1)).kind, AutomaticBackup::Outcome::Kind::Failed);
    }
};

QX_TEST_MAIN(TestAutomaticBackup)
#include "tst_automaticbackup.moc"
