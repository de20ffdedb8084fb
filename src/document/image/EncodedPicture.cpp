#include "document/image/EncodedPicture.h"

#include "document/CraftingDocumentOpenSaveException.h"
#include "document/kyx/Base64.h"
#include "document/kyx/KyxReadErrors.h"
#include "document/kyx/KyxXmlWriter.h"
#include "gfx/Codec.h"

namespace document {

namespace {

constexpr std::string_view kBadImageData = "Bad image data:image/???? href data";
// The header of real files sits in the first few kilobytes; metadata before
// it (EXIF, colour profiles) can push it further, so the prefix grows.
constexpr std::size_t kFirstHeaderBytes = 1 << 16;

gfx::DecodeOptions decodeOptions() {
    gfx::DecodeOptions options;
    options.maxPixels = EncodedPicture::kMaxPixels;
    return options;
}

gfx::Image decode(std::string_view base64) {
    const std::optional<std::vector<std::uint8_t>> bytes = Base64::Decode(base64);
    if (!bytes) {
        try {
            KyxReadErrors::RaiseFormatError("xlink:href", base64);
        } catch (const KyxFormatException&) {
            std::throw_with_nested(CraftingDocumentOpenSaveException(std::string(KyxReadErrors::kBadDataFormat)));
        }
    }
    gfx::Image image = gfx::Codec::decode(*bytes, decodeOptions()).image;
    if (image.isNull()) throw CraftingDocumentOpenSaveException(std::string(kBadImageData));
    return image;
}

} // namespace

EncodedPicture::EncodedPicture(std::string base64, gfx::Image image) : EncodedPicture(std::move(base64)) {
    m_decoded = true;
    m_image = std::move(image);
}

EncodedPicture::EncodedPicture(std::string base64) {
    auto text = std::make_shared<const std::string>(std::move(base64));
    m_base64 = *text;
    m_owner = std::move(text);
}

EncodedPicture::EncodedPicture(std::shared_ptr<const void> owner, std::string_view plainBase64)
    : m_owner(std::move(owner)), m_base64(plainBase64), m_plainText(true) {}

void EncodedPicture::decodeOnce() const {
    if (m_decoded) return;
    try {
        m_image = decode(m_base64);
    } catch (...) {
        m_error = std::current_exception();
    }
    m_decoded = true;
}

const gfx::Image& EncodedPicture::Image() const {
    const std::lock_guard lock(m_mutex);
    decodeOnce();
    if (m_error) std::rethrow_exception(m_error);
    return m_image;
}

const gfx::Image& EncodedPicture::ImageOrNull() const {
    static const gfx::Image none;
    const std::lock_guard lock(m_mutex);
    decodeOnce();
    return m_error ? none : m_image;
}

bool EncodedPicture::IsPlainText() const {
    const std::lock_guard lock(m_mutex);
    if (!m_plainText) m_plainText = !KyxXmlWriter::NeedsEscaping(m_base64);
    return *m_plainText;
}

bool EncodedPicture::HeaderIsDecodable(std::string_view base64) {
    for (std::size_t limit = kFirstHeaderBytes;; limit *= 4) {
        const std::optional<Base64::DecodedPrefix> prefix = Base64::DecodePrefix(base64, limit);
        if (!prefix) KyxReadErrors::RaiseFormatError("xlink:href", base64);
        const gfx::HeaderResult header = gfx::Codec::readHeader(prefix->bytes, decodeOptions());
        if (header.ok()) return true;
        if (!header.truncated || prefix->whole) return false;
    }
}

} // namespace document
