#include "pages/sendtocutter/SendToCutterStepViewTypes.h"

#include "pages/sendtocutter/SendToCutterPopupPageViewModel.h"

namespace editor {

QVariant SendToCutterStepPictures::loadMatImageHeight(double gridWidth, double gridHeight, double left, double top,
                                                      double right, double bottom, double labelHeight,
                                                      const QString& name) const {
    WidthHeight wh;
    std::optional<WidthHeight> picture;
    if (StepPictureSizes::LoadMat().ResolveResourceImageSize(name, wh)) picture = wh;
    const auto height =
        CalculateImageControlHeight(gridWidth, gridHeight, QMarginsF(left, top, right, bottom), labelHeight, picture);
    return height ? QVariant(*height) : QVariant();
}

QVariant SendToCutterStepPictures::insertToolsImageHeight(double width, double height, const QString& name) const {
    WidthHeight wh;
    if (!StepPictureSizes::InsertTools().ResolveResourceImageSize(name, wh)) return {};
    return wh.H * InsertToolsColumnWidth(width, height) / wh.W;
}

QVariantMap SendToCutterStepPictures::imageSource(const QString& name) const {
    const auto source = ImageSourceFromResName(name);
    if (!source) return {{QStringLiteral("set"), false}};
    return {{QStringLiteral("set"), true}, {QStringLiteral("source"), *source}};
}

void ProgressRingFollowerItem::advance(int percentage) {
    if (m_follower.Advance(percentage)) emit fractionChanged();
}

void ProgressRingFollowerItem::reset() {
    const bool changed = m_follower.Fraction() != 0;
    m_follower.Reset();
    if (changed) emit fractionChanged();
}

bool LeftPenPicture::make(QObject* pictures) {
    auto* source = qobject_cast<SendToCutterPictures*>(pictures);
    shell::ImageSource picture = source ? source->MakeColoredLeftPenToolImage() : shell::ImageSource();
    if (picture.isNull()) return false;
    m_picture = std::move(picture);
    emit sourceChanged();
    return true;
}

} // namespace editor
