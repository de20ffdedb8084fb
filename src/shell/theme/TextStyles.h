#pragma once
// The typographic scale: the implicit label style and the style classes a
// label lists, applied in order (later values win; a class without a colour
// keeps the one before).
#include <QFont>
#include <QString>
#include <QStringList>

#include <span>

namespace shell {

struct TextStyle {
    const char* name;       // "" for the implicit style
    const char* fontFamily; // a FontRegistry alias
    int fontSize;           // device-independent pixels
    const char* textColor;  // a theme colour key; nullptr: not set
};

// What a label shows once its classes are applied.
struct ResolvedTextStyle {
    QString fontFamily;
    int fontSize = 0;
    QString textColor;
    QStringList unknownClasses;
};

namespace TextStyles {

const TextStyle& Implicit();
std::span<const TextStyle> Classes();
const TextStyle* Find(const QString& name);
ResolvedTextStyle Resolve(const QStringList& styleClasses);
// The implicit style's face and size: the application's default font, so text
// no style reaches (a control's own caption, a plain Text) shows it too.
QFont ApplicationFont();

} // namespace TextStyles

} // namespace shell
