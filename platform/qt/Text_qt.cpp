#include "platform/qt/Text_qt.h"

#include <QList>
#include <algorithm>

#include "platform/TextFold.h"

namespace mfx::qt {

QString ToQString(std::string_view bytes) {
    // Written in place: appending unit by unit costs a call and a capacity check per byte,
    // and every entry of every list passes through here.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(CharOf1252(b));
    }
    return text;
}

std::string ToBytes(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const char32_t cp : text.toUcs4()) {
        Append1252(bytes, cp);
    }
    return bytes;
}

int BytePosition(const QString& text, int position) {
    const qsizetype units = std::clamp<qsizetype>(position, 0, text.size());
    return static_cast<int>(ToBytes(text.left(units)).size());
}

} // namespace mfx::qt
