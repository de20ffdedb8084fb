#include "GalleryController.h"

#include "shell/qml/LocalisationBridge.h"
#include "shell/theme/ThemeColorSets.h"
#include "shell/theme/TextStyles.h"

#include <QFile>

GalleryController::GalleryController(shell::ColorResources& colors, shell::LocalisationBridge& localisation)
    : m_colors(colors), m_localisation(localisation), m_page(pages().first()),
      m_helpCommand([this](const QVariant& topic) { ShowHelpTopic(topic.toString()); },
                    [this](const QVariant&) { return m_helpMode; }) {
    QFile table(QStringLiteral(":/gallery/glyphs.tsv"));
    if (table.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : table.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split('\t');
            if (line.startsWith('#') || fields.size() < 3)
                continue;
            const char32_t code = fields[0].toUInt(nullptr, 16);
            m_icons.append(QVariantMap{{"code", QString::fromLatin1(fields[0])},
                                       {"glyph", QString::fromUcs4(&code, 1)},
                                       {"icon", QString::fromUtf8(fields[1])},
                                       {"use", QString::fromUtf8(fields[2])}});
        }
    }
}

QStringList GalleryController::pages() const {
    return {QStringLiteral("AppLabel"), QStringLiteral("Colours"), QStringLiteral("Typefaces"),
            QStringLiteral("Icons"), QStringLiteral("HelpView"), QStringLiteral("CircularProgressBarView"),
            QStringLiteral("Buttons"), QStringLiteral("TextInputs"), QStringLiteral("Containers"),
            QStringLiteral("Selection"), QStringLiteral("Tooltips"), QStringLiteral("SmallViews"),
            QStringLiteral("ColorTriangle"), QStringLiteral("IconButtons"), QStringLiteral("ColorSwatches"),
            QStringLiteral("ColorSliders"), QStringLiteral("ColorWheel"), QStringLiteral("NumericControl"),
            QStringLiteral("MeasurementControl"), QStringLiteral("AngleControl"), QStringLiteral("SteppedNumericControl"),
            QStringLiteral("Stepper"), QStringLiteral("ToggleButtonItem"), QStringLiteral("SettingsListItem"),
            QStringLiteral("RadioTabs"), QStringLiteral("FontThumbnail"), QStringLiteral("PickerEx"),
            QStringLiteral("PercentageControl"), QStringLiteral("SearchBoxes"), QStringLiteral("Behaviors"),
            QStringLiteral("AppTreeView"), QStringLiteral("LibraryTreeView")};
}

void GalleryController::setPage(const QString& page) {
    if (page == m_page || !pages().contains(page))
        return;
    m_page = page;
    emit pageChanged();
}

QStringList GalleryController::colorKeys() const {
    QStringList keys = shell::ThemeColorSets::SwitchedNames();
    keys << QStringLiteral("CloudTextColor") << QStringLiteral("ThreadItemBorderColor")
         << QStringLiteral("ShadowColorWithAlpha") << QStringLiteral("AccentColorBrush");
    return keys;
}

QStringList GalleryController::textStyles() const {
    QStringList names{QString()};
    for (const shell::TextStyle& style : shell::TextStyles::Classes())
        names << QString::fromLatin1(style.name);
    return names;
}

void GalleryController::setTheme(bool dark) {
    shell::ThemeColorSets::Apply(m_colors, dark ? shell::AppTheme::Dark : shell::AppTheme::Light);
    if (m_dark != dark) {
        m_dark = dark;
        emit darkChanged();
    }
}

void GalleryController::setLanguage(const QString& language) { m_localisation.setLanguage(language); }

void GalleryController::setHelpMode(bool on) {
    if (on == m_helpMode)
        return;
    m_helpMode = on;
    emit helpModeChanged();
}

void GalleryController::ShowHelpTopic(const QString& topic) {
    // As the view-model bases do: the reserved topic toggles, any other is shown.
    if (topic == QLatin1String("not_a_helpid_toggle_help_mode")) {
        setHelpMode(!m_helpMode);
        return;
    }
    m_lastHelpTopic = topic;
    emit lastHelpTopicChanged();
}
