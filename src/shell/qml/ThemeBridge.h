#pragma once
// The theme for QML: every plain key of the colour dictionary as a PascalCase
// colour property (color: Theme.PrimaryTextColor), re-read after each theme
// switch through one change signal per AppColorsIsUpdated; the "Light…" and
// "Dark…" keys through color(key, revision); the typefaces by alias and the
// text styles.
#include <QColor>
#include <QFont>
#include <QStringList>
#include <QVariantMap>
#include <QObject>
#include <QPointer>
#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

namespace shell {

class ColorResources;

class ThemeBridge : public QObject {
    Q_OBJECT
    QML_SINGLETON
    QML_NAMED_ELEMENT(Theme)
    Q_PROPERTY(int revision READ revision NOTIFY colorsChanged)
    // The desktop's caret flash time in milliseconds (0: the caret does not blink).
    Q_PROPERTY(int CaretFlashTime READ CaretFlashTime CONSTANT)
    Q_PROPERTY(QColor BackgroundColor READ BackgroundColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor PageBackgroundColor READ PageBackgroundColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor EmbroideryPanelColor READ EmbroideryPanelColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor PrimaryColor READ PrimaryColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor OnPrimaryTextColor READ OnPrimaryTextColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor PrimaryTextColor READ PrimaryTextColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor SecondaryTextColor READ SecondaryTextColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor ButtonHighlightColor READ ButtonHighlightColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor PlaceholderColor READ PlaceholderColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor DividerColor READ DividerColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor FilmstripDragColor READ FilmstripDragColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor AccentColor READ AccentColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor AccentColorLight READ AccentColorLight NOTIFY colorsChanged)
    Q_PROPERTY(QColor AccentTextColor READ AccentTextColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor ErrorColor READ ErrorColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor ErrorTextColor READ ErrorTextColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor SuccessColor READ SuccessColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor SuccessTextColor READ SuccessTextColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor CloudColor READ CloudColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor CloudTextColor READ CloudTextColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor GradientColorDark READ GradientColorDark NOTIFY colorsChanged)
    Q_PROPERTY(QColor GradientColorLight READ GradientColorLight NOTIFY colorsChanged)
    Q_PROPERTY(QColor EmbroideryBorderColor READ EmbroideryBorderColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor EmbroideryFilmstripDividerColor READ EmbroideryFilmstripDividerColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor EmbroideryHighlightColor READ EmbroideryHighlightColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor EmbroideryHighlightTextColor READ EmbroideryHighlightTextColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor EmbroideryMenuButtonColor READ EmbroideryMenuButtonColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor EmbroideryMenuButtonIconColor READ EmbroideryMenuButtonIconColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor EmbroideryMenuButtonActiveIconColor READ EmbroideryMenuButtonActiveIconColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor PanelBackground READ PanelBackground NOTIFY colorsChanged)
    Q_PROPERTY(QColor PanelButtonBackground READ PanelButtonBackground NOTIFY colorsChanged)
    Q_PROPERTY(QColor PanelButtonBorder READ PanelButtonBorder NOTIFY colorsChanged)
    Q_PROPERTY(QColor PanelButtonPressedBackground READ PanelButtonPressedBackground NOTIFY colorsChanged)
    Q_PROPERTY(QColor PanelButtonPressedText READ PanelButtonPressedText NOTIFY colorsChanged)
    Q_PROPERTY(QColor PanelButtonInactiveBackground READ PanelButtonInactiveBackground NOTIFY colorsChanged)
    Q_PROPERTY(QColor PanelButtonInactiveBorder READ PanelButtonInactiveBorder NOTIFY colorsChanged)
    Q_PROPERTY(QColor PanelButtonInactiveText READ PanelButtonInactiveText NOTIFY colorsChanged)
    Q_PROPERTY(QColor PanelButtonPressedInactiveBackground READ PanelButtonPressedInactiveBackground NOTIFY colorsChanged)
    Q_PROPERTY(QColor PanelTextboxBackground READ PanelTextboxBackground NOTIFY colorsChanged)
    Q_PROPERTY(QColor PanelTextboxBorder READ PanelTextboxBorder NOTIFY colorsChanged)
    Q_PROPERTY(QColor CellBackground READ CellBackground NOTIFY colorsChanged)
    Q_PROPERTY(QColor SelectedCellBackground READ SelectedCellBackground NOTIFY colorsChanged)
    Q_PROPERTY(QColor CellBorder READ CellBorder NOTIFY colorsChanged)
    Q_PROPERTY(QColor SelectedCellBorder READ SelectedCellBorder NOTIFY colorsChanged)
    Q_PROPERTY(QColor CellText READ CellText NOTIFY colorsChanged)
    Q_PROPERTY(QColor SelectedCellText READ SelectedCellText NOTIFY colorsChanged)
    Q_PROPERTY(QColor WizardBackground READ WizardBackground NOTIFY colorsChanged)
    Q_PROPERTY(QColor DividerBackgroundColor READ DividerBackgroundColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor WizardIconsAndTextColor READ WizardIconsAndTextColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor ThreadItemBorderColor READ ThreadItemBorderColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor ShadowColorWithAlpha READ ShadowColorWithAlpha NOTIFY colorsChanged)
    // A paint that follows AccentColor.
    Q_PROPERTY(QColor AccentColorBrush READ AccentColor NOTIFY colorsChanged)
    // The icon-font keys; a font family of either value or of the alias shows the same font.
    Q_PROPERTY(QString FontIcons READ FontIcons CONSTANT)
    Q_PROPERTY(QString FontAwesome READ FontAwesome CONSTANT)
public:
    explicit ThemeBridge(const ColorResources& resources, QObject* parent = nullptr);
    ~ThemeBridge() override;

    // The bridge that the Theme singleton of that engine serves.
    static void Attach(QQmlEngine* engine, ThemeBridge* bridge);
    static ThemeBridge* AttachedTo(QQmlEngine* engine);
    // The QML singleton Theme of an engine: the object attached to it.
    static ThemeBridge* create(QQmlEngine* engine, QJSEngine*);

    int revision() const { return m_revision; }
    static int CaretFlashTime();
    // Passing the revision makes a binding re-evaluate after a switch.
    Q_INVOKABLE QColor color(const QString& key, int revision = 0) const;
    // The value when the dictionary was built (the light set), for fixed references.
    Q_INVOKABLE QColor fixedColor(const QString& key) const;

    // Typefaces by alias ("PoppinsSemiBold") or icon-font key value.
    Q_INVOKABLE QString fontFamily(const QString& alias) const;
    Q_INVOKABLE int fontWeight(const QString& alias) const;
    Q_INVOKABLE QFont font(const QString& alias, qreal pixelSize) const;
    // The implicit label style with the classes applied in order:
    // {fontFamily (the family to show), fontWeight, fontSize, textColor (a key)}.
    Q_INVOKABLE QVariantMap textStyle(const QStringList& styleClasses) const;
    // A control or page style: the implicit style of the first kind (or of the
    // nearest base kind that reaches derived kinds), the classes in order, then
    // the keyed style; colours resolved (dynamic: now, fixed: at build), a
    // "fontFamily" alias as the family to show plus "fontWeight", thicknesses
    // as [left, top, right, bottom]. Passing the revision re-evaluates after a switch.
    Q_INVOKABLE QVariantMap style(const QStringList& kinds, const QStringList& styleClasses,
                                  const QString& styleKey = {}, int revision = 0) const;

    static QString FontIcons();
    static QString FontAwesome();

    QColor BackgroundColor() const { return color(QStringLiteral("BackgroundColor")); }
    QColor PageBackgroundColor() const { return color(QStringLiteral("PageBackgroundColor")); }
    QColor EmbroideryPanelColor() const { return color(QStringLiteral("EmbroideryPanelColor")); }
    QColor PrimaryColor() const { return color(QStringLiteral("PrimaryColor")); }
    QColor OnPrimaryTextColor() const { return color(QStringLiteral("OnPrimaryTextColor")); }
    QColor PrimaryTextColor() const { return color(QStringLiteral("PrimaryTextColor")); }
    QColor SecondaryTextColor() const { return color(QStringLiteral("SecondaryTextColor")); }
    QColor ButtonHighlightColor() const { return color(QStringLiteral("ButtonHighlightColor")); }
    QColor PlaceholderColor() const { return color(QStringLiteral("PlaceholderColor")); }
    QColor DividerColor() const { return color(QStringLiteral("DividerColor")); }
    QColor FilmstripDragColor() const { return color(QStringLiteral("FilmstripDragColor")); }
    QColor AccentColor() const { return color(QStringLiteral("AccentColor")); }
    QColor AccentColorLight() const { return color(QStringLiteral("AccentColorLight")); }
    QColor AccentTextColor() const { return color(QStringLiteral("AccentTextColor")); }
    QColor ErrorColor() const { return color(QStringLiteral("ErrorColor")); }
    QColor ErrorTextColor() const { return color(QStringLiteral("ErrorTextColor")); }
    QColor SuccessColor() const { return color(QStringLiteral("SuccessColor")); }
    QColor SuccessTextColor() const { return color(QStringLiteral("SuccessTextColor")); }
    QColor CloudColor() const { return color(QStringLiteral("CloudColor")); }
    QColor CloudTextColor() const { return color(QStringLiteral("CloudTextColor")); }
    QColor GradientColorDark() const { return color(QStringLiteral("GradientColorDark")); }
    QColor GradientColorLight() const { return color(QStringLiteral("GradientColorLight")); }
    QColor EmbroideryBorderColor() const { return color(QStringLiteral("EmbroideryBorderColor")); }
    QColor EmbroideryFilmstripDividerColor() const { return color(QStringLiteral("EmbroideryFilmstripDividerColor")); }
    QColor EmbroideryHighlightColor() const { return color(QStringLiteral("EmbroideryHighlightColor")); }
    QColor EmbroideryHighlightTextColor() const { return color(QStringLiteral("EmbroideryHighlightTextColor")); }
    QColor EmbroideryMenuButtonColor() const { return color(QStringLiteral("EmbroideryMenuButtonColor")); }
    QColor EmbroideryMenuButtonIconColor() const { return color(QStringLiteral("EmbroideryMenuButtonIconColor")); }
    QColor EmbroideryMenuButtonActiveIconColor() const { return color(QStringLiteral("EmbroideryMenuButtonActiveIconColor")); }
    QColor PanelBackground() const { return color(QStringLiteral("PanelBackground")); }
    QColor PanelButtonBackground() const { return color(QStringLiteral("PanelButtonBackground")); }
    QColor PanelButtonBorder() const { return color(QStringLiteral("PanelButtonBorder")); }
    QColor PanelButtonPressedBackground() const { return color(QStringLiteral("PanelButtonPressedBackground")); }
    QColor PanelButtonPressedText() const { return color(QStringLiteral("PanelButtonPressedText")); }
    QColor PanelButtonInactiveBackground() const { return color(QStringLiteral("PanelButtonInactiveBackground")); }
    QColor PanelButtonInactiveBorder() const { return color(QStringLiteral("PanelButtonInactiveBorder")); }
    QColor PanelButtonInactiveText() const { return color(QStringLiteral("PanelButtonInactiveText")); }
    QColor PanelButtonPressedInactiveBackground() const { return color(QStringLiteral("PanelButtonPressedInactiveBackground")); }
    QColor PanelTextboxBackground() const { return color(QStringLiteral("PanelTextboxBackground")); }
    QColor PanelTextboxBorder() const { return color(QStringLiteral("PanelTextboxBorder")); }
    QColor CellBackground() const { return color(QStringLiteral("CellBackground")); }
    QColor SelectedCellBackground() const { return color(QStringLiteral("SelectedCellBackground")); }
    QColor CellBorder() const { return color(QStringLiteral("CellBorder")); }
    QColor SelectedCellBorder() const { return color(QStringLiteral("SelectedCellBorder")); }
    QColor CellText() const { return color(QStringLiteral("CellText")); }
    QColor SelectedCellText() const { return color(QStringLiteral("SelectedCellText")); }
    QColor WizardBackground() const { return color(QStringLiteral("WizardBackground")); }
    QColor DividerBackgroundColor() const { return color(QStringLiteral("DividerBackgroundColor")); }
    QColor WizardIconsAndTextColor() const { return color(QStringLiteral("WizardIconsAndTextColor")); }
    QColor ThreadItemBorderColor() const { return color(QStringLiteral("ThreadItemBorderColor")); }
    QColor ShadowColorWithAlpha() const { return color(QStringLiteral("ShadowColorWithAlpha")); }

signals:
    void colorsChanged();

private:
    void Updated();

    const ColorResources& m_resources;
    int m_revision = 0;
    int m_subscription = 0;
};


} // namespace shell
