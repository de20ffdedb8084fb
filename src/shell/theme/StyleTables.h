#pragma once
// The control and page styles: implicit styles per view kind, style classes a
// view lists and keyed styles it names. A view takes one implicit style (its
// own kind's, else the nearest base kind's that reaches derived kinds), then
// its classes in order, then its keyed style; a later setter wins. Values the
// view sets itself win over all, which the QML wrappers leave to QML.
#include <QString>
#include <QStringList>

#include <span>
#include <vector>

class QColor;

namespace shell {

class ColorResources;

struct StyleValue {
    enum class Kind { Number, Text, Color, Thickness, Dynamic, Fixed };
    Kind kind = Kind::Number;
    double numbers[4] = {0, 0, 0, 0}; // Number: [0]; Thickness: left, top, right, bottom
    const char* text = nullptr;       // Text; Color "#AARRGGBB"; Dynamic/Fixed: a theme colour key
};

struct StyleSetter {
    const char* property; // the wrapper's property name ("backgroundColor", "leftPadding")
    StyleValue value;
};

enum class StyleType { Implicit, Class, Keyed };

struct Style {
    const char* kind; // the view kind it targets ("Button", "ImageButton", "Entry", ...)
    const char* name; // "" for an implicit style
    StyleType type;
    bool derivedKinds; // also reaches kinds derived from `kind`
    std::span<const StyleSetter> setters;
};

struct ResolvedSetter {
    QString property;
    StyleValue value;
};

struct ResolvedStyle {
    std::vector<ResolvedSetter> setters; // in application order, one per property (the winner)
    QStringList unknown;                 // listed classes or the key that reach nothing of this kind
    const StyleValue* Find(const QString& property) const;
};

namespace StyleTables {

std::span<const Style> Styles();

// kinds: the view's own kind first, then its base kinds, nearest first
// ({"PickerEx", "Frame"}, {"FrameWithBorderWidth", "Frame"}).
ResolvedStyle Resolve(const QStringList& kinds, const QStringList& styleClasses, const QString& styleKey);

// A colour value: literal, the key's current value (dynamic) or its value when
// the dictionary was built (fixed: the light set, or the plain key without one).
QColor ColorOf(const StyleValue& value, const ColorResources& colors);
QColor FixedColor(const QString& key, const ColorResources& colors);
// The dialog mask: "MaskStyle"'s colour at its opacity.
QColor MaskColor();

} // namespace StyleTables

} // namespace shell
