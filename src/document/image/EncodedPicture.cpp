#include "document/image/EncodedPicture.h"

#include "document/CraftingDocumentOpenSaveException.h"
#include "document/kyx/Base64.h"
#include "document/kyx/KyxReadErrors.h"
#include "document/kyx/KyxXmlWriter.h"
#include "gfx/CancelScope.h"
#include "gfx/Codec.h"

#include <chrono>

namespace document {

namespace {

constexpr std::string_view kBadImageData = "Bad image data:image/???? href data";
// How often a caller waiting for another's decode looks at its own cancel scope.
constexpr auto kCancelLook = std::chrono::milliseconds(20);

gfx::DecodeOptions decodeOptions() {
    gfx::DecodeOptions options;
    options.maxPixels = EncodedPicture::kMaxPixels;
    return options;
}

// Null when the decode was cancelled.
gfx::Image decode(std::string_view base64) {
    const std::optional<std::vector<std::uint8_t>> bytes = Base64::Decode(base64);
    if (!bytes) {
        try {
            KyxReadErrors::RaiseFormatError("xlink:href", base64);
        } catch (const KyxFormatException&) {
            std::throw_with_nested(CraftingDocumentOpenSaveException(std::string(KyxReadErrors::kBadDataFormat)));
        }
    }
    gfx::DecodeResult decoded = gfx::Codec::decode(*bytes, decodeOptions());
    if (decoded.error == gfx::DecodeError::Cancelled) return gfx::Image();
    if (decoded.image.isNull()) throw CraftingDocumentOpenSaveException(std::string(kBadImageData));
    return std::move(decoded.image);
}

// The base64 text as the header reader asks for it, decoded as it goes.
class Base64Source final : public gfx::ByteSource {
public:
    explicit Base64Source(std::string_view text) : m_reader(text) {}
    std::size_t read(std::uint8_t* out, std::size_t size) override { return m_reader.Read(out, size); }
    bool Malformed() const { return m_reader.Malformed(); }

private:
    Base64::Reader m_reader;
};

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

bool EncodedPicture::decodeOnce(std::unique_lock<std::mutex>& lock) const {
    while (m_decoding) {
        if (gfx::CancelScope::Cancelled()) return false;
        m_decodeEnded.wait_for(lock, kCancelLook);
    }
    if (m_decoded) return true;
    if (gfx::CancelScope::Cancelled()) return false;
    m_decoding = true;
    lock.unlock();
    gfx::Image image;
    std::exception_ptr error;
    try {
        image = decode(m_base64);
    } catch (...) {
        error = std::current_exception();
    }
    lock.lock();
    m_decoding = false;
    m_decodeEnded.notify_all();
    if (image.isNull() && !error) return false;
    m_image = std::move(image);
    m_error = std::move(error);
    m_decoded = true;
    return true;
}

const gfx::Image& EncodedPicture::Image() const {
    static const gfx::Image none;
    std::unique_lock lock(m_mutex);
    if (!decodeOnce(lock)) return none;
    if (m_error) std::rethrow_exception(m_error);
    return m_image;
}

const gfx::Image& EncodedPicture::ImageOrNull() const {
    static const gfx::Image none;
    std::unique_lock lock(m_mutex);
    return !decodeOnce(lock) || m_error ? none : m_image;
}

bool EncodedPicture::IsPlainText() const {
    const std::lock_guard lock(m_mutex);
    if (!m_plainText) m_plainText = !KyxXmlWriter::NeedsEscaping(m_base64);
    return *m_plainText;
}

bool EncodedPicture::HeaderIsDecodable(std::string_view base64) {
    Base64Source source(base64);
    const gfx::HeaderResult header = gfx::Codec::readHeader(source, decodeOptions());
    if (source.Malformed()) KyxReadErrors::RaiseFormatError("xlink:href", base64);
    return header.ok();
}

} // namespace document
