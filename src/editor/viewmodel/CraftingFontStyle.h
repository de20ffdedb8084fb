#pragma once
// One item of the lettering panel's style picker: a style of the shown font.
// Items are equal when they hold the same style object.
#include "document/ICraftingFontStyleInfo.h"

#include <QMetaType>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace editor {

struct CraftingFontStyle {
    Q_GADGET
    Q_PROPERTY(QString Text READ Text)
public:
    std::shared_ptr<const document::ICraftingFontStyleInfo> StyleInfo;

    // The style's name, or "???" without one.
    QString Text() const {
        const std::optional<std::string> name = StyleInfo ? StyleInfo->StyleName() : std::nullopt;
        return name ? QString::fromStdString(*name) : QStringLiteral("???");
    }
    QString toString() const { return Text(); }
    std::optional<std::string> ActiveFontStyle() const {
        return StyleInfo ? StyleInfo->ActiveFontStyle() : std::nullopt;
    }
    friend bool operator==(const CraftingFontStyle& a, const CraftingFontStyle& b) { return a.StyleInfo == b.StyleInfo; }
};

} // namespace editor

Q_DECLARE_METATYPE(editor::CraftingFontStyle)
