#include "document/kyx/ElementFactory.h"

#include "document/FloatText.h"
#include "document/kyx/FloatToInvariant.h"
#include "document/kyx/ICraftingElementXml.h"
#include "document/kyx/KyxReadErrors.h"
#include "document/kyx/KyxXmlWriter.h"

#include <pugixml.hpp>

#include <stdexcept>
#include <span>

namespace document::ElementFactory {

namespace {

bool isXmlWhiteSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isXmlWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isXmlWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The numbers between spaces and commas; false when there are not exactly `fields.size()`.
bool splitAtSpaces(std::string_view text, std::span<std::string_view> fields) {
    std::size_t count = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ' || text[i] == ',') {
            if (i > start) {
                if (count == fields.size()) return false;
                fields[count++] = text.substr(start, i - start);
            }
            start = i + 1;
        }
    }
    return count == fields.size();
}

} // namespace

std::unique_ptr<ICraftingDocumentElement> Create(const pugi::xml_node& node) {
    if (node.type() != pugi::node_element) return nullptr;
    const std::string_view name = node.name();
    for (const Entry& entry : Entries()) {
        if (entry.nodeName != name) continue;
        std::unique_ptr<ICraftingDocumentElement> element = entry.construct(node);
        auto* xml = dynamic_cast<ICraftingElementXml*>(element.get());
        if (!xml) return nullptr;
        xml->Read(node);
        return element;
    }
    return nullptr;
}

bool TryParse(std::string_view transform, CraftingMatrix& matrix) {
    std::string_view text = trimmed(transform);
    constexpr std::string_view kStart = "matrix(";
    if (!text.starts_with(kStart) || !text.ends_with(')')) return false;
    text = text.substr(kStart.size(), text.size() - kStart.size() - 1);
    std::string_view fields[6];
    if (!splitAtSpaces(text, fields)) return false;
    float values[6];
    for (std::size_t i = 0; i < 6; ++i) {
        const std::optional<float> value = ParseFloatText(fields[i], true);
        if (!value) KyxReadErrors::RaiseFormatError("transform", transform);
        values[i] = *value;
    }
    matrix = CraftingMatrix(values[0], values[1], values[2], values[3], values[4], values[5]);
    return true;
}

void ReadTransform(const pugi::xml_node& node, ICraftingDocumentElement& element) {
    ReadTransform(KyxReadErrors::Attribute(node, "transform"), element);
}

void ReadTransform(std::optional<std::string_view> text, ICraftingDocumentElement& element) {
    CraftingMatrix matrix;
    if (text && TryParse(*text, matrix)) element.SetTransform(matrix);
}

void WriteTransformAndName(KyxXmlWriter& xtw, const std::optional<CraftingMatrix>& transform,
                           const std::optional<std::string>& name) {
    if (transform) {
        const CraftingMatrix& m = *transform;
        std::string text = "matrix(";
        for (float value : {m.a, m.b, m.c, m.d, m.e, m.f}) {
            if (text.size() > 7) text += ' ';
            text += FloatToInvariant::ToStringInvariant(value);
        }
        text += ')';
        xtw.WriteAttributeString("transform", text);
    }
    if (name) xtw.WriteAttributeString("name", *name);
}

void WriteChildren(KyxXmlWriter& xtw, const ICraftingDocumentElement& container) {
    for (const auto& child : container.Children()) {
        const auto* xml = dynamic_cast<const ICraftingElementXml*>(child.get());
        if (!xml) throw std::logic_error("Unexpected element value.");
        xml->Write(xtw, true);
    }
}

ElementList ReadChildren(const pugi::xml_node& node) {
    ElementList children;
    for (const pugi::xml_node& childNode : node.children()) {
        std::unique_ptr<ICraftingDocumentElement> child = Create(childNode);
        if (!child) KyxReadErrors::RaiseBadStructure(KyxReadErrors::kBadChildElement);
        children.push_back(std::move(child));
    }
    return children;
}

} // namespace document::ElementFactory
