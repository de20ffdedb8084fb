#include "shell/theme/ThemeColorSets.h"

#include "shell/theme/AppColors.h"
#include "shell/theme/ColorResources.h"

#include <QFile>
#include <nlohmann/json.hpp>

#include <atomic>

namespace shell {
namespace {

std::optional<QColor> ParseColor(const nlohmann::json& value) {
    if (!value.is_string())
        return std::nullopt;
    // "#AARRGGBB", alpha first.
    const QString text = QString::fromStdString(value.get<std::string>());
    if (text.size() != 9 || !text.startsWith(QLatin1Char('#')))
        return std::nullopt;
    const QColor color = QColor::fromString(text);
    if (!color.isValid())
        return std::nullopt;
    return color;
}

} // namespace

const QStringList& ThemeColorSets::SwitchedNames() {
    static const QStringList names = {
        "BackgroundColor", "PageBackgroundColor", "PrimaryColor", "OnPrimaryTextColor", "PrimaryTextColor",
        "SecondaryTextColor", "ButtonHighlightColor", "PlaceholderColor", "DividerColor", "FilmstripDragColor",
        "AccentColor", "AccentColorLight", "AccentTextColor", "ErrorColor", "ErrorTextColor", "SuccessColor",
        "SuccessTextColor", "CloudColor", "GradientColorDark", "GradientColorLight", "EmbroideryPanelColor",
        "EmbroideryBorderColor", "EmbroideryFilmstripDividerColor", "EmbroideryHighlightColor",
        "EmbroideryHighlightTextColor", "EmbroideryMenuButtonColor", "EmbroideryMenuButtonIconColor",
        "EmbroideryMenuButtonActiveIconColor", "PanelBackground", "PanelButtonBackground", "PanelButtonBorder",
        "PanelButtonPressedBackground", "PanelButtonPressedText", "PanelButtonInactiveBackground",
        "PanelButtonInactiveBorder", "PanelButtonInactiveText", "PanelButtonPressedInactiveBackground",
        "PanelTextboxBackground", "PanelTextboxBorder", "CellBackground", "SelectedCellBackground",
        "SelectedCellBorder", "CellBorder", "SelectedCellText", "CellText", "WizardBackground",
        "DividerBackgroundColor", "WizardIconsAndTextColor",
    };
    return names;
}

bool ThemeColorSets::Load(ColorResources& resources, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    const auto document = nlohmann::json::parse(data.constBegin(), data.constEnd(), nullptr, false);
    if (document.is_discarded() || !document.contains("sets") || !document["sets"].is_array())
        return false;
    for (const auto& entry : document["sets"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
            return false;
        const QString name = QString::fromStdString(entry["name"].get<std::string>());
        const auto light = ParseColor(entry.value("light", nlohmann::json()));
        const auto dark = ParseColor(entry.value("dark", nlohmann::json()));
        if (!light || !dark)
            return false;
        resources.SetColor(QStringLiteral("Light") + name, *light);
        resources.SetColor(QStringLiteral("Dark") + name, *dark);
        resources.SetColor(name, *light);
    }
    const nlohmann::json plain = document.value("plain", nlohmann::json::object());
    for (const auto& [key, value] : plain.items()) {
        const auto color = ParseColor(value);
        if (!color)
            return false;
        resources.SetColor(QString::fromStdString(key), *color);
    }
    return true;
}

namespace {

std::atomic<AppTheme>& lastApplied() {
    static std::atomic<AppTheme> theme{AppTheme::Unspecified};
    return theme;
}

} // namespace

bool ThemeColorSets::Apply(ColorResources& resources, AppTheme theme) {
    const QString prefix = theme == AppTheme::Dark ? QStringLiteral("Dark") : QStringLiteral("Light");
    // The whole set is read before anything is switched: a set with a missing
    // colour leaves the current theme as it is rather than half switched.
    QList<QColor> colors;
    colors.reserve(SwitchedNames().size());
    for (const QString& name : SwitchedNames()) {
        const QColor color = resources.Color(prefix + name);
        if (!color.isValid())
            return false;
        colors.append(color);
    }
    for (qsizetype i = 0; i < colors.size(); ++i)
        resources.SetColor(SwitchedNames()[i], colors[i]);
    lastApplied().store(theme == AppTheme::Dark ? AppTheme::Dark : AppTheme::Light);
    AppColors::BumpUpdateCounter();
    return true;
}

AppTheme ThemeColorSets::LastApplied() { return lastApplied().load(); }

} // namespace shell
