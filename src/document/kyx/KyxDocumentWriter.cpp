#include "document/kyx/KyxDocumentWriter.h"

#include "core/Decimal.h"
#include "core/InvariantNumber.h"
#include "document/CraftingDocumentOpenSaveException.h"
#include "document/CraftingExtensions.h"
#include "document/KyxThumbnailHelper.h"
#include "document/image/RasterImageElement.h"
#include "document/kyx/Base64.h"
#include "document/kyx/FloatToInvariant.h"
#include "document/kyx/KyxXmlWriter.h"
#include "document/kyx/StringSinkBuffer.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace document::KyxDocumentWriter {

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;
using Picture = std::shared_ptr<const EncodedPicture>;

constexpr std::string_view kPngDataPrefix = "data:image/png;base64,";
constexpr std::string_view kRootStart = "<kyx";
constexpr char kPictureMark = '\x01';

// Rows 5 to 9 of the root: content size, then the thumbnail when one was
// made. True when the thumbnail was made.
bool drawThumbAndMeta(const RootElement& root, Attributes& attributes) {
    std::vector<KyxThumbnailHelper::ElementAndDrawable> drawables;
    auto* start = const_cast<RootElement*>(&root);
    for (ICraftingDocumentElement* element : CraftingExtensions::Enumerate(start)) {
        if (const auto* drawable = dynamic_cast<const ICraftingElementDrawable*>(element))
            drawables.emplace_back(element, drawable);
    }
    KyxThumbnailHelper::PngResult thumbnail;
    try {
        thumbnail = KyxThumbnailHelper::GetPngThumbnailFileBytesForElements(
            drawables, {kThumbnailSizeInPixels, kThumbnailSizeInPixels},
            [&attributes](std::string_view name, std::string_view value) { attributes.emplace_back(name, value); });
    } catch (const CraftingDocumentOpenSaveException&) {
        // A picture read from a file that does not decode (it is decoded at
        // first draw): the file is saved with its data as it was, without a thumbnail.
        return false;
    }
    if (!thumbnail.bytes) return false;
    attributes.emplace_back(kThumbnail, std::string(kPngDataPrefix) + Base64::Encode(*thumbnail.bytes));
    attributes.emplace_back(kThumbnailWidth, core::formatInt(thumbnail.width));
    attributes.emplace_back(kThumbnailHeight, core::formatInt(thumbnail.height));
    return true;
}

struct Tree {
    std::string text; // as KeptThumbnail::treeText
    std::vector<Picture> pictures;
};

// The tree written once: what it is compared by, and what the file holds
// after the root's attributes.
Tree writeTree(const RootElement& root, bool useSingleQuote) {
    Tree tree;
    std::vector<std::string_view> standIns;
    for (ICraftingDocumentElement* element : CraftingExtensions::Enumerate(const_cast<RootElement*>(&root))) {
        if (const auto* raster = dynamic_cast<const RasterImageElement*>(element)) {
            tree.pictures.push_back(raster->Picture());
            standIns.push_back(raster->ImageData());
        }
    }
    StringSinkBuffer sink(tree.text);
    std::ostream stream(&sink);
    KyxXmlWriter xtw(stream, {.indent = true, .useSingleQuote = useSingleQuote, .standIns = standIns});
    xtw.WriteStartElement(kRootStart.substr(1));
    root.Write(xtw, true);
    xtw.Flush();
    return tree;
}

bool sameTree(const KeptThumbnail& kept, const Tree& tree, bool useSingleQuote) {
    // Held weakly, a picture still names its own control block, so an address
    // reused by a new picture never compares equal.
    const auto samePicture = [](const auto& x, const auto& y) { return !x.owner_before(y) && !y.owner_before(x); };
    return kept.useSingleQuote == useSingleQuote && kept.treeText == tree.text &&
           std::equal(kept.pictures.begin(), kept.pictures.end(), tree.pictures.begin(), tree.pictures.end(),
                      samePicture);
}

KeptThumbnail keep(Tree&& tree, bool useSingleQuote, Attributes attributes) {
    return {std::move(tree.text), useSingleQuote, {tree.pictures.begin(), tree.pictures.end()}, std::move(attributes)};
}

// The tree text with each mark replaced by its picture's data, written as
// the writer writes an attribute value.
void writeTreeText(std::ostream& stream, std::string_view text, const std::vector<Picture>& pictures,
                   bool useSingleQuote) {
    std::size_t at = kRootStart.size();
    for (std::size_t mark; (mark = text.find(kPictureMark, at)) != std::string_view::npos;) {
        stream.write(text.data() + at, static_cast<std::streamsize>(mark - at));
        std::size_t index = 0;
        const auto [end, error] = std::from_chars(text.data() + mark + 1, text.data() + text.size(), index);
        if (error != std::errc() || index >= pictures.size()) throw std::logic_error("A picture mark names no picture.");
        const EncodedPicture& picture = *pictures[index];
        if (picture.IsPlainText())
            stream.write(picture.Base64().data(), static_cast<std::streamsize>(picture.Base64().size()));
        else
            stream << KyxXmlWriter::EscapeAttributeValue(picture.Base64(), useSingleQuote ? '\'' : '"');
        at = static_cast<std::size_t>(end - text.data());
    }
    stream.write(text.data() + at, static_cast<std::streamsize>(text.size() - at));
}

} // namespace

void Write(std::ostream& stream, const RootElement& root, float widthInMm, float heightInMm, bool useSingleQuote,
           std::optional<KeptThumbnail>& kept) {
    Tree tree = writeTree(root, useSingleQuote);
    const std::vector<Picture> pictures = tree.pictures;
    Attributes drawn;
    if (!kept || !sameTree(*kept, tree, useSingleQuote)) {
        kept.reset();
        // Without a thumbnail nothing is kept: the next save tries again.
        if (drawThumbAndMeta(root, drawn)) kept = keep(std::move(tree), useSingleQuote, std::move(drawn));
    }
    const Attributes& attributes = kept ? kept->attributes : drawn;
    const std::string& text = kept ? kept->treeText : tree.text;

    KyxXmlWriter xtw(stream, {.indent = true, .useSingleQuote = useSingleQuote});
    const std::string width = FloatToInvariant::ToStringInvariant(widthInMm);
    const std::string height = FloatToInvariant::ToStringInvariant(heightInMm);
    xtw.WriteStartElement(kRootStart.substr(1));
    xtw.WriteAttributeString("version", "1.0");
    xtw.WriteAttributeString("width", width + "mm");
    xtw.WriteAttributeString("height", height + "mm");
    xtw.WriteAttributeString("viewBox", "0 0 " + width + " " + height);
    for (const auto& [name, value] : attributes) xtw.WriteAttributeString(name, value);
    xtw.WriteAttributeString("xmlns", "http://www.w3.org/2000/svg");
    xtw.WriteAttributeString("xmlns:xlink", "http://www.w3.org/1999/xlink");
    xtw.Drain();
    writeTreeText(stream, text, pictures, useSingleQuote);
    stream.flush();
}

std::optional<KeptThumbnail> KeepReadThumbnail(const RootElement& root, Attributes attributes) {
    const std::array<std::string_view, 5> names = {kContentWidth, kContentHeight, kThumbnail, kThumbnailWidth,
                                                   kThumbnailHeight};
    if (!std::equal(names.begin(), names.end(), attributes.begin(), attributes.end(),
                    [](std::string_view name, const auto& attribute) { return attribute.first == name; }))
        return std::nullopt;
    // A content size the format does not hold ("2e+37") is drawn again, not kept.
    for (const std::size_t index : {0u, 1u})
        if (!core::Decimal::parse(attributes[index].second)) return std::nullopt;
    const std::string_view png = attributes[2].second;
    if (!png.starts_with(kPngDataPrefix)) return std::nullopt;
    constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const std::optional<std::vector<std::uint8_t>> bytes = Base64::Decode(png.substr(kPngDataPrefix.size()));
    if (!bytes || bytes->size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes->begin()))
        return std::nullopt;
    for (const std::size_t index : {3u, 4u}) {
        const std::optional<long long> pixels = core::parseInt(attributes[index].second);
        if (!pixels || *pixels <= 0) return std::nullopt;
    }
    // Kept for saves in double quotes, as the application saves.
    return keep(writeTree(root, false), false, std::move(attributes));
}

} // namespace document::KyxDocumentWriter
