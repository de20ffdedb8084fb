// The load-mat page's picture and instruction, and the pen picture tinted in
// the pen's colour for the insert-tools page.
#include "pages/sendtocutter/SendToCutterPictures.h"

#include "pages/sendtocutter/SendToCutterStepViews.h"
#include "editor/sendtocutter/SendToCutterEnums.h"
#include "gfx/Canvas.h"
#include "gfx/Codec.h"
#include "gfx/Modulate.h"
#include "gfx/PngEncoder.h"
#include "shell/localisation/II18nExtensions.h"

#include <QFile>
#include <QHash>
#include <QMutex>

#include <algorithm>
#include <span>

namespace editor {

using shell::LanguageKeys;

namespace {

constexpr const char* kPicturePrefix = "Stitchwork.Assets.Images.";

std::optional<gfx::Image> DecodeEmbedded(const QString& name) {
    // The pictures are built in and immutable: each is decoded once.
    static QMutex lock;
    static QHash<QString, gfx::Image> decodedByName;
    const QMutexLocker locker(&lock);
    if (const auto found = decodedByName.constFind(name); found != decodedByName.cend()) return *found;
    QFile file(EmbeddedPicturePath(name));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    auto decoded = gfx::Codec::decode(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
    if (!decoded.ok()) return std::nullopt;
    decodedByName.insert(name, decoded.image);
    return std::move(decoded.image);
}

// A colour channel as the drawing library takes it: x 255, truncated.
unsigned Byte(float channel) { return unsigned(std::clamp(channel, 0.0f, 1.0f) * 255); }

} // namespace

SendToCutterPictures::SendToCutterPictures(std::shared_ptr<const shell::II18n> i18n, QObject* parent)
    : shell::BindableBase(parent), m_i18n(std::move(i18n)) {}

QString SendToCutterPictures::Text(LanguageKeys key) const { return shell::II18nExtensions::GetString2(*m_i18n, key); }

void SendToCutterPictures::InitialiseLoadMatPage(cutter::CraftingMachineSize machineSize, int cutType) {
    const QString family = machineSize == cutter::CraftingMachineSize::_12inch ? QStringLiteral("machine12")
                                                                               : QStringLiteral("machine24");
    QString picture = QStringLiteral("_mat_normal.png");
    bool flip = false;
    bool printAndCut = false;
    switch (SendToCutterType(cutType)) {
    case SendToCutterType::reversed: picture = QStringLiteral("_mat_reversed.png"), flip = true; break;
    case SendToCutterType::print: picture = QStringLiteral("_mat_print.png"), printAndCut = true; break;
    case SendToCutterType::no_mat_normal: picture = QStringLiteral("_no_mat_normal.png"); break;
    case SendToCutterType::no_mat_reversed: picture = QStringLiteral("_no_mat_reversed.png"), flip = true; break;
    case SendToCutterType::no_mat_print: picture = QStringLiteral("_no_mat_print.png"), printAndCut = true; break;
    default: break;
    }
    SetIsFlipForReverseCutting(flip);
    SetIsPrintAndCut(printAndCut);
    SetLoadMatImage(QLatin1String(kPicturePrefix) + family + picture);
    m_loadMatInstruction = GetLoadMatText(cutType);
    SetSendToCutterLoadMatText(m_loadMatInstruction);
}

QString SendToCutterPictures::GetLoadMatText(int cutType) const {
    switch (SendToCutterType(cutType)) {
    case SendToCutterType::reversed: return LoadMatReversedText();
    case SendToCutterType::print: return LoadMatPrintedText();
    case SendToCutterType::no_mat_normal: return LoadNoMatNormalText();
    case SendToCutterType::no_mat_reversed: return LoadNoMatReversedText();
    case SendToCutterType::no_mat_print: return LoadNoMatPrintedText();
    default: return LoadMatNormalText();
    }
}

QString SendToCutterPictures::LoadMatNormalText() const {
    return Text(LanguageKeys::crafting_machine_send_to_cutter_popup_load_mat_normal_text);
}
QString SendToCutterPictures::LoadMatReversedText() const {
    return Text(LanguageKeys::crafting_machine_send_to_cutter_popup_load_mat_reversed_text);
}
QString SendToCutterPictures::LoadMatPrintedText() const {
    return Text(LanguageKeys::crafting_machine_send_to_cutter_popup_load_mat_printed_text);
}
QString SendToCutterPictures::LoadNoMatNormalText() const {
    return Text(LanguageKeys::crafting_machine_send_to_cutter_popup_load_no_mat_normal_text);
}
QString SendToCutterPictures::LoadNoMatReversedText() const {
    return Text(LanguageKeys::crafting_machine_send_to_cutter_popup_load_no_mat_reversed_text);
}
QString SendToCutterPictures::LoadNoMatPrintedText() const {
    return Text(LanguageKeys::crafting_machine_send_to_cutter_popup_load_no_mat_printed_text);
}

shell::ImageSource SendToCutterPictures::MakeColoredLeftPenToolImage() const {
    if (m_LeftToolImage != QLatin1String(AssetsImagesLeftToolPen) || !m_LeftToolHasColor) return {};
    const QColor& c = m_LeftToolColor;
    // Through "#AARRGGBB", as the drawing library's colours are parsed.
    const QColor tint(QStringLiteral("#%1%2%3%4")
                          .arg(Byte(c.alphaF()), 2, 16, QLatin1Char('0'))
                          .arg(Byte(c.redF()), 2, 16, QLatin1Char('0'))
                          .arg(Byte(c.greenF()), 2, 16, QLatin1Char('0'))
                          .arg(Byte(c.blueF()), 2, 16, QLatin1Char('0')));
    return CreateTintedBitmap(QLatin1String(AssetsImagesLeftToolPenColorLayer), QLatin1String(AssetsImagesLeftToolPen),
                              tint);
}

shell::ImageSource SendToCutterPictures::CreateTintedBitmap(const QString& background,
                                                                      const QString& foreground, const QColor& tint) {
    const auto layer = DecodeEmbedded(background);
    if (!layer) return {};
    gfx::Bitmap bitmap = layer->toBitmap();
    gfx::modulate(bitmap, gfx::colorARGB(unsigned(tint.alpha()), unsigned(tint.red()), unsigned(tint.green()),
                                         unsigned(tint.blue())));
    const auto outline = DecodeEmbedded(foreground);
    if (!outline) return {};
    {
        gfx::Canvas canvas(bitmap);
        canvas.drawImageRect(*outline, gfx::Rect::fromXYWH(0, 0, float(outline->width()), float(outline->height())));
    }
    const auto png = gfx::PngEncoder::encode(bitmap, gfx::PngEncoderOptions::makeFast());
    if (!png || png->empty()) return {};
    return shell::ImageSource::Publish(QByteArray(reinterpret_cast<const char*>(png->data()), qsizetype(png->size())));
}

} // namespace editor
