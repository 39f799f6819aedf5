// The bit rules of the device-type editor's test sequence, without windows.
#include "masterdata/DeviceTypeSequence.h"

#include <QTest>

#include <functional>

using Steps = std::function<void(DeviceTypeSequence&)>;
// Registering Steps with Qt's meta-type system lets a lambda be stored in a data-table column and
// read back with QFETCH, which addColumn<Steps> requires.
Q_DECLARE_METATYPE(Steps)

class TestDeviceTypeSequence : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives a stored options word and steps word, a lambda with the user's choices, and
    // the two words expected after those choices run.
    void userChoices_data()
    {
        QTest::addColumn<quint32>("storedOptions");
        QTest::addColumn<quint32>("storedSteps");
        QTest::addColumn<Steps>("choices");
        QTest::addColumn<quint32>("options");
        QTest::addColumn<quint32>("steps");
        using S = DeviceTypeSequence;
        // Class SK II puts 0x100 into the options word, and steps 1 and 4 set bits 1 and 4 of the
        // steps word: 0x2 | 0x10 = 0x12.
        QTest::newRow("SK II with insulation and touch current") << 0u << 0u << Steps([](S& s) {
            s.chooseClass(S::SkII);
            s.setStep(1, true);
            s.setStep(4, true);
        }) << 0x100u << 0x12u;
        QTest::newRow("SK III with SELV and PELV") << 0u << 0u << Steps([](S& s) {
            s.chooseClass(S::SkIII);
            s.setStep(9, true);
            s.setStep(10, true);
        }) << 0x200u << 0x600u;
        // Choosing SK Ie writes 0x300 into the class bits and adds bit 15, which gives 0x8300,
        // while the stored steps 0x800B are kept.
        QTest::newRow("SK Ie keeps the sequence, sets heating elements")
            << 0u << 0x800Bu << Steps([](S& s) { s.chooseClass(S::SkIe); }) << 0x8300u << 0x800Bu;
        QTest::newRow("back to SK I clears the sequence, heating elements stay") << 0u << 0x800Bu << Steps([](S& s) {
            s.chooseClass(S::SkIe);
            s.chooseClass(S::SkI);
        }) << 0x8000u << 0u;
        // Expert and automatic mode set bits 29 and 30 (0x60000000) of the steps word and leave
        // every other bit as it was, so 0x8013 becomes 0x60008013.
        QTest::newRow("experte and automatisch touch nothing else") << 0x1234u << 0x8013u << Steps([](S& s) {
            s.setExpertMode(true);
            s.setAutomaticSequence(true);
        }) << 0x1234u << 0x60008013u;
        QTest::newRow("standard and manuell clear their bits only") << 0u << 0x60000001u << Steps([](S& s) {
            s.setExpertMode(false);
            s.setAutomaticSequence(false);
        }) << 0u << 0x1u;
        QTest::newRow("unchecking insulation keeps the protective conductor")
            << 0u << 0x3u << Steps([](S& s) { s.setStep(1, false); }) << 0u << 0x1u;
        // Norm 2 writes 0b10 into bits 3-4, so 0xFF loses bit 3 and becomes 0xF7, while every bit
        // outside 3-4 keeps its one.
        QTest::newRow("norm replaces bits 3-4 only")
            << 0xFFFF00FFu << 0u << Steps([](S& s) { s.chooseNorm(2); }) << 0xFFFF00F7u << 0u;
        // Norm 3 clears bit 4 and norm 4 clears bit 3, and in both cases the top bit stays set.
        QTest::newRow("DIN EN 50699 is a VDE test for the tester")
            << 0x80000010u << 0u << Steps([](S& s) { s.chooseNorm(3); }) << 0x80000000u << 0u;
        QTest::newRow("DIN EN 50678 is a VDE test for the tester")
            << 0x80000008u << 0u << Steps([](S& s) { s.chooseNorm(4); }) << 0x80000000u << 0u;
        // With SK II, bits 8-9 become 01, so 0x1F00 becomes 0x1D00, and the stored steps 0x5 are
        // cleared.
        QTest::newRow("class replaces bits 8-9 only")
            << 0x80001F00u << 0x5u << Steps([](S& s) { s.chooseClass(S::SkII); }) << 0x80001D00u << 0u;
        QTest::newRow("differenz and function test") << 0u << 0u << Steps([](S& s) {
            s.setDifferentialMethod(true);
            s.setFunctionTest(true);
        }) << 0x1000u << 0x8000u;
        // The top bit of both words survives a change, so the words must be handled as unsigned
        // 32-bit values; step 0 only adds bit 0.
        QTest::newRow("words with the top bit set stay unsigned")
            << 0x80000000u << 0x80000000u << Steps([](S& s) { s.setStep(0, true); }) << 0x80000000u << 0x80000001u;
    }
    void userChoices()
    {
        QFETCH(quint32, storedOptions);
        QFETCH(quint32, storedSteps);
        QFETCH(Steps, choices);
        DeviceTypeSequence sequence;
        // The three index arguments are zero, so only the two stored words differ between rows.
        sequence.load(0, 0, 0, storedOptions, storedSteps);
        choices(sequence);
        QTEST(sequence.messungOptWord(), "options");
        QTEST(sequence.messungWord(), "steps");
    }

    void stepListsByClass()
    {
        using S = DeviceTypeSequence;
        // The substitute leakage current is bit 2 in the SK I list but bit 5 for SK II.
        QCOMPARE(S::stepItems(S::SkI).at(2).bit, 2);
        // The position in a step list is not the bit number: entry 1 of the SK II list maps to bit
        // 5, so callers must read the bit field.
        QCOMPARE(S::stepItems(S::SkII).at(1).text, "Ersatzableitstrom");
        QCOMPARE(S::stepItems(S::SkII).at(1).bit, 5);
        QCOMPARE(S::stepItems(S::SkIe).size(), 5);
        QCOMPARE(S::stepItems(S::SkIII).at(2).bit, 10);
        QCOMPARE(S::intervalTexts().at(0), "3   -   Monate");
    }

    void negativeIndicesBecomeZero()
    {
        DeviceTypeSequence sequence;
        // Negative stored indices are raised to zero, not kept.
        sequence.load(-1, -1, -1, 0, 0);
        QCOMPARE(sequence.classIndex(), 0);
        QCOMPARE(sequence.normIndex(), 0);
        QCOMPARE(sequence.intervalIndex(), 0);
    }
};

QTEST_GUILESS_MAIN(TestDeviceTypeSequence)
#include "tst_devicetypesequence.moc"
