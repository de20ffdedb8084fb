#include "geometry/svg/SvgDocument.h"

#include "core/InvariantNumber.h"
#include "geometry/svg/SvgCosts.h"
#include "geometry/svg/SvgNode.h"
#include "geometry/svg/SvgText.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

namespace geometry::svg {

namespace {

std::string lengthText(const SvgLength& length) {
    static constexpr const char* suffix[] = {"", "px", "em", "ex", "%", "", "in", "cm", "mm", "pc", "pt"};
    return core::formatFloat(length.Value) + suffix[static_cast<int>(length.Type)];
}

void setAttribute(pugi::xml_node node, const char* name, const std::string& value) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) attribute = node.append_attribute(name);
    attribute.set_value(value.c_str());
}

bool isReferenceAttribute(std::string_view name) {
    return name == "href" || name.ends_with(":href") || name == "src";
}

bool isDroppedElement(const pugi::xml_node& node) {
    const std::string_view name = LocalName(node);
    return name == "script" || name == "foreignObject" ||
           (name == "style" && std::string_view(node.child_value()).find("@import") != std::string_view::npos);
}

void removeReferenceAttributes(pugi::xml_node node) {
    std::vector<pugi::xml_attribute> references;
    for (pugi::xml_attribute attribute : node.attributes()) {
        const std::string_view value = Trim(attribute.value());
        const bool inside = value.starts_with("data:") || value.starts_with('#');
        if (isReferenceAttribute(attribute.name()) && !inside) references.push_back(attribute);
    }
    for (pugi::xml_attribute attribute : references) node.remove_attribute(attribute);
}

// What the renderer must never follow: files, URLs and imported style sheets.
// Iterative, like every walk over a document read from outside.
void removeExternalReferences(pugi::xml_node root) {
    std::vector<pugi::xml_node> pending{root};
    while (!pending.empty()) {
        pugi::xml_node node = pending.back();
        pending.pop_back();
        std::vector<pugi::xml_node> dropped;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            if (isDroppedElement(child)) dropped.push_back(child);
            else pending.push_back(child);
        }
        for (pugi::xml_node child : dropped) node.remove_child(child);
        removeReferenceAttributes(node);
    }
}

// Deepest level of elements below the root, counted without recursion; stops
// counting once past the limit.
int nestingDepth(const pugi::xml_node& root, int limit) {
    int deepest = 0;
    std::vector<std::pair<pugi::xml_node, int>> pending{{root, 0}};
    while (!pending.empty() && deepest <= limit) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        for (pugi::xml_node child : node.children())
            if (child.type() == pugi::node_element) pending.emplace_back(child, depth + 1);
    }
    return deepest;
}

// pugixml never expands entities, so a document that declares some would be
// read otherwise than its author meant.
bool declaresEntities(const pugi::xml_node& doctype) {
    return std::string_view(doctype.value()).find("<!ENTITY") != std::string_view::npos;
}

SvgReadResult refusal(std::string error) {
    return {nullptr, std::move(error)};
}

} // namespace

std::string SvgDocument::TooLargeError() {
    return "The SVG file is larger than " + std::to_string(kMaxSourceBytes >> 20) + " MB.";
}

SvgReadResult SvgDocument::Read(std::span<const std::uint8_t> utf8) {
    if (utf8.size() > kMaxSourceBytes) return refusal(TooLargeError());
    auto document = std::make_shared<SvgDocument>();
    const pugi::xml_parse_result parsed = document->m_xml.load_buffer(
        utf8.data(), utf8.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
    if (!parsed) return refusal(std::string("The file is not valid SVG: ") + parsed.description() + ".");
    for (const pugi::xml_node& node : document->m_xml.children())
        if (node.type() == pugi::node_doctype && declaresEntities(node))
            return refusal("The SVG file declares XML entities, which are not supported.");
    if (LocalName(document->Root()) != "svg") return refusal("The file holds no SVG image.");
    if (nestingDepth(document->Root(), kMaxNestingDepth) > kMaxNestingDepth)
        return refusal("The SVG file nests its elements more than " + std::to_string(kMaxNestingDepth) +
                       " levels deep.");
    if (const std::optional<std::string> slow = TooSlowToDraw(document->Root()))
        return {nullptr, "The SVG picture holds " + *slow + ", which would take too long to draw.", true};
    return {std::move(document), {}};
}

std::shared_ptr<SvgDocument> SvgDocument::FromSource(std::span<const std::uint8_t> utf8) {
    return Read(utf8).document;
}

SvgLength SvgDocument::Width() const {
    const pugi::xml_attribute width = Root().attribute("width");
    return width ? SvgLength::Parse(width.value()) : SvgLength::Make(100, SvgUnitType::percentage);
}

SvgLength SvgDocument::Height() const {
    const pugi::xml_attribute height = Root().attribute("height");
    return height ? SvgLength::Parse(height.value()) : SvgLength::Make(100, SvgUnitType::percentage);
}

void SvgDocument::SetWidth(const SvgLength& length) {
    setAttribute(Root(), "width", lengthText(length));
}

void SvgDocument::SetHeight(const SvgLength& length) {
    setAttribute(Root(), "height", lengthText(length));
}

SvgViewBox SvgDocument::ViewBox() const {
    const pugi::xml_attribute viewBox = Root().attribute("viewBox");
    return viewBox ? SvgViewBox::Parse(viewBox.value()) : SvgViewBox{};
}

void SvgDocument::SetViewBox(const SvgViewBox& v) {
    setAttribute(Root(), "viewBox", core::formatFloat(v.MinX) + " " + core::formatFloat(v.MinY) + " " +
                                        core::formatFloat(v.Width) + " " + core::formatFloat(v.Height));
}

SvgAspectRatio SvgDocument::AspectRatio() const {
    const pugi::xml_attribute ratio = Root().attribute("preserveAspectRatio");
    return SvgAspectRatio::Parse(ratio ? std::optional<std::string_view>(ratio.value()) : std::nullopt);
}

std::string SvgDocument::RenderText(const SvgViewBox& viewBox) const {
    pugi::xml_document copy;
    copy.reset(m_xml);
    // The renderer gets no document type declaration: it would read one.
    for (pugi::xml_node node = copy.first_child(); node;) {
        const pugi::xml_node next = node.next_sibling();
        if (node.type() == pugi::node_doctype) copy.remove_child(node);
        node = next;
    }
    pugi::xml_node root = copy.document_element();
    removeExternalReferences(root);
    setAttribute(root, "width", core::formatFloat(viewBox.Width));
    setAttribute(root, "height", core::formatFloat(viewBox.Height));
    setAttribute(root, "viewBox", core::formatFloat(viewBox.MinX) + " " + core::formatFloat(viewBox.MinY) + " " +
                                      core::formatFloat(viewBox.Width) + " " + core::formatFloat(viewBox.Height));
    setAttribute(root, "preserveAspectRatio", "none");
    std::ostringstream text;
    copy.save(text, "", pugi::format_raw, pugi::encoding_utf8);
    return text.str();
}

} // namespace geometry::svg
