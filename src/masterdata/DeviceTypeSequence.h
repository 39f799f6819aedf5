#pragma once

#include <QList>
#include <QString>

/// The working state of the device-type editor: class, norm and interval positions and the two
/// words MESSUNG (test steps) and MESSUNGOPT (options) that the tester runs a type's test with.
/// Every control of the editor changes exactly the bits kept here.
class DeviceTypeSequence
{
public:
    enum ProtectionClass { SkI = 0, SkII = 1, SkIII = 2, SkIe = 3 };

    /// One entry of a class's check list: its text and the bit of the test-step word.
    struct StepItem
    {
        QString text;
        int bit;
    };
    /// SK I and SK Ie share one list.
    static QList<StepItem> stepItems(int protectionClass);
    static const QStringList& normTexts();
    static const QStringList& classTexts();
    static const QStringList& intervalTexts();

    /// Takes the stored values of a type; indices below 0 count as 0.
    void load(int classIndex, int normIndex, int intervalIndex, quint32 options, quint32 steps);

    int classIndex() const { return m_class; }
    int normIndex() const { return m_norm; }
    int intervalIndex() const { return m_interval; }
    quint32 messungOptWord() const { return m_options; }
    quint32 messungWord() const { return m_steps; }

    /// Bits 8-9 take the class; a new class clears the test-step word, except SK Ie, which keeps
    /// it and sets bit 15 of the option word (heating elements).
    void chooseClass(int classIndex);
    /// Bits 3-4 take the tester's standard of the norm: the newer German norms are VDE tests.
    void chooseNorm(int normIndex);
    void chooseInterval(int intervalIndex) { m_interval = std::max(intervalIndex, 0); }

    void setDifferentialMethod(bool on) { setBit(m_options, 12, on); } // "differenz"
    void setExpertMode(bool on) { setBit(m_steps, 30, on); }           // "experte"
    void setAutomaticSequence(bool on) { setBit(m_steps, 29, on); }    // "automatisch"
    void setFunctionTest(bool on) { setBit(m_steps, 15, on); }         // "Mit Funktionstest"
    void setStep(int bit, bool on) { setBit(m_steps, bit, on); }

    bool differentialMethod() const { return hasBit(m_options, 12); }
    bool heatingElements() const { return hasBit(m_options, 15); }
    bool expertMode() const { return hasBit(m_steps, 30); }
    bool automaticSequence() const { return hasBit(m_steps, 29); }
    bool functionTest() const { return hasBit(m_steps, 15); }
    bool step(int bit) const { return hasBit(m_steps, bit); }

private:
    static void setBit(quint32& word, int bit, bool on);
    static bool hasBit(quint32 word, int bit) { return (word >> bit) & 1u; }

    int m_class = 0;
    int m_norm = 0;
    int m_interval = 0;
    quint32 m_options = 0;
    quint32 m_steps = 0;
};
