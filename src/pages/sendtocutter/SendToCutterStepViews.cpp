#include "pages/sendtocutter/SendToCutterStepViews.h"

#include "controls/converters/ImageNameToImageSourceConverter.h"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <limits>

namespace editor {

QString EmbeddedPicturePath(const QString& name) { return QStringLiteral(":/images/") + name; }

StepPictureSizes& StepPictureSizes::LoadMat() {
    static StepPictureSizes sizes({1400, 600});
    return sizes;
}

StepPictureSizes& StepPictureSizes::InsertTools() {
    static StepPictureSizes sizes({700, 600});
    return sizes;
}

bool StepPictureSizes::ResolveResourceImageSize(const QString& name, WidthHeight& wh) {
    if (name.isEmpty()) {
        wh = {1, 1};
        return false;
    }
    if (const auto found = m_cache.constFind(name); found != m_cache.constEnd()) {
        wh = *found;
        return true;
    }
    const QString path = EmbeddedPicturePath(name);
    if (QFileInfo(path).isFile()) {
        ++m_reads;
        // The header is enough for the size.
        QImageReader reader(path);
        reader.setAutoDetectImageFormat(true);
        const QSize size = reader.size();
        if (size.isValid() && !size.isEmpty()) {
            wh = {double(size.width()), double(size.height())};
            m_cache.insert(name, wh);
            return true;
        }
    }
    wh = m_fallback;
    return true;
}

std::optional<double> CalculateImageControlHeight(double gridWidth, double gridHeight, const QMarginsF& padding,
                                                  double labelHeight, std::optional<WidthHeight> picture) {
    if (gridHeight <= 0) return std::nullopt;
    const double available = gridHeight - padding.top() - padding.bottom() - labelHeight;
    double fitted = std::numeric_limits<double>::max();
    if (picture) fitted = (gridWidth - padding.left() - padding.right()) / picture->W * picture->H;
    return std::min(available, fitted);
}

double InsertToolsColumnWidth(double width, double height) {
    const double w = width > height ? width - 222 : width;
    return (w - 4) * 0.5;
}

std::optional<QUrl> ImageSourceFromResName(const QString& name) {
    if (name.isEmpty()) return std::nullopt;
    const QString lower = name.toLower();
    if (lower.endsWith(QLatin1String(".svg")))
        return controls::ImageNameToImageSourceConverter::ImageSourceFromSvgResourceName(name);
    if (lower.endsWith(QLatin1String(".png")))
        return controls::ImageNameToImageSourceConverter::ImageSourceFromPngResourceName(name);
    const QString path = EmbeddedPicturePath(name);
    if (!QFileInfo(path).isFile()) return std::nullopt;
    return QUrl(QStringLiteral("qrc") + path);
}

bool ProgressRingFollower::Advance(int percentage) {
    bool rose = false;
    while (double(percentage) > m_fraction * 100) {
        m_fraction += 0.01;
        rose = true;
    }
    return rose;
}

} // namespace editor
