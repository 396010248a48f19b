// Icons and strings from the resource data generated from the program's one resource source.
#include "platform/qt/Resources_qt.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <map>
#include <memory>

#include "platform/Templates.h"

namespace mfx {

namespace {

QImage ToImage(const IconImage& image) {
    QImage result(image.width, image.height, QImage::Format_ARGB32);
    const auto width = static_cast<std::size_t>(image.width);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::size_t at =
                static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x);
            QRgb colour = qRgba(0, 0, 0, 0);
            if (at < image.pixels.size() && image.pixels[at] < image.palette.size()) {
                const std::uint32_t rgb = image.palette[image.pixels[at]];
                colour = qRgb(static_cast<int>((rgb >> 16) & 0xFFu),
                              static_cast<int>((rgb >> 8) & 0xFFu), static_cast<int>(rgb & 0xFFu));
            }
            result.setPixel(x, y, colour);
        }
    }
    return result;
}

} // namespace

HICON LoadIcon(UINT nIDResource) {
    // Loaded once and shared, as Win32 shares the icons of a module.
    static std::map<UINT, std::unique_ptr<IconHandle>> loaded;
    if (auto it = loaded.find(nIDResource); it != loaded.end()) {
        return it->second.get();
    }
    const IconTemplate* icon = FindIconTemplate(nIDResource);
    if (icon == nullptr || icon->images.empty()) {
        return nullptr;
    }
    auto handle = std::make_unique<IconHandle>();
    for (const IconImage& image : icon->images) {
        handle->images.push_back(ToImage(image));
    }
    HICON result = handle.get();
    loaded.emplace(nIDResource, std::move(handle));
    return result;
}

std::string LoadString(UINT nID) {
    return std::string(FindStringResource(nID));
}

} // namespace mfx

namespace mfx::qt {

QIcon IconOf(HICON hIcon) {
    QIcon icon;
    if (hIcon == nullptr || QGuiApplication::instance() == nullptr) {
        return icon;
    }
    for (const QImage& image : hIcon->images) {
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace mfx::qt
