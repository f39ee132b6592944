/*
 * Turns file bytes into text. A leading byte order mark selects UTF-8 or UTF-16 and is dropped;
 * without one the bytes are tried as UTF-8, and the decoder's error flag sends them instead to the
 * table-driven Windows-1252 reading.
 */
#include "platform/tekstkoding.h"

#include <QStringDecoder>

namespace Tekstkoding {

namespace {

// 0x80..0x9F of Windows-1252; the rest of the code page equals Latin-1.
constexpr char16_t windows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString dekodMed(QStringConverter::Encoding koding, const QByteArray& bytes, bool* feil)
{
    QStringDecoder dekoder(koding, QStringConverter::Flag::Stateless);
    QString tekst = dekoder.decode(bytes);
    if (feil)
        *feil = dekoder.hasError();
    return tekst;
}

} // namespace

QString fraWindows1252(const QByteArray& bytes)
{
    QString tekst;
    tekst.reserve(bytes.size());
    for (const char tegn : bytes) {
        const auto byte = static_cast<unsigned char>(tegn);
        // Bytes outside 0x80..0x9F keep their own value as the code point, 0x41 giving U+0041;
        // bytes inside index the table at byte minus 0x80.
        tekst.append(byte >= 0x80 && byte <= 0x9F ? QChar(windows1252[byte - 0x80]) : QChar(byte));
    }
    return tekst;
}

QString dekod(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return dekodMed(QStringConverter::Utf8, bytes.mid(3), nullptr);
    if (bytes.startsWith("\xFF\xFE"))
        return dekodMed(QStringConverter::Utf16LE, bytes.mid(2), nullptr);
    if (bytes.startsWith("\xFE\xFF"))
        return dekodMed(QStringConverter::Utf16BE, bytes.mid(2), nullptr);

    bool feil = false;
    QString tekst = dekodMed(QStringConverter::Utf8, bytes, &feil);
    // A single invalid sequence makes the whole input be read as Windows-1252.
    return feil ? fraWindows1252(bytes) : tekst;
}

} // namespace Tekstkoding
