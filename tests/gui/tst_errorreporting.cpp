// A failure escaping an event handler is shown, and the program goes on with its next event.
#include "data/DatabaseError.h"
#include "gui/ErrorDisplay.h"
#include "shell/CoreEnvironment.h"
#include "support/windows/ModalAnswers.h"

#include <QTest>

#include <functional>

namespace {
// Counts each User event and then calls the given function, so whatever that function throws
// leaves event().
class ThrowingObject : public QObject
{
public:
    explicit ThrowingObject(std::function<void()> fail)
        : m_fail(std::move(fail))
    { }
    int handled = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        // The event is counted before the call, so a throwing call still counts.
        ++handled;
        m_fail();
        return true;
    }

private:
    std::function<void()> m_fail;
};
}

class TestErrorReporting : public QObject
{
    Q_OBJECT
private slots:
    void failureOfAHandlerIsShown_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("engine error") << 0 << "lock conflict on no wait transaction";
        // A thrown int is no exception class, so its box shows unknownErrorText().
        QTest::newRow("no exception class") << 1 << unknownErrorText();
    }
    void failureOfAHandlerIsShown()
    {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        ModalAnswers answers;
        // Gives one answer for each of the two boxes.
        answers.answerMessage(QMessageBox::Ok).answerMessage(QMessageBox::Ok);
        ThrowingObject object([kind] {
            if (kind == 0)
                throw DatabaseError("lock conflict on no wait transaction");
            throw 42;
        });
        QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
        // A second event, handled only if the program goes on after the first failure.
        QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QCOMPARE(object.handled, 2);
        QCOMPARE(answers.messages().size(), 2);
        QCOMPARE(answers.messages().first().title, "Error");
        QCOMPARE(answers.messages().first().text, shown);
        QVERIFY(!shown.isEmpty());
    }
};

int main(int argc, char* argv[])
{
    ErrorReportingApplication app(argc, argv);
    prepareCoreEnvironment();
    TestErrorReporting test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_errorreporting.moc"
