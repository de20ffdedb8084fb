#include "shell/theme/StyleTables.h"

#include "shell/theme/ColorResources.h"

#include <QColor>

#include <algorithm>
#include <array>

namespace shell {
namespace {

using Kind = StyleValue::Kind;

constexpr StyleSetter Num(const char* property, double value) { return {property, {Kind::Number, {value, 0, 0, 0}, nullptr}}; }
constexpr StyleSetter Txt(const char* property, const char* text) { return {property, {Kind::Text, {}, text}}; }
constexpr StyleSetter Col(const char* property, const char* argb) { return {property, {Kind::Color, {}, argb}}; }
constexpr StyleSetter Dyn(const char* property, const char* key) { return {property, {Kind::Dynamic, {}, key}}; }
constexpr StyleSetter Fix(const char* property, const char* key) { return {property, {Kind::Fixed, {}, key}}; }
constexpr StyleSetter Thick(const char* property, double l, double t, double r, double b) {
    return {property, {Kind::Thickness, {l, t, r, b}, nullptr}};
}

constexpr const char* transparent = "#00FFFFFF";

// Buttons.
constexpr StyleSetter button[] = {
    Fix("backgroundColor", "AccentColor"), Num("cornerRadius", 12), Num("height", 48),
    Txt("fontFamily", "PoppinsSemiBold"),  Num("fontSize", 16),     Num("leftPadding", 24),
    Num("topPadding", 0),                  Num("rightPadding", 24), Num("bottomPadding", 0),
    Fix("textColor", "AccentTextColor"),
};
constexpr StyleSetter outlineButton[] = {
    Txt("fontFamily", "PoppinsSemiBold"),  Num("fontSize", 16), Dyn("backgroundColor", "BackgroundColor"),
    Dyn("borderColor", "AccentColor"),     Num("borderWidth", 2), Dyn("textColor", "PrimaryTextColor"),
};
constexpr StyleSetter cancelButton[] = {
    Txt("fontFamily", "PoppinsRegular"),      Num("fontSize", 16), Dyn("backgroundColor", "PanelButtonBackground"),
    Dyn("borderColor", "PanelButtonBorder"), Num("borderWidth", 2), Dyn("textColor", "PrimaryTextColor"),
};
constexpr StyleSetter okButton[] = {
    Txt("fontFamily", "PoppinsSemiBold"),
    Num("fontSize", 16),
    Dyn("backgroundColor", "PanelButtonPressedBackground"),
    Dyn("textColor", "PanelButtonPressedText"),
};
constexpr StyleSetter newConnectionButton[] = {
    Dyn("backgroundColor", "EmbroideryMenuButtonColor"), Txt("fontFamily", "PoppinsLatinRegular"),
    Num("fontSize", 14),                                 Dyn("textColor", "PrimaryTextColor"),
    Dyn("borderColor", "AccentColor"),                   Num("borderWidth", 1),
};

// Image buttons.
constexpr StyleSetter imageButton[] = {
    Dyn("backgroundColor", "BackgroundColor"),
    Num("cornerRadius", 12),
    Num("height", 44),
    Num("leftPadding", 10),
    Num("topPadding", 0),
    Num("rightPadding", 10),
    Num("bottomPadding", 0),
    Num("width", 44),
    Num("disabledOpacity", 0.54), // trigger: while not enabled
};
constexpr StyleSetter accentImageButton[] = {Dyn("backgroundColor", "AccentColor")};
constexpr StyleSetter minusButton[] = {
    Thick("margins", 0, 0, -12, 0), Num("leftPadding", 0),   Num("topPadding", 0),
    Num("rightPadding", 8),         Num("bottomPadding", 0), Num("cornerRadius", 12),
};
constexpr StyleSetter plusButton[] = {
    Thick("margins", -12, 0, 0, 0), Num("leftPadding", 8),   Num("topPadding", 0),
    Num("rightPadding", 0),         Num("bottomPadding", 0), Num("cornerRadius", 12),
};

// Text inputs.
constexpr StyleSetter entry[] = {
    Dyn("elementBorderColor", "DividerColor"),
    Num("elementCornerRadius", 12),
    Thick("elementPadding", 24, 8, 24, 8),
    Col("backgroundColor", transparent),
    Txt("fontFamily", "PoppinsRegular"),
    Num("fontSize", 16),
    Num("height", 48),
    Dyn("placeholderColor", "PlaceholderColor"),
    Dyn("textColor", "PrimaryTextColor"),
};
constexpr StyleSetter entryWithHint[] = {
    Dyn("placeholderColor", "SecondaryTextColor"),
    Col("backgroundColor", transparent),
};
constexpr StyleSetter editor[] = {
    Txt("fontFamily", "PoppinsRegular"),         Num("fontSize", 14),
    Col("backgroundColor", transparent),         Dyn("placeholderColor", "PlaceholderColor"),
    Dyn("textColor", "PrimaryTextColor"),
};
constexpr StyleSetter pickerEx[] = {
    Dyn("backgroundColor", "BackgroundColor"),
    Dyn("borderColor", "DividerColor"),
    Num("cornerRadius", 12),
};

// Pages and containers.
constexpr StyleSetter contentPage[] = {
    Num("hasNavigationBar", 0),
    Dyn("backgroundColor", "PageBackgroundColor"),
};
constexpr StyleSetter navigationPage[] = {
    Dyn("barBackgroundColor", "BackgroundColor"),
    Dyn("barTextColor", "PrimaryTextColor"),
};
constexpr StyleSetter frame[] = {Dyn("backgroundColor", "BackgroundColor")};
constexpr StyleSetter embroideryPanel[] = {Dyn("backgroundColor", "EmbroideryPanelColor")};
constexpr StyleSetter maskStyle[] = {Col("color", "#FF000000"), Num("opacity", 0.12)};
constexpr StyleSetter panelDivider[] = {Dyn("color", "DividerBackgroundColor"), Num("height", 2)};

// Selection and range controls.
constexpr StyleSetter slider[] = {
    Dyn("minimumTrackColor", "AccentColor"),
    Dyn("maximumTrackColor", "AccentColorLight"),
};
constexpr StyleSetter switchStyle[] = {
    Dyn("onColor", "AccentColorLight"),
    Num("disabledOpacity", 0.38),           // trigger: while not enabled
    Dyn("checkedThumbColor", "AccentColor"), // trigger: while switched on
};
constexpr StyleSetter radioButton[] = {
    Col("backgroundColor", transparent),
    Dyn("textColor", "PrimaryTextColor"),
    Dyn("borderColor", "PrimaryTextColor"),
};
constexpr StyleSetter tabButton[] = {
    Dyn("checkedTextColor", "EmbroideryMenuButtonActiveIconColor"), // state "Checked" of "CheckedStates"
    Dyn("uncheckedTextColor", "PrimaryTextColor"),                  // state "Unchecked"
};

constexpr std::array<Style, 23> styles = {{
    {"Button", "", StyleType::Implicit, false, button},
    {"Button", "OutlineButton", StyleType::Class, false, outlineButton},
    {"Button", "CancelButton", StyleType::Class, false, cancelButton},
    {"Button", "OKButton", StyleType::Class, false, okButton},
    {"Button", "NewConnectionButtonStyle", StyleType::Keyed, false, newConnectionButton},
    {"ImageButton", "", StyleType::Implicit, false, imageButton},
    {"ImageButton", "AccentImageButton", StyleType::Class, false, accentImageButton},
    {"ImageButton", "MinusButton", StyleType::Keyed, false, minusButton},
    {"ImageButton", "PlusButton", StyleType::Keyed, false, plusButton},
    {"Entry", "", StyleType::Implicit, false, entry},
    {"Entry", "EntryWithHint", StyleType::Keyed, false, entryWithHint},
    {"Editor", "Editor", StyleType::Class, false, editor},
    {"PickerEx", "", StyleType::Implicit, false, pickerEx},
    {"ContentPage", "", StyleType::Implicit, true, contentPage},
    {"NavigationPage", "", StyleType::Implicit, false, navigationPage},
    {"Frame", "", StyleType::Implicit, true, frame},
    {"Frame", "EmbroideryPanel", StyleType::Class, true, embroideryPanel},
    {"BoxView", "MaskStyle", StyleType::Keyed, false, maskStyle},
    {"BoxView", "PanelDivider", StyleType::Class, false, panelDivider},
    {"Slider", "", StyleType::Implicit, false, slider},
    {"Switch", "", StyleType::Implicit, false, switchStyle},
    {"RadioButton", "", StyleType::Implicit, false, radioButton},
    {"RadioButton", "TabButtonStyle", StyleType::Class, false, tabButton},
}};

// Whether a style of this type reaches a view whose kinds are `kinds` (own first).
bool Reaches(const Style& style, const QStringList& kinds) {
    const qsizetype at = kinds.indexOf(QLatin1String(style.kind));
    return at == 0 || (at > 0 && style.derivedKinds);
}

const Style* FindNamed(StyleType type, const QString& name, const QStringList& kinds) {
    for (const Style& style : styles) {
        if (style.type == type && name == QLatin1String(style.name) && Reaches(style, kinds))
            return &style;
    }
    return nullptr;
}

const Style* FindImplicit(const QStringList& kinds) {
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        for (const Style& style : styles) {
            if (style.type == StyleType::Implicit && kinds[i] == QLatin1String(style.kind) &&
                (i == 0 || style.derivedKinds))
                return &style;
        }
    }
    return nullptr;
}

void Apply(const Style& style, ResolvedStyle& resolved) {
    for (const StyleSetter& setter : style.setters) {
        const QString property = QLatin1String(setter.property);
        auto it = std::find_if(resolved.setters.begin(), resolved.setters.end(),
                               [&](const ResolvedSetter& s) { return s.property == property; });
        if (it != resolved.setters.end())
            it->value = setter.value;
        else
            resolved.setters.push_back({property, setter.value});
    }
}

} // namespace

const StyleValue* ResolvedStyle::Find(const QString& property) const {
    for (const ResolvedSetter& setter : setters) {
        if (setter.property == property)
            return &setter.value;
    }
    return nullptr;
}

std::span<const Style> StyleTables::Styles() { return styles; }

ResolvedStyle StyleTables::Resolve(const QStringList& kinds, const QStringList& styleClasses,
                                   const QString& styleKey) {
    ResolvedStyle resolved;
    if (const Style* implicit = FindImplicit(kinds))
        Apply(*implicit, resolved);
    for (const QString& name : styleClasses) {
        if (const Style* style = FindNamed(StyleType::Class, name, kinds))
            Apply(*style, resolved);
        else
            resolved.unknown.append(name);
    }
    if (!styleKey.isEmpty()) {
        if (const Style* style = FindNamed(StyleType::Keyed, styleKey, kinds))
            Apply(*style, resolved);
        else
            resolved.unknown.append(styleKey);
    }
    return resolved;
}

QColor StyleTables::FixedColor(const QString& key, const ColorResources& colors) {
    // The theme sets never change; a plain key without a set never changes either.
    const QColor light = colors.Color(QStringLiteral("Light") + key);
    return light.isValid() ? light : colors.Color(key);
}

QColor StyleTables::MaskColor() {
    const ResolvedStyle mask = Resolve({QStringLiteral("BoxView")}, {}, QStringLiteral("MaskStyle"));
    QColor color = QColor::fromString(QLatin1String(mask.Find(QStringLiteral("color"))->text));
    color.setAlpha(qRound(color.alpha() * mask.Find(QStringLiteral("opacity"))->numbers[0]));
    return color;
}

QColor StyleTables::ColorOf(const StyleValue& value, const ColorResources& colors) {
    switch (value.kind) {
    case Kind::Color:
        return QColor::fromString(QLatin1String(value.text));
    case Kind::Dynamic:
        return colors.Color(QLatin1String(value.text));
    case Kind::Fixed:
        return FixedColor(QLatin1String(value.text), colors);
    default:
        return {};
    }
}

} // namespace shell
