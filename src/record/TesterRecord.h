#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <array>

/// One 256-byte tester record; accessors decode little-endian from the bytes, setters encode.
/// The same bytes come from a data file, from the tester's data frame and from T_PDATEN.DATEN,
/// so the record keeps every byte (also the reserved ones) and only interprets on access.
class TesterRecord
{
public:
    static constexpr int Size = 256;
    static constexpr int ValueCount = 12;
    static constexpr int AuxValueCount = 7;
    static constexpr int VisualItemCount = 4;

    TesterRecord(); // 256 zero bytes
    /// Copies up to 256 bytes and pads the rest with zero bytes.
    static TesterRecord fromBytes(QByteArrayView bytes);
    QByteArray toBytes() const; // exactly 256 bytes

    quint32 version() const;
    // Windows-1252 texts up to the first NUL, never beyond the field.
    QString pid() const;
    QString device_name() const;
    QString tester() const;
    QString customer() const;
    QString instrument_serial() const;
    quint32 test_date() const;
    quint32 measurements() const;
    quint32 options() const;
    quint32 measurements2() const;
    quint32 extra_flags() const;
    /// values[0..11] at offset 124 + 4 * index. A step word may select more pairs than the record
    /// holds; an index outside the array reads as NaN instead of spilling into the next field.
    float value(int index) const;
    float pe_test_current() const;
    float iso_test_voltage() const;
    float aux_value(int index) const; // aux_values[0..6] at offset 180 + 4 * index; NaN outside
    float floatAt(int offset) const;  // NaN unless 0 <= offset <= 252

    void set_version(quint32 v);
    void set_pid(const QString& text); // cut to the field width, rest NUL
    void set_device_name(const QString& text);
    void set_tester(const QString& text);
    void set_customer(const QString& text);
    void set_instrument_serial(const QString& text);
    void set_test_date(quint32 packed);
    void set_measurements(quint32 bits);
    void set_options(quint32 bits);
    void set_measurements2(quint32 bits);
    void set_extra_flags(quint32 bits);
    void set_value(int index, float v); // an index outside the array is ignored
    void set_pe_test_current(float v);
    void set_iso_test_voltage(float v);
    void set_aux_value(int index, float v); // an index outside the array is ignored

    // measurements
    bool measurementBit(int bit) const; // bit of measurements; false outside 0..31
    bool isPrcdLayout() const;          // measurements bit 13
    bool hasFunctionTest() const;       // measurements bit 15
    bool isAutomaticSequence() const;   // measurements bit 29
    bool isExpertMode() const;          // measurements bit 30
    /// The word whose bits 0..14 are the measurement steps: measurements2 in the PRCD step
    /// layout, measurements otherwise.
    quint32 stepWord() const;

    // options
    int testStandard() const;              // options bits 3-4: 0 VDE, 1 ÖVE, 2 NEN
    int carriedOptionBits() const;         // options bits 5-7, carried without meaning
    int protectionClass() const;           // options bits 8-10: 0 SK I, 1 SK II, 2 SK III, 3 SK Ie
    bool isDifferentialMethod() const;     // options bit 12; false = direct
    bool hasHeatingElements() const;       // options bit 15
    int prcdType() const;                  // options bits 17-18: 0 2-pole, 1 3-pole, 2 S, 3 none
    int prcdRampLimitBits() const;         // options bits 19-20
    bool isPrcdRampLimit10mA() const;      // any of bits 19-20 set; "< 30" mA otherwise
    bool visualItemPassed(int item) const; // options bits 24-27, item 0..3; false outside
    bool passed() const;                   // options bit 31

    // measurements2
    bool hasVisualInspection() const; // measurements2 bit 9

    // extra_flags
    bool prcdSubTestPassed(int subTest) const; // extra_flags bit 0..6; false outside

private:
    quint32 wordAt(int offset) const;
    void setWordAt(int offset, quint32 v);
    void setFloatAt(int offset, float v);
    QString textAt(int offset, int width) const;
    void setTextAt(int offset, int width, const QString& text);

    std::array<unsigned char, Size> m_bytes{};
};

QString formatTestDate(quint32 packed); // "%2d.%2d.%4d"
QDate testDateOf(quint32 packed);       // invalid QDate when the packed fields are no date
