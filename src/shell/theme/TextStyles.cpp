#include "shell/theme/TextStyles.h"

#include "shell/theme/FontRegistry.h"

#include <array>

namespace shell {
namespace {

constexpr TextStyle implicitStyle{"", "PoppinsRegular", 16, "PrimaryTextColor"};

constexpr std::array<TextStyle, 18> classes = {{
    {"LabelBody2", "PoppinsRegular", 14, "PrimaryTextColor"},
    {"LabelBody2T", "PoppinsLatinRegular", 14, "PrimaryTextColor"},
    {"LabelButton", "PoppinsRegular", 16, nullptr},
    {"CanvasLabel", "PoppinsLatinRegular", 20, "PrimaryTextColor"},
    {"LabelPanelHeading", "PoppinsSemiBold", 22, "EmbroideryHighlightColor"},
    {"LabelPanelHeadingT", "PoppinsLatinSemiBold", 22, "EmbroideryHighlightColor"},
    {"LabelPanelHeading2", "PoppinsSemiBold", 22, "PrimaryTextColor"},
    {"LabelPanelSubHeading", "PoppinsSemiBold", 16, "PrimaryTextColor"},
    {"LabelPanelSubHeadingT", "PoppinsLatinSemiBold", 16, "PrimaryTextColor"},
    {"FramesSubHeading", "PoppinsSemiBold", 18, "PrimaryTextColor"},
    {"ListLabelHeading", "PoppinsSemiBold", 14, "PrimaryTextColor"},
    {"ListLabelDesc", "PoppinsRegular", 12, "PrimaryTextColor"},
    {"LabelHeading2", "PoppinsLatinSemiBold", 18, nullptr},
    {"LabelHeading1", "PoppinsSemiBold", 24, nullptr},
    {"QuestionLabelCaption", "PoppinsSemiBold", 14, "EmbroideryHighlightColor"},
    {"LabelCaption", "PoppinsRegular", 12, "PrimaryTextColor"},
    {"LabelCaptionLight", "PoppinsRegular", 12, "SecondaryTextColor"},
    {"LabelValidationError", "PoppinsRegular", 12, "ErrorColor"},
}};

void Apply(const TextStyle& style, ResolvedTextStyle& resolved) {
    resolved.fontFamily = QString::fromLatin1(style.fontFamily);
    resolved.fontSize = style.fontSize;
    if (style.textColor)
        resolved.textColor = QString::fromLatin1(style.textColor);
}

} // namespace

const TextStyle& TextStyles::Implicit() { return implicitStyle; }

std::span<const TextStyle> TextStyles::Classes() { return classes; }

const TextStyle* TextStyles::Find(const QString& name) {
    for (const TextStyle& style : classes) {
        if (name == QLatin1String(style.name))
            return &style;
    }
    return nullptr;
}

QFont TextStyles::ApplicationFont() {
    return FontRegistry::Application().Font(QString::fromLatin1(implicitStyle.fontFamily), implicitStyle.fontSize);
}

ResolvedTextStyle TextStyles::Resolve(const QStringList& styleClasses) {
    ResolvedTextStyle resolved;
    Apply(implicitStyle, resolved);
    for (const QString& name : styleClasses) {
        if (const TextStyle* style = Find(name))
            Apply(*style, resolved);
        else
            resolved.unknownClasses.append(name);
    }
    return resolved;
}

} // namespace shell
