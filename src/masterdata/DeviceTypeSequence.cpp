/*
 * Holds the device-type editor's class, norm and interval positions together with the option and
 * step words, and serves the static choice lists. chooseClass and chooseNorm each rewrite only
 * their own bit field of the option word. All other bits keep the values passed to load or set by
 * the setters.
 */
#include "masterdata/DeviceTypeSequence.h"

#include "data/NormLookup.h"

#include <algorithm>

QList<DeviceTypeSequence::StepItem> DeviceTypeSequence::stepItems(int protectionClass)
{
    // Every class other than SK II and SK III gets the five-item list, including SK Ie and
    // out-of-range values.
    switch (protectionClass) {
    case SkII:
        return {{"Isolationswiderstand", 1}, {"Ersatzableitstrom", 5}, {"Berührungsstrom", 4}};
    case SkIII:
        return {{"Isolationswiderstand", 1}, {"SELV", 9}, {"PELV", 10}};
    default:
        return {{"Schutzleiterwiderstand", 0},
                {"Isolationswiderstand", 1},
                {"Ableistrom(Ersatz)", 2},
                {"Ableistrom", 3},
                {"Berührungsstrom", 4}};
    }
}

const QStringList& DeviceTypeSequence::normTexts()
{
    return normlookup::texts();
}

const QStringList& DeviceTypeSequence::classTexts()
{
    static const QStringList texts = {"SK I", "SK II", "SK III", "SK Ie"};
    return texts;
}

const QStringList& DeviceTypeSequence::intervalTexts()
{
    static const QStringList texts
        = {"3   -   Monate", "6   -   Monate", "12 -   Monate", "18 -   Monate", "24 -   Monate"};
    return texts;
}

void DeviceTypeSequence::load(int classIndex, int normIndex, int intervalIndex, quint32 options, quint32 steps)
{
    // The words are taken as stored, even if their class bits do not match classIndex.
    m_class = std::max(classIndex, 0);
    m_norm = std::max(normIndex, 0);
    m_interval = std::max(intervalIndex, 0);
    m_options = options;
    m_steps = steps;
}

void DeviceTypeSequence::chooseClass(int classIndex)
{
    m_class = std::max(classIndex, 0);
    // Clears bits 8-9 and puts the low two bits of the class index there. Example: SK III (2)
    // gives 0x200.
    m_options = (m_options & ~0x300u) | ((quint32(m_class) & 0x3u) << 8);
    // For SK Ie bit 15 is set. For any other class bit 15 is left as it was, and only the step
    // word is cleared.
    if (m_class == SkIe)
        setBit(m_options, 15, true);
    else
        m_steps = 0;
}

void DeviceTypeSequence::chooseNorm(int normIndex)
{
    m_norm = std::max(normIndex, 0);
    // Clears bits 3-4 and puts the norm's tester standard in its place.
    m_options = (m_options & ~0x18u) | (quint32(normlookup::testerStandard(m_norm)) << 3);
}

// bit must lie in 0-31, because shifting 1u by 32 or more is undefined.
void DeviceTypeSequence::setBit(quint32& word, int bit, bool on)
{
    if (on)
        word |= 1u << bit;
    else
        word &= ~(1u << bit);
}
