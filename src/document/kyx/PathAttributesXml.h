#pragma once
// The attributes that path and lettering elements share, from "crafting-type"
// to "name" when writing and the matching steps when reading. Templates so
// that any element with the path setters (PathElement, lettering) uses them.
#include "document/CraftingDocumentOpenSaveException.h"
#include "document/ElementWithStrokeAndFill.h"
#include "document/PathElement.h"
#include "document/kyx/ElementFactory.h"
#include "document/kyx/FloatToInvariant.h"
#include "document/kyx/KyxReadErrors.h"
#include "document/kyx/KyxXmlWriter.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <iterator>

namespace document::PathAttributesXml {

inline void WriteColour(KyxXmlWriter& xtw, const char* name, const std::optional<CraftingDocumentRGB>& colour) {
    xtw.WriteAttributeString(name, colour ? colour->Hex() : std::string("none"));
}

inline void WriteFloat(KyxXmlWriter& xtw, const char* name, float value) {
    xtw.WriteAttributeString(name, FloatToInvariant::ToStringInvariant(value));
}

// Colour texts: a colour form with digits that are not hexadecimal ends the open.
inline void RequireColourText(ElementWithStrokeAndFill::ColourText result, const char* name,
                              std::string_view text) {
    if (result == ElementWithStrokeAndFill::ColourText::BadHexDigits) KyxReadErrors::RaiseFormatError(name, text);
}

template <typename E>
void Write(KyxXmlWriter& xtw, const E& e) {
    xtw.WriteAttributeString("crafting-type", e.GetCraftingPathType());
    if (e.PenType()) xtw.WriteAttributeString("pen-type", *e.PenType());
    WriteColour(xtw, "fill", e.Fill());
    xtw.WriteAttributeString("fill-rule", e.FillRule() == FillRule::evenodd ? "evenodd" : "nonzero");
    const bool hasStroke = e.Stroke() && e.StrokeWidth();
    WriteColour(xtw, "stroke", hasStroke ? e.Stroke() : std::nullopt);
    if (hasStroke) WriteFloat(xtw, "stroke-width", *e.StrokeWidth());
    if (e.PathType() == CraftingPathType::perforated_cut) {
        if (e.StrokeCutLength()) WriteFloat(xtw, "stroke-cut-length", *e.StrokeCutLength());
        if (e.StrokeGapLength()) WriteFloat(xtw, "stroke-gap-length", *e.StrokeGapLength());
    }
    if (e.PathType() == CraftingPathType::guide && e.StrokeOpacity())
        WriteFloat(xtw, "stroke-opacity", *e.StrokeOpacity());
    if (e.GuideColor()) xtw.WriteAttributeString("guide-color", PathElement::GetCraftingGuideColor(*e.GuideColor()));
    xtw.WriteAttributeString("material-color", e.MaterialColor().Hex());
    xtw.WriteAttributeString("d", e.SvgPathData() ? *e.SvgPathData() : std::string());
    ElementFactory::WriteTransformAndName(xtw, e.Transform(), e.Name());
}

// The attributes Read reads, by index.
inline constexpr std::string_view kReadNames[] = {
    "crafting-type", "pen-type",     "fill",         "guide-color",       "material-color",    "fill-rule",
    "fill-opacity",  "d",            "stroke",       "stroke-width",      "stroke-cut-length", "stroke-gap-length",
    "stroke-opacity", "transform"};

// Every path attribute but "name", in reading order.
template <typename E>
void Read(const pugi::xml_node& node, E& e) {
    std::array<std::optional<std::string_view>, std::size(kReadNames)> found;
    KyxReadErrors::Attributes(node, kReadNames, found);
    // Each name's place is worked out when compiling, not looked up per path.
    const auto attribute = [&found](std::size_t index) { return found[index]; };
    constexpr auto at = [](std::string_view name) consteval {
        return std::size_t(std::find(std::begin(kReadNames), std::end(kReadNames), name) - std::begin(kReadNames));
    };
    if (auto text = attribute(at("crafting-type"))) e.SetCraftingPathType(*text);
    if (auto text = attribute(at("pen-type"))) e.SetPenType(std::string(*text));
    if (auto text = attribute(at("fill"))) RequireColourText(e.SetFillColour(*text), "fill", *text);
    if (auto text = attribute(at("guide-color"))) e.SetCraftingGuideColor(*text);
    if (auto text = attribute(at("material-color"))) {
        const std::optional<CraftingDocumentRGB> colour = CraftingDocumentRGB::FromHex(*text);
        if (!colour) KyxReadErrors::RaiseFormatError("material-color", *text);
        e.SetMaterialColor(*colour);
    } else {
        e.SetMaterialColor(PathElement::DefaultMaterialColor());
    }
    if (auto text = attribute(at("fill-rule"))) e.SetFillRule(*text);
    e.SetFillOpacity(attribute(at("fill-opacity")).value_or("1.0"));
    const std::optional<std::string_view> d = attribute(at("d"));
    if (!d) throw CraftingDocumentOpenSaveException("Bad kyx.path element data.");
    e.SetPathD(*d);
    const std::string_view stroke = attribute(at("stroke")).value_or("none");
    RequireColourText(e.SetStrokeColour(stroke), "stroke", stroke);
    if (auto text = attribute(at("stroke-width")); text && !e.SetStrokeWidth(*text))
        KyxReadErrors::RaiseFormatError("stroke-width", *text);
    if (auto text = attribute(at("stroke-cut-length"))) e.SetStrokeCutLength(*text);
    if (auto text = attribute(at("stroke-gap-length"))) e.SetStrokeGapLength(*text);
    if (auto text = attribute(at("stroke-opacity"))) e.SetStrokeOpacity(*text);
    ElementFactory::ReadTransform(attribute(at("transform")), e);
}

} // namespace document::PathAttributesXml
