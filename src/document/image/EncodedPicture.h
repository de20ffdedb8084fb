#pragma once
// The encoded file of a raster image, held once as base64 text and shared by
// clones and undo snapshots, with its picture decoded at first use.
#include "gfx/Image.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace document {

class EncodedPicture {
public:
    // Decoding refuses pictures above this many pixels.
    static constexpr std::uint64_t kMaxPixels = 100'000'000;

    // A picture already decoded from the same file.
    EncodedPicture(std::string base64, gfx::Image image);
    // A picture decoded at its first use.
    explicit EncodedPicture(std::string base64);
    // The same, its text a part of a larger one (the file it was read from,
    // kept alive by `owner`) that needs no escaping in a kyx file.
    EncodedPicture(std::shared_ptr<const void> owner, std::string_view plainBase64);

    std::string_view Base64() const { return m_base64; }
    // Whether the text can be written into a kyx file without escaping (true
    // for any base64 read from a file or made here); looked at once.
    bool IsPlainText() const;
    // The decoded picture. The first call decodes; when that fails, every call
    // raises what opening a kyx file raises for such data: a
    // CraftingDocumentOpenSaveException, with the KyxFormatException nested
    // for malformed base64.
    // Callers on several threads share one decode. A caller whose cancel
    // scope (gfx/CancelScope.h) is set gets a null image at once, also while
    // another decodes; a decode cancelled half-way is left for the next
    // caller to do whole.
    const gfx::Image& Image() const;
    // The same, but a null image where the data does not decode: what a
    // drawing shows, so that one damaged picture never stops the rest.
    const gfx::Image& ImageOrNull() const;
    bool Decodes() const { return !ImageOrNull().isNull(); }

    // Whether the data starts as a picture the decoder accepts: format,
    // header and pixel cap, read once from the base64 as far as the header
    // goes. Malformed base64 in the part read raises a KyxFormatException.
    static bool HeaderIsDecodable(std::string_view base64);

private:
    // False when cancelled before the picture was had.
    bool decodeOnce(std::unique_lock<std::mutex>& lock) const;

    std::shared_ptr<const void> m_owner;
    std::string_view m_base64;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_decodeEnded;
    mutable bool m_decoding = false;
    mutable bool m_decoded = false;
    mutable gfx::Image m_image;
    mutable std::exception_ptr m_error;
    mutable std::optional<bool> m_plainText;
};

} // namespace document
