#include "pages/editor/ColorPickerDialogViewModel.h"

#include "pages/editor/ColorSwatchItem.h"
#include "shell/colours/ICraftingLastUsedColors.h"

#include <algorithm>
#include <cmath>

namespace editor {
namespace {

const QString ColorKey = QStringLiteral("Color");

// A whole decimal number: white space around it and a sign allowed, no fraction.
std::optional<int> ParseChannel(const QString& text) {
    QStringView digits = QStringView(text).trimmed();
    bool negative = false;
    if (!digits.isEmpty() && (digits.front() == QLatin1Char('+') || digits.front() == QLatin1Char('-'))) {
        negative = digits.front() == QLatin1Char('-');
        digits = digits.mid(1);
    }
    if (digits.isEmpty() || digits.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return negative ? -value : value;
}

shell::ColorRGB Truncated(const QColor& color) {
    const auto channel = [](float value) {
        const double scaled = static_cast<double>(value) * 255.0;
        if (scaled > 255)
            return std::uint8_t{255};
        if (scaled < 0)
            return std::uint8_t{0};
        return static_cast<std::uint8_t>(scaled);
    };
    return {channel(color.redF()), channel(color.greenF()), channel(color.blueF())};
}

} // namespace

ColorPickerDialogViewModel::ColorPickerDialogViewModel(shell::INavigationService& navigation,
                                                       shell::ClickHandler& clickHandler,
                                                       std::shared_ptr<shell::ICraftingLastUsedColors> lastUsedColors,
                                                       QObject* parent)
    : shell::BindableBaseEx(navigation, clickHandler, parent), m_lastUsedColors(std::move(lastUsedColors)),
      m_applyColorCommand(new shell::Command(
          [this](const QVariant& item) { OnColorSwatchClicked(qobject_cast<ColorSwatchItem*>(item.value<QObject*>())); },
          {}, this)),
      m_lastColorClickCmd(new shell::Command([this](const QVariant& item) { OnLastColorClickCmd(item.value<QObject*>()); },
                                             {}, this)),
      m_upArrowCommand(new shell::Command([this](const QVariant&) { OnUpArrowClicked(); }, {}, this)),
      m_downArrowCommand(new shell::Command([this](const QVariant&) { OnDownArrowClicked(); }, {}, this)) {
    FetchColorPaletteItems();
}

ColorPickerDialogViewModel::~ColorPickerDialogViewModel() = default;

void ColorPickerDialogViewModel::SetColor(const QColor& color) {
    if (!SetProperty(m_color, color, &ColorPickerDialogViewModel::ColorChanged))
        return;
    RewriteChannelTexts();
}

void ColorPickerDialogViewModel::RewriteChannelTexts() {
    const RGB rgb = ReadColorAsRGB();
    // Past the setters: a rewritten text must not set the colour again.
    SetProperty(m_colorR, QString::number(rgb.r), &ColorPickerDialogViewModel::ColorRChanged);
    SetProperty(m_colorG, QString::number(rgb.g), &ColorPickerDialogViewModel::ColorGChanged);
    SetProperty(m_colorB, QString::number(rgb.b), &ColorPickerDialogViewModel::ColorBChanged);
}

void ColorPickerDialogViewModel::SetChannelText(QString& field, const QString& text, int RGB::*channel,
                                                void (ColorPickerDialogViewModel::*notify)()) {
    SetProperty(field, text, notify);
    const std::optional<int> value = ParseChannel(text);
    if (!value || *value < 0 || *value > 255)
        return;
    RGB rgb = ReadColorAsRGB();
    rgb.*channel = *value;
    MaybeUpdateColorByRGB(rgb);
}

ColorPickerDialogViewModel::RGB ColorPickerDialogViewModel::ReadColorAsRGB() const {
    const auto channel = [](float value) { return Clamp(static_cast<int>(std::floor(value * 255.0f)), 0, 255); };
    return {channel(m_color.redF()), channel(m_color.greenF()), channel(m_color.blueF())};
}

void ColorPickerDialogViewModel::MaybeUpdateColorByRGB(RGB rgb) {
    rgb = {Clamp(rgb.r, 0, 255), Clamp(rgb.g, 0, 255), Clamp(rgb.b, 0, 255)};
    if (rgb == ReadColorAsRGB())
        return;
    SetColor(QColor::fromRgbF(static_cast<float>(rgb.r / 255.0), static_cast<float>(rgb.g / 255.0),
                              static_cast<float>(rgb.b / 255.0), 1.0f));
    // Also when only a text such as "007" differs from what the colour gives.
    RewriteChannelTexts();
}

int ColorPickerDialogViewModel::Clamp(int value, int minimum, int maximum) {
    return std::clamp(value, minimum, maximum);
}

void ColorPickerDialogViewModel::OnColorSwatchClicked(ColorSwatchItem* item) {
    if (item && item->BackgroundColor() != m_color)
        SetColor(item->BackgroundColor());
}

void ColorPickerDialogViewModel::OnLastColorClickCmd(QObject* item) {
    OnColorSwatchClicked(qobject_cast<ColorSwatchItem*>(item));
}

void ColorPickerDialogViewModel::SetArrows(bool up, bool down) {
    SetProperty(m_isUpArrowVisible, up, &ColorPickerDialogViewModel::IsUpArrowVisibleChanged);
    SetProperty(m_isDownArrowVisible, down, &ColorPickerDialogViewModel::IsDownArrowVisibleChanged);
}

void ColorPickerDialogViewModel::OnUpArrowClicked() { SetArrows(false, true); }

void ColorPickerDialogViewModel::OnDownArrowClicked() { SetArrows(true, false); }

void ColorPickerDialogViewModel::SetHasScrollEnabled(bool value) {
    SetProperty(m_hasScrollEnabled, value, &ColorPickerDialogViewModel::HasScrollEnabledChanged);
}

void ColorPickerDialogViewModel::OnDialogOpened(const shell::NavigationParameters& parameters) {
    const QVariant color = parameters.Value(ColorKey);
    // An unset colour counts as none.
    if (color.metaType() == QMetaType::fromType<QColor>() && color.value<QColor>().isValid()) {
        m_color = color.value<QColor>();
        if (m_lastUsedColors)
            m_lastUsedColors->AddColor(Truncated(m_color));
        FetchColorPaletteItems();
        emit ColorChanged();
        RaisePropertyChanged("Color");
    }
    RewriteChannelTexts();
}

void ColorPickerDialogViewModel::ReplaceList(ObjectListModel*& field, std::unique_ptr<ObjectListModel> list,
                                             void (ColorPickerDialogViewModel::*notify)()) {
    ObjectListModel* old = std::exchange(field, list.release());
    field->setParent(this);
    emit(this->*notify)();
    // Views may still hold the old list until they have followed the change.
    if (old)
        old->deleteLater();
}

void ColorPickerDialogViewModel::FetchColorPaletteItems() {
    auto lastUsed = std::make_unique<ObjectListModel>(ColorSwatchItem::staticMetaObject);
    if (m_lastUsedColors) {
        for (const shell::ColorRGB& rgb : m_lastUsedColors->GetMostRecentColors(LastUsedSwatchCount))
            lastUsed->append(std::make_shared<ColorSwatchItem>(QColor::fromRgbF(rgb[0] / 255.0f, rgb[1] / 255.0f,
                                                                                rgb[2] / 255.0f, 1.0f)));
    }
    // Fillers: white with alpha 0.
    while (lastUsed->rowCount() < LastUsedSwatchCount)
        lastUsed->append(std::make_shared<ColorSwatchItem>(QColor::fromRgbF(1, 1, 1, 0)));
    ReplaceList(m_lastUsedColorSwatchItems, std::move(lastUsed),
                &ColorPickerDialogViewModel::LastUsedColorSwatchItemsChanged);

    auto palette = std::make_unique<ObjectListModel>(ColorSwatchItem::staticMetaObject);
    for (auto& item : ColorSwatchItem::GetAllSwatchItems())
        palette->append(std::move(item));
    ReplaceList(m_colorSwatchItems, std::move(palette), &ColorPickerDialogViewModel::ColorSwatchItemsChanged);
}

void ColorPickerDialogViewModel::MaybeSaveColor(const QVariant& color) {
    if (color.metaType() == QMetaType::fromType<QColor>() && m_lastUsedColors)
        m_lastUsedColors->AddColor(Truncated(color.value<QColor>()));
}

void ColorPickerDialogViewModel::Close(const QVariant& color) {
    const bool hasColor = color.metaType() == QMetaType::fromType<QColor>();
    MaybeSaveColor(color);
    if (hasColor)
        RequestClose({{ColorKey, color}});
    else
        RequestClose({});
}

} // namespace editor
