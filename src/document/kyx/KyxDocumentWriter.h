#pragma once
// Writes a whole document as kyx text: the "kyx" root with size, content size,
// thumbnail and namespaces, then the element tree.
#include "document/RootElement.h"
#include "document/StreamBytes.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace document {
class EncodedPicture;
}

namespace document::KyxDocumentWriter {

inline constexpr int kThumbnailSizeInPixels = 256;

// The root attributes drawn from the tree (content size and thumbnail, as
// name and value), kept with the tree they were drawn from: drawing and
// encoding the thumbnail is most of a save, and a tree that writes the same
// text draws the same picture.
struct KeptThumbnail {
    // The file's text from the root's "<kyx" on, without the root's
    // attributes, and with each picture's data written as a mark naming its
    // index in `pictures` (held weakly, so compared by identity).
    std::string treeText;
    bool useSingleQuote = false;
    std::vector<std::weak_ptr<const EncodedPicture>> pictures;
    std::vector<std::pair<std::string, std::string>> attributes;
    // Kept from a file until the first save, which makes `treeText` from it
    // only then: writing the tree at every open would cost a tenth of it.
    std::shared_ptr<const StreamBuffer> readText;
    std::size_t readRootNameOffset = 0;
};

// Writes the attributes kept when the tree is unchanged since they were
// made, and keeps what it draws otherwise.
void Write(std::ostream& stream, const RootElement& root, float widthInMm, float heightInMm, bool useSingleQuote,
           std::optional<KeptThumbnail>& kept);

// The attributes a file was read with, kept for the tree read from it; none
// unless both content sizes and a whole PNG thumbnail with its size are there.
std::optional<KeptThumbnail> KeepReadThumbnail(const RootElement& root,
                                               std::vector<std::pair<std::string, std::string>> attributes,
                                               std::shared_ptr<const StreamBuffer> text, std::size_t rootNameOffset);

// The names of the kept attributes, in the order they are written.
inline constexpr std::string_view kContentWidth = "content-bounding-width-in-mm";
inline constexpr std::string_view kContentHeight = "content-bounding-height-in-mm";
inline constexpr std::string_view kThumbnail = "thumbnail-in-base64";
inline constexpr std::string_view kThumbnailWidth = "thumbnail-width-in-px";
inline constexpr std::string_view kThumbnailHeight = "thumbnail-height-in-px";

} // namespace document::KyxDocumentWriter
