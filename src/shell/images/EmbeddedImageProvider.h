#pragma once
// "image://embedded/<name>": embedded SVG icons drawn as PNG (SvgUtility) and
// published image bytes (ImageSource). The bytes are decoded anew on each request.
#include <QQuickImageProvider>

namespace shell {

class SvgUtility;

class EmbeddedImageProvider final : public QQuickImageProvider {
public:
    static constexpr const char* kProviderId = "embedded";
    // Keys of published bytes start with this; resource names never do.
    static constexpr const char* kPublishedPrefix = "~published/";

    explicit EmbeddedImageProvider(SvgUtility& svgUtility);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    SvgUtility& m_svg;
};

} // namespace shell
