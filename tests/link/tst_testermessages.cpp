// What the program makes of the bytes the tester sends and what it sends itself: the receive ring,
// the message interpretation with the data frame, the identification reply and the start command.
#include "link/ReceiveRing.h"
#include "link/StartCommand.h"
#include "link/TesterLink.h"
#include "link/TesterMessageReader.h"
#include "link/TesterVersion.h"
#include "support/SampleRecords.h"
#include "support/SimulatedTester.h"
#include "support/TestMain.h"

#include <QSignalSpy>

namespace {
/// The receive path with the interpretation behind it, as the program wires them, without a port.
struct Receiver
{
    // The link never opens a port here; receive feeds it the bytes directly.
    TesterLink link;
    TesterMessageReader reader;
    // One entry per interpretation, in the order the link asked for them.
    QList<TesterMessageReader::Result> calls;
    // For each interpretation, how many bytes the ring had stored when it began, so a test can see
    // where within one delivery the reading started.
    QList<quint32> storedAtCall;

    Receiver()
    {
        QObject::connect(&link, &TesterLink::messagesArrived, [this] {
            storedAtCall << link.ring().writeCount();
            calls << reader.read(link.ring());
        });
    }
    QString statuses() const
    {
        // One character per call: the status character that ended it, or '-' when the call ended
        // without one.
        QString text;
        for (const auto& call : calls)
            text += call.status ? QChar(*call.status) : u'-';
        return text;
    }
};

/// A record with the frame's control bytes inside: the visual-inspection flag (0x02 at byte 121)
/// and the bytes 0x02, 0x03, 0x04, 0x06, 0x0A, 0x14, 0x15 at the start, the middle and the end.
TesterRecord recordWithControlBytes()
{
    TesterRecord record = sampleStandardRecord();
    record.set_pid("0815");
    record.set_instrument_serial("123456");
    // Raw bytes let the control values go into places where the record's fields would not put
    // them.
    QByteArray bytes = record.toBytes();
    const char controls[] = {0x02, 0x03, 0x04, 0x06, 0x0A, 0x14, 0x15};
    // Seven control bytes go in a run at 40 to 46, at every other byte from 100 to 112, and in a
    // run at 249 to 255, the last seven of the 256.
    for (int i = 0; i < 7; ++i) {
        bytes[40 + i] = controls[i];
        bytes[100 + 2 * i] = controls[i];
        bytes[249 + i] = controls[i];
    }
    bytes[0] = 0x14;
    bytes[1] = '1'; // a status message, were it read as one
    bytes[2] = 0x0A;
    // Rebuilding from the changed bytes gives the record that the tests compare with toBytes.
    return TesterRecord::fromBytes(bytes);
}
}

class TestTesterMessages : public QObject
{
    Q_OBJECT

private slots:
    void terminatorStartsTheInterpretationAtOnce()
    {
        Receiver r;
        r.link.receive(QByteArray::fromHex("41420443"));
        QCOMPARE(r.link.ring().writeCount(), 4u);
        // Four bytes arrived in one delivery, yet the interpretation ran with only three stored.
        // It started on the third byte, before the fourth was stored.
        QCOMPARE(r.storedAtCall, QList<quint32>{3});
    }

    // A message box of an interpretation lets more bytes arrive before the rest of a delivery was
    // stored; they are stored after it.
    void bytesArrivingDuringAnInterpretationKeepTheirOrder()
    {
        TesterLink link;
        int calls = 0;
        connect(&link, &TesterLink::messagesArrived, [&] {
            // Only the first call delivers more bytes, as a message box would let them in. The
            // nested delivery's terminator causes the second call.
            if (++calls == 1)
                link.receive("D\x0a");
        });
        // One terminator follows A, and BC come after it. The nested D and its terminator must be
        // stored after BC, not between.
        link.receive("A\x0a"
                     "BC");
        QCOMPARE(calls, 2);
        QByteArray stored;
        // Draining the ring byte by byte shows the order in which the bytes were stored.
        while (link.ring().unread() > 0)
            stored += char(link.ring().take());
        QCOMPARE(stored, QByteArray("A\nBCD\n"));
    }

    void ringCountsGrowPastItsSize()
    {
        Receiver r;
        QByteArray bytes(3000, 'x');
        // A terminator sits at every hundredth byte, indices 99, 199 up to 2999, so the last byte
        // ends a message and every byte gets read.
        for (int i = 99; i < bytes.size(); i += 100)
            bytes[i] = 0x0A;
        r.link.receive(bytes);
        // Both counts reach 3000 rather than wrapping at the ring's size, and nothing is left
        // unread.
        QCOMPARE(r.link.ring().writeCount(), 3000u);
        QCOMPARE(r.link.ring().readCount(), 3000u);
        QCOMPARE(r.link.ring().unread(), 0);
    }

    void interpretation_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("statuses"); // per call: the status that ended it, '-' for none
        QTest::addColumn<bool>("acknowledged");
        QTest::addColumn<int>("unread");
        QTest::newRow("two heartbeats in two calls") << QByteArray::fromHex("14340a14340a") << "44" << false << 0;
        QTest::newRow("all status characters")
            << QByteArray::fromHex("14300a14310a14320a14330a14350a14360a14370a") << "0123567" << false << 0;
        // A 0x14 without a valid status character after it gives no status. The next row shows
        // that an acknowledgement after it still counts.
        QTest::newRow("no status character: 0x14 dropped") << QByteArray::fromHex("14380a") << "-" << false << 0;
        QTest::newRow("0x14 before an acknowledgement") << QByteArray::fromHex("14060a") << "-" << true << 0;
        QTest::newRow("acknowledgement") << QByteArray::fromHex("060a") << "-" << true << 0;
        // The call stops at the negative acknowledgement, and the two bytes after it stay in the
        // ring unread.
        QTest::newRow("negative acknowledgement stops the call") << QByteArray::fromHex("15060a") << "-" << false << 2;
        // The leading garbage ends a first call that finds no status. A second call then reads the
        // status, which gives "-4".
        QTest::newRow("garbage around a status") << QByteArray::fromHex("41ff0314340a") << "-4" << false << 0;
        // A terminator between 0x14 and its status character splits them into two calls, and
        // neither reports a status.
        QTest::newRow("status split by its terminator") << QByteArray::fromHex("14030a") << "--" << false << 0;
    }
    void interpretation()
    {
        QFETCH(QByteArray, bytes);
        Receiver r;
        r.link.receive(bytes);
        QTEST(r.statuses(), "statuses");
        bool acknowledged = false;
        for (const auto& call : r.calls)
            acknowledged |= call.acknowledged;
        QTEST(acknowledged, "acknowledged");
        QTEST(r.link.ring().unread(), "unread");
    }

    // Record bytes are taken by count, whatever their value, delivered at once or in two parts
    // split anywhere.
    void dataFrameWithControlBytes()
    {
        const TesterRecord record = recordWithControlBytes();
        const QByteArray message
            = QByteArray::fromHex("14340a") + SimulatedTester::dataFrame(record) + SimulatedTester::status('1');
        // Every split from 0 to the full length is tried, so each byte, control bytes included,
        // once begins the second delivery. Each split gets a fresh Receiver.
        for (int split = 0; split <= message.size(); ++split) {
            Receiver r;
            r.link.receive(message.left(split));
            r.link.receive(message.mid(split));
            QVERIFY2(r.reader.recordComplete(), qPrintable(QString("split at %1").arg(split)));
            QCOMPARE(r.reader.record().toBytes(), record.toBytes());
            // Calls without a status are dropped from the text. The heartbeat's 4 and the final 1
            // must stay in order, with no status taken from inside the record.
            QCOMPARE(r.statuses().remove(u'-'), QString("41"));
        }
    }

    void frameCutShortIsIncomplete()
    {
        Receiver r;
        // A frame start with only 100 record bytes, followed directly by a status message.
        r.link.receive("\x02"
                       "D"
                       + QByteArray(100, 'x') + SimulatedTester::status('1'));
        QCOMPARE(r.statuses(), QString("-")); // the status bytes went into the record
        QVERIFY(!r.reader.recordComplete());
        // The reader is still waiting for the rest of the record.
        QVERIFY(r.reader.frameInProgress());
        r.reader.abandonFrame(); // the tester stopped in the middle: what comes next is new
        r.link.receive(SimulatedTester::status('1'));
        // After the frame is abandoned, the same status bytes are read as a status in a second
        // call, and still no record is complete.
        QCOMPARE(r.statuses(), QString("-1"));
        QVERIFY(!r.reader.recordComplete());
    }

    // Counting alone would splice a cut frame with what follows it into one record; a frame
    // counts only with its 0x03 right after its 256 bytes.
    void frameEndsWhereItsLengthSays_data()
    {
        // The record full of control bytes defeats any end detection that goes by byte values.
        const QByteArray whole = SimulatedTester::dataFrame(recordWithControlBytes());
        // The first 102 bytes, the frame's two leading bytes plus 100 record bytes, followed by an
        // end byte far too early.
        const QByteArray cut = whole.left(2 + 100) + '\x03';
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("discarded");
        QTest::newRow("whole") << whole << true << false;
        // The frame's last byte gives way to an x and the 0x03 comes one byte late, so the frame
        // is discarded.
        QTest::newRow("a byte too many") << whole.chopped(1) + "x\x03" << false << true;
        QTest::newRow("cut, then status, heartbeats and a whole frame")
            << cut + SimulatedTester::status('1') + SimulatedTester::heartbeat() + SimulatedTester::heartbeat() + whole
            << false << true;
        // With nothing in between, the whole frame's bytes would fill up the cut frame's count.
        QTest::newRow("cut, then a whole frame") << cut + whole << false << true;
    }
    void frameEndsWhereItsLengthSays()
    {
        QFETCH(QByteArray, bytes);
        Receiver r;
        // Every row ends with a final status, so each frame is judged after all its bytes have
        // come in.
        r.link.receive(bytes + SimulatedTester::status('1'));
        bool discarded = false;
        for (const auto& call : r.calls)
            discarded |= call.frameDiscarded;
        QTEST(discarded, "discarded");
        QTEST(r.reader.recordComplete(), "complete");
        // The record is compared only when complete; an incomplete one is not checked here.
        if (r.reader.recordComplete())
            QCOMPARE(r.reader.record().toBytes(), recordWithControlBytes().toBytes());
    }

    void version_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<qint32>("version");
        QTest::addColumn<int>("unreadAfter");
        // Every reply starts with the same fixed head. The bytes after it give the version lowest
        // byte first: 01 00 00 07 gives 0x07000001.
        const QByteArray head = QByteArray::fromHex("11000a0300040000000a");
        QTest::newRow("accepted") << head + QByteArray::fromHex("01000007") + QByteArray(6, '\0') << 0x07000001 << 0;
        // The value comes back as read even for this refused version. takeVersion itself does not
        // refuse it.
        QTest::newRow("the newest refused") << head + QByteArray::fromHex("00000007") << 0x07000000 << 0;
        // Two bytes 01 02 after the head give 0x0201, the missing high bytes counting as 0.
        QTest::newRow("short: missing bytes are 0") << head + QByteArray::fromHex("0102") << 0x0201 << 0;
        QTest::newRow("nothing") << QByteArray() << 0 << 0;
        // Bytes without the head are not taken: all 50 stay unread and the version is 0.
        QTest::newRow("50 bytes: no identification") << QByteArray(50, '\x07') << 0 << 50;
    }
    void version()
    {
        QFETCH(QByteArray, reply);
        ReceiveRing ring;
        // The ring is filled directly, without a link, so takeVersion sees only the reply.
        for (const char c : reply)
            ring.store(static_cast<unsigned char>(c));
        QTEST(testerversion::takeVersion(ring), "version");
        QTEST(ring.unread(), "unreadAfter");
    }

    // The reply holds terminator bytes; while it is awaited they start no interpretation.
    void identificationOverPseudoTerminal()
    {
        SimulatedTester tester;
        tester.setIdentificationReply(QByteArray::fromHex("110a0a03040a0a0a0a0a01000007") + QByteArray(6, '\x0a'));
        TesterLink link;
        PortSettings settings;
        settings.portName = tester.portPath();
        link.setPortSettings(settings);
        QSignalSpy interpretations(&link, &TesterLink::messagesArrived);
        QVERIFY(link.open());
        QCOMPARE(link.queryTesterVersion(), 0x07000001);
        QCOMPARE(interpretations.count(), 0);
        QCOMPARE(tester.identificationRequests(), 1);
        // The query consumed the whole reply from the ring, terminator bytes included.
        QCOMPARE(link.ring().unread(), 0);
    }

    void startCommand_data()
    {
        QTest::addColumn<quint32>("options");
        QTest::addColumn<double>("ratedPower");
        QTest::addColumn<QByteArray>("command");
        // Protection class II alone adds no power field. The fields are options, measurement
        // count, pid and designation, between the leading and trailing control bytes.
        QTest::newRow("protection class II") << 256u << 2.5 << QByteArray("\x01,256,3,4711,BOHRMASCHINE,\x04");
        // Bit 15 alone appends the rated power, rounded half to even: 2.5 gives 2, 3.5 gives 4.
        QTest::newRow("bit 15: power, half down to even")
            << 0x8000u << 2.5 << QByteArray("\x01,32768,3,4711,BOHRMASCHINE,2,\x04");
        QTest::newRow("bit 15: power, half up to even")
            << 0x8000u << 3.5 << QByteArray("\x01,32768,3,4711,BOHRMASCHINE,4,\x04");
        // With bit 16 or bit 31 set next to bit 15 there is no power field. The options are
        // written as unsigned decimals, 0x80008000 as 2147516416.
        QTest::newRow("bit 16 too: no power") << 0x18000u << 2.5 << QByteArray("\x01,98304,3,4711,BOHRMASCHINE,\x04");
        QTest::newRow("bit 31 too: no power")
            << 0x80008000u << 2.5 << QByteArray("\x01,2147516416,3,4711,BOHRMASCHINE,\x04");
    }
    void startCommand()
    {
        QFETCH(quint32, options);
        QFETCH(double, ratedPower);
        StartDevice device;
        device.measurementOptions = options;
        device.measurements = 3;
        device.pid = "4711";
        device.designation = "BOHRMASCHINE";
        device.ratedPower = ratedPower;
        // The leading :: picks the free function startCommand, which the slot of the same name
        // would otherwise hide.
        QTEST(::startCommand(device), "command");
    }

    void designationInWindows1252()
    {
        StartDevice device;
        device.pid = "1";
        // The ü must come out as the single Windows-1252 byte 0xFC, not as UTF-8.
        device.designation = "Kühlschrank";
        QCOMPARE(::startCommand(device),
                 QByteArray("\x01,0,0,1,K\xfc"
                            "hlschrank,\x04"));
        // A default StartDevice gives zero options and measurements, an empty pid and designation,
        // and no power field.
        QCOMPARE(::startCommand({}), QByteArray("\x01,0,0,,,\x04"));
    }

    void roundedRatedPower_data()
    {
        QTest::addColumn<double>("watts");
        QTest::addColumn<QString>("text");
        // Rounding is half to even: 0.5 gives 0, 1.5 gives 2, -2.5 gives -2. The row for -0.4
        // gives 0 with no minus sign.
        QTest::newRow("0.5") << 0.5 << "0";
        QTest::newRow("1.5") << 1.5 << "2";
        QTest::newRow("-0.4") << -0.4 << "0";
        QTest::newRow("-2.5") << -2.5 << "-2";
        // 2000.49 is below the half, so it gives 2000.
        QTest::newRow("2000.49") << 2000.49 << "2000";
    }
    void roundedRatedPower()
    {
        QFETCH(double, watts);
        // The free function is called with :: because the slot of the same name would hide it.
        QTEST(::roundedRatedPower(watts), "text");
    }
};

QX_TEST_MAIN(TestTesterMessages)
#include "tst_testermessages.moc"
