#include "geometry/svg/SvgDocument.h"

#include "core/InvariantNumber.h"
#include "geometry/svg/SvgNode.h"
#include "geometry/svg/SvgText.h"

#include <sstream>
#include <vector>

namespace document::svg {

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

// What the renderer must never follow: files, URLs and imported style sheets.
void removeExternalReferences(pugi::xml_node node) {
    std::vector<pugi::xml_node> dropped;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = LocalName(child);
        if (name == "script" || name == "foreignObject" ||
            (name == "style" && std::string_view(child.child_value()).find("@import") != std::string_view::npos))
            dropped.push_back(child);
        else
            removeExternalReferences(child);
    }
    for (pugi::xml_node child : dropped) node.remove_child(child);
    std::vector<pugi::xml_attribute> references;
    for (pugi::xml_attribute attribute : node.attributes()) {
        const std::string_view value = Trim(attribute.value());
        const bool inside = value.starts_with("data:") || value.starts_with('#');
        if (isReferenceAttribute(attribute.name()) && !inside) references.push_back(attribute);
    }
    for (pugi::xml_attribute attribute : references) node.remove_attribute(attribute);
}

} // namespace

std::shared_ptr<SvgDocument> SvgDocument::FromSource(std::span<const std::uint8_t> utf8) {
    if (utf8.size() > kMaxSourceBytes) return nullptr;
    auto document = std::make_shared<SvgDocument>();
    // DOCTYPE nodes are kept by the parser only so that they can be refused:
    // a DTD is how entities and external subsets get in.
    const pugi::xml_parse_result parsed = document->m_xml.load_buffer(
        utf8.data(), utf8.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
    if (!parsed) return nullptr;
    for (pugi::xml_node node : document->m_xml.children())
        if (node.type() == pugi::node_doctype) return nullptr;
    if (LocalName(document->Root()) != "svg") return nullptr;
    return document;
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

} // namespace document::svg
