#pragma once
// Theme colours for code that cannot bind to resources (drawing code, view
// models), with a counter that tells such code to repaint after a switch.
#include <QColor>
#include <QString>
#include <functional>

namespace shell {

class ColorResources;

namespace AppColors {

using AppColorsIsUpdatedEvent = std::function<void(int counter)>;

namespace Keys {

inline constexpr const char* LightPrimaryTextColor = "LightPrimaryTextColor";
inline constexpr const char* DarkPrimaryTextColor = "DarkPrimaryTextColor";

} // namespace Keys

// The dictionary that counts as the application's resources (none: every
// colour reads as invalid).
void SetResources(const ColorResources* resources);

// The current value under the key; an invalid colour when the key is missing.
QColor GetColor(const QString& key);
inline QColor GetColorForPropertyName(const QString& key) { return GetColor(key); }

QColor AccentColor();
QColor AccentTextColor();
QColor BackgroundColor();
QColor PrimaryTextColor();
QColor WizardBackground();
QColor ThreadItemBorderColor();
QColor ToolbarColor();
QColor PanelButtonBackground();
QColor PanelButtonBorder();
QColor PanelButtonPressedBackground();
QColor PanelButtonPressedText();
QColor EmbroideryMenuButtonIconColor();
QColor EmbroideryMenuButtonActiveIconColor();
QColor EmbroideryMenuButtonColor();
QColor EmbroideryPanelColor();

// Atomically increments the counter and raises the event with the new value
// on the calling thread.
int BumpUpdateCounter();
int UpdateCounter();

// Subscription is safe from any thread; the token removes the handler.
int add_AppColorsIsUpdated(AppColorsIsUpdatedEvent handler);
void remove_AppColorsIsUpdated(int token);

} // namespace AppColors

} // namespace shell
