#pragma once
// Theme colours for code that cannot bind to resources (drawing code, view
// models), with a counter that tells such code to repaint after a switch.
#include <QColor>
#include <QString>
#include <functional>

namespace shell {

class ColorResources;

class AppColors {
public:
    using AppColorsIsUpdatedEvent = std::function<void(int counter)>;

    struct Keys {
        static constexpr const char* LightPrimaryTextColor = "LightPrimaryTextColor";
        static constexpr const char* DarkPrimaryTextColor = "DarkPrimaryTextColor";
    };

    // The dictionary that counts as the application's resources (none: every
    // colour reads as invalid).
    static void SetResources(const ColorResources* resources);

    // The current value under the key; an invalid colour when the key is missing.
    static QColor GetColor(const QString& key);
    static QColor GetColorForPropertyName(const QString& key) { return GetColor(key); }

    static QColor AccentColor();
    static QColor AccentTextColor();
    static QColor BackgroundColor();
    static QColor PrimaryTextColor();
    static QColor WizardBackground();
    static QColor ThreadItemBorderColor();
    static QColor ToolbarColor();
    static QColor PanelButtonBackground();
    static QColor PanelButtonBorder();
    static QColor PanelButtonPressedBackground();
    static QColor PanelButtonPressedText();
    static QColor EmbroideryMenuButtonIconColor();
    static QColor EmbroideryMenuButtonActiveIconColor();
    static QColor EmbroideryMenuButtonColor();
    static QColor EmbroideryPanelColor();

    // Atomically increments the counter and raises the event with the new value
    // on the calling thread.
    static int BumpUpdateCounter();
    static int UpdateCounter();

    // Subscription is safe from any thread; the token removes the handler.
    static int add_AppColorsIsUpdated(AppColorsIsUpdatedEvent handler);
    static void remove_AppColorsIsUpdated(int token);
};

} // namespace shell
