#include "document/kyx/KyxDocumentWriter.h"

#include "core/Decimal.h"
#include "core/InvariantNumber.h"
#include "document/CraftingDocumentOpenSaveException.h"
#include "document/CraftingExtensions.h"
#include "document/KyxThumbnailHelper.h"
#include "document/image/RasterImageElement.h"
#include "document/kyx/Base64.h"
#include "document/kyx/FloatToInvariant.h"
#include "document/kyx/KyxDocumentReader.h"
#include "document/kyx/KyxXmlWriter.h"
#include "document/kyx/StringSinkBuffer.h"
#include "document/kyx/TextViewBuffer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <istream>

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
        return false;
    }
    // A picture read from a file that does not decode (it is decoded at first
    // draw, and drawn as nothing): the file is saved with its data as it was,
    // without a thumbnail that would show the design without it.
    const bool picturesDecode = std::all_of(drawables.begin(), drawables.end(), [](const auto& pair) {
        const auto* image = dynamic_cast<const RasterImageElement*>(pair.first);
        return !image || image->Picture()->Decodes();
    });
    if (!thumbnail.bytes || !picturesDecode) return false;
    attributes.emplace_back(kThumbnail, std::string(kPngDataPrefix) + Base64::Encode(*thumbnail.bytes));
    attributes.emplace_back(kThumbnailWidth, core::formatInt(thumbnail.width));
    attributes.emplace_back(kThumbnailHeight, core::formatInt(thumbnail.height));
    return true;
}

struct Tree {
    std::string text; // as KeptThumbnail::treeText
    std::vector<Picture> pictures;
};

std::vector<Picture> picturesOf(const RootElement& root) {
    std::vector<Picture> pictures;
    for (ICraftingDocumentElement* element : CraftingExtensions::Enumerate(const_cast<RootElement*>(&root))) {
        // The kind first: a cast per path costs more than the whole walk.
        if (element->ElementKind() != CraftingElementType::image) continue;
        if (const auto* raster = dynamic_cast<const RasterImageElement*>(element)) pictures.push_back(raster->Picture());
    }
    return pictures;
}

// The tree written once: what it is compared by, and what the file holds
// after the root's attributes.
Tree writeTree(const RootElement& root, bool useSingleQuote) {
    Tree tree;
    tree.pictures = picturesOf(root);
    std::vector<std::string_view> standIns;
    for (const Picture& picture : tree.pictures) standIns.push_back(picture->Base64());
    StringSinkBuffer sink(tree.text);
    std::ostream stream(&sink);
    KyxXmlWriter xtw(stream, {.indent = true, .useSingleQuote = useSingleQuote, .standIns = standIns});
    xtw.WriteStartElement(kRootStart.substr(1));
    root.Write(xtw, true);
    xtw.Flush();
    return tree;
}

bool samePictures(const KeptThumbnail& kept, const Tree& tree) {
    // Held weakly, a picture still names its own control block, so an address
    // reused by a new picture never compares equal.
    const auto samePicture = [](const auto& x, const auto& y) { return !x.owner_before(y) && !y.owner_before(x); };
    return std::equal(kept.pictures.begin(), kept.pictures.end(), tree.pictures.begin(), tree.pictures.end(),
                      samePicture);
}

bool sameTree(const KeptThumbnail& kept, const Tree& tree, bool useSingleQuote) {
    return kept.useSingleQuote == useSingleQuote && kept.treeText == tree.text && samePictures(kept, tree);
}

// Walks the tree text after the root's name: `run` gets the text between
// picture marks, `picture` each marked picture; either stops the walk by
// returning false. False when the walk was stopped.
template <typename Run, typename PictureData>
bool walkTreeText(std::string_view text, const std::vector<Picture>& pictures, Run run, PictureData picture) {
    std::size_t at = kRootStart.size();
    for (std::size_t mark; (mark = text.find(kPictureMark, at)) != std::string_view::npos;) {
        if (!run(text.substr(at, mark - at))) return false;
        std::size_t index = 0;
        const auto [end, error] = std::from_chars(text.data() + mark + 1, text.data() + text.size(), index);
        if (error != std::errc() || index >= pictures.size()) throw std::logic_error("A picture mark names no picture.");
        if (!picture(*pictures[index])) return false;
        at = static_cast<std::size_t>(end - text.data());
    }
    return run(text.substr(at));
}

// Whether the file's text after its root's attributes is this tree's text in
// double quotes, each picture's data as it is.
bool fileHoldsTree(std::string_view file, std::size_t rootNameOffset, const Tree& tree) {
    if (rootNameOffset >= file.size() || !file.substr(rootNameOffset).starts_with(kRootStart.substr(1))) return false;
    std::size_t at = rootNameOffset + kRootStart.size() - 1;
    for (char quote = 0; at < file.size(); ++at) {
        const char ch = file[at];
        if (quote) {
            if (ch == quote) quote = 0;
        } else if (ch == '"' || ch == '\'') {
            quote = ch;
        } else if (ch == '>' || ch == '/') {
            break;
        }
    }
    // The tree's text starts with the space before " />" of an empty root.
    while (at > 0 && file[at - 1] == ' ') --at;
    std::string_view rest = file.substr(std::min(at, file.size()));
    const auto consume = [&rest](std::string_view expected) {
        if (!rest.starts_with(expected)) return false;
        rest.remove_prefix(expected.size());
        return true;
    };
    return walkTreeText(tree.text, tree.pictures, consume,
                        [&](const EncodedPicture& picture) { return picture.IsPlainText() && consume(picture.Base64()); }) &&
           rest.empty();
}

// A data URI of base64 text that decodes to bytes starting as a PNG file.
bool isWholePng(std::string_view uri) {
    constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!uri.starts_with(kPngDataPrefix)) return false;
    const std::optional<std::vector<std::uint8_t>> bytes = Base64::Decode(uri.substr(kPngDataPrefix.size()));
    return bytes && bytes->size() >= kSignature.size() && std::equal(kSignature.begin(), kSignature.end(), bytes->begin());
}

// Makes the tree text of the file the thumbnail was kept from; false when
// this save cannot keep it whatever that text is (other pictures, single
// quotes, a thumbnail that is not a whole PNG) or reading fails. A save that
// writes the file's own tree text has it at hand (what the writer writes
// reads back to a tree that writes the same); otherwise the file is read again.
bool settleReadTree(KeptThumbnail& kept, const Tree& tree, bool useSingleQuote) {
    const std::shared_ptr<const StreamBuffer> text = std::move(kept.readText);
    kept.readText.reset();
    if (useSingleQuote != kept.useSingleQuote || !samePictures(kept, tree) || !isWholePng(kept.attributes[2].second))
        return false;
    if (fileHoldsTree(text->View(), kept.readRootNameOffset, tree)) {
        kept.treeText = tree.text;
        return true;
    }
    try {
        TextViewBuffer source(text->View());
        std::istream stream(&source);
        KyxDocumentReader::Result read = KyxDocumentReader::Read(stream);
        RootElement readRoot;
        readRoot.ReplaceChildren(std::move(read.elements));
        kept.treeText = writeTree(readRoot, false).text;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

KeptThumbnail keep(Tree&& tree, bool useSingleQuote, Attributes attributes) {
    return {std::move(tree.text), useSingleQuote, {tree.pictures.begin(), tree.pictures.end()}, std::move(attributes), {}, 0};
}

// The tree text with each mark replaced by its picture's data, written as
// the writer writes an attribute value.
void writeTreeText(std::ostream& stream, std::string_view text, const std::vector<Picture>& pictures,
                   bool useSingleQuote) {
    walkTreeText(
        text, pictures,
        [&stream](std::string_view run) {
            stream.write(run.data(), static_cast<std::streamsize>(run.size()));
            return true;
        },
        [&](const EncodedPicture& picture) {
            if (picture.IsPlainText())
                stream.write(picture.Base64().data(), static_cast<std::streamsize>(picture.Base64().size()));
            else
                stream << KyxXmlWriter::EscapeAttributeValue(picture.Base64(), useSingleQuote ? '\'' : '"');
            return true;
        });
}

} // namespace

void Write(std::ostream& stream, const RootElement& root, float widthInMm, float heightInMm, bool useSingleQuote,
           std::optional<KeptThumbnail>& kept) {
    Tree tree = writeTree(root, useSingleQuote);
    const std::vector<Picture> pictures = tree.pictures;
    if (kept && kept->readText && !settleReadTree(*kept, tree, useSingleQuote)) kept.reset();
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

std::optional<KeptThumbnail> KeepReadThumbnail(const RootElement& root, Attributes attributes,
                                               std::shared_ptr<const StreamBuffer> text, std::size_t rootNameOffset) {
    const std::array<std::string_view, 5> names = {kContentWidth, kContentHeight, kThumbnail, kThumbnailWidth,
                                                   kThumbnailHeight};
    if (!std::equal(names.begin(), names.end(), attributes.begin(), attributes.end(),
                    [](std::string_view name, const auto& attribute) { return attribute.first == name; }))
        return std::nullopt;
    // A content size the format does not hold ("2e+37") is drawn again, not kept.
    for (const std::size_t index : {0u, 1u})
        if (!core::Decimal::parse(attributes[index].second)) return std::nullopt;
    // Whether the picture is a whole PNG is looked at by the first save.
    if (!std::string_view(attributes[2].second).starts_with(kPngDataPrefix)) return std::nullopt;
    for (const std::size_t index : {3u, 4u}) {
        const std::optional<long long> pixels = core::parseInt(attributes[index].second);
        if (!pixels || *pixels <= 0) return std::nullopt;
    }
    if (!text) return std::nullopt;
    // Kept for saves in double quotes, as the application saves.
    const std::vector<Picture> pictures = picturesOf(root);
    return KeptThumbnail{{}, false, {pictures.begin(), pictures.end()}, std::move(attributes), std::move(text),
                         rootNameOffset};
}

} // namespace document::KyxDocumentWriter
