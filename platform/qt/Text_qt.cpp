// Windows-1252 is Latin-1 with printable characters in 0x80–0x9F; the five bytes it leaves
// undefined keep their Latin-1 (C1) meaning, so every byte survives the round trip.
#include "platform/qt/Text_qt.h"

#include <QList>
#include <algorithm>
#include <array>

#include "platform/TextFold.h"

namespace mfx::qt {

namespace {

constexpr std::array<char16_t, 32> kHighRow = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendBytes(std::string& bytes, char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        bytes.push_back(static_cast<char>(static_cast<unsigned char>(cp)));
        return;
    }
    for (std::size_t i = 0; i < kHighRow.size(); ++i) {
        if (kHighRow[i] == cp) {
            bytes.push_back(static_cast<char>(static_cast<unsigned char>(0x80 + i)));
            return;
        }
    }
    const std::string_view folded = FoldTo1252(cp);
    bytes.append(folded.empty() ? std::string_view("?") : folded);
}

} // namespace

QString ToQString(std::string_view bytes) {
    // Written in place: appending unit by unit costs a call and a capacity check per byte,
    // and every entry of every list passes through here.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? kHighRow[b - 0x80u] : char16_t{b});
    }
    return text;
}

std::string ToBytes(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const char32_t cp : text.toUcs4()) {
        AppendBytes(bytes, cp);
    }
    return bytes;
}

int BytePosition(const QString& text, int position) {
    const qsizetype units = std::clamp<qsizetype>(position, 0, text.size());
    return static_cast<int>(ToBytes(text.left(units)).size());
}

} // namespace mfx::qt
