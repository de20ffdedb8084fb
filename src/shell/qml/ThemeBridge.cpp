#include "shell/qml/ThemeBridge.h"

#include "shell/theme/AppColors.h"
#include "shell/theme/ColorResources.h"
#include "shell/theme/FontRegistry.h"
#include "shell/theme/StyleTables.h"
#include "shell/theme/TextStyles.h"

#include "shell/qml/QmlSetup.h"

#include <QHash>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QThread>

namespace shell {

int ThemeBridge::CaretFlashTime() { return DesktopCaretFlashTime(); }
namespace {

Q_LOGGING_CATEGORY(lcTheme, "stitchwork.theme")

const QString accentColorBrush = QStringLiteral("AccentColorBrush");

} // namespace

ThemeBridge::ThemeBridge(const ColorResources& resources, QObject* parent) : QObject(parent), m_resources(resources) {
    QPointer<ThemeBridge> self(this);
    m_subscription = AppColors::add_AppColorsIsUpdated([self](int) {
        // The switch may run off this thread: the signal is always raised on ours.
        if (self)
            QMetaObject::invokeMethod(self, &ThemeBridge::Updated,
                                      QThread::currentThread() == self->thread() ? Qt::DirectConnection
                                                                                 : Qt::QueuedConnection);
    });
}

ThemeBridge::~ThemeBridge() { AppColors::remove_AppColorsIsUpdated(m_subscription); }

void ThemeBridge::Updated() {
    ++m_revision;
    emit colorsChanged();
}

QColor ThemeBridge::color(const QString& key, int) const {
    return m_resources.Color(key == accentColorBrush ? QStringLiteral("AccentColor") : key);
}

QColor ThemeBridge::fixedColor(const QString& key) const {
    return StyleTables::FixedColor(key == accentColorBrush ? QStringLiteral("AccentColor") : key, m_resources);
}

QString ThemeBridge::fontFamily(const QString& alias) const { return FontRegistry::Application().Face(alias).family; }

int ThemeBridge::fontWeight(const QString& alias) const { return FontRegistry::Application().Face(alias).weight; }

QFont ThemeBridge::font(const QString& alias, qreal pixelSize) const {
    return FontRegistry::Application().Font(alias, pixelSize);
}

QVariantMap ThemeBridge::textStyle(const QStringList& styleClasses) const {
    const ResolvedTextStyle style = TextStyles::Resolve(styleClasses);
    for (const QString& unknown : style.unknownClasses)
        qCWarning(lcTheme) << "Unknown text style class" << unknown;
    const FontFace face = FontRegistry::Application().Face(style.fontFamily);
    return {{QStringLiteral("fontFamily"), face.family},
            {QStringLiteral("fontWeight"), static_cast<int>(face.weight)},
            {QStringLiteral("fontSize"), style.fontSize},
            {QStringLiteral("textColor"), style.textColor}};
}

QVariantMap ThemeBridge::style(const QStringList& kinds, const QStringList& styleClasses, const QString& styleKey,
                               int) const {
    const ResolvedStyle style = StyleTables::Resolve(kinds, styleClasses, styleKey);
    for (const QString& unknown : style.unknown)
        qCWarning(lcTheme) << "No style" << unknown << "for" << kinds.value(0);
    QVariantMap map;
    for (const ResolvedSetter& setter : style.setters) {
        const StyleValue& value = setter.value;
        switch (value.kind) {
        case StyleValue::Kind::Number:
            map.insert(setter.property, value.numbers[0]);
            break;
        case StyleValue::Kind::Thickness:
            map.insert(setter.property, QVariantList{value.numbers[0], value.numbers[1], value.numbers[2],
                                                     value.numbers[3]});
            break;
        case StyleValue::Kind::Text:
            map.insert(setter.property, QString::fromLatin1(value.text));
            break;
        default:
            map.insert(setter.property, StyleTables::ColorOf(value, m_resources));
            break;
        }
    }
    if (const auto alias = map.constFind(QStringLiteral("fontFamily")); alias != map.constEnd()) {
        const FontFace face = FontRegistry::Application().Face(alias->toString());
        map.insert(QStringLiteral("fontFamily"), face.family);
        map.insert(QStringLiteral("fontWeight"), static_cast<int>(face.weight));
    }
    return map;
}

QString ThemeBridge::FontIcons() { return QString::fromLatin1(FontRegistry::FontIconsFile); }

QString ThemeBridge::FontAwesome() { return QString::fromLatin1(FontRegistry::FontAwesomeFile); }

void ThemeBridge::Attach(QQmlEngine* engine, ThemeBridge* bridge) { PerEngine<ThemeBridge>::Attach(engine, bridge); }

ThemeBridge* ThemeBridge::AttachedTo(QQmlEngine* engine) { return PerEngine<ThemeBridge>::Get(engine); }

ThemeBridge* ThemeBridge::create(QQmlEngine* engine, QJSEngine*) {
    return PerEngine<ThemeBridge>::ForSingleton(engine);
}

} // namespace shell
