#pragma once
// The six embedded fonts, registered under the aliases layouts name them by
// ("PoppinsSemiBold", "FontIcons", ...). The icon-font keys' values
// ("common_platform_app.ttf", "fa-solid-900.ttf") resolve like their aliases.
#include <QFont>
#include <QList>
#include <QString>

#include <array>

namespace shell {

struct FontFace {
    QString family;
    QFont::Weight weight = QFont::Normal;
    bool loaded = false;
};

class FontRegistry {
public:
    struct Entry {
        const char* alias;
        const char* file;
        QFont::Weight weight;
    };
    static const std::array<Entry, 6>& Entries();

    // Values of the icon-font keys FontIcons and FontAwesome.
    static constexpr const char* FontIconsFile = "common_platform_app.ttf";
    static constexpr const char* FontAwesomeFile = "fa-solid-900.ttf";

    explicit FontRegistry(QString folder = QStringLiteral(":/fonts"));
    // Removes the fonts this registry added.
    ~FontRegistry();
    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;

    // Loads every file not loaded yet; a file that fails is logged and its
    // alias keeps the default family. Returns how many are loaded.
    int Register();
    // The family and weight of an alias or icon-font key value; an unknown
    // name or a file that failed gives the application's default family.
    FontFace Face(const QString& aliasOrFile) const;
    QFont Font(const QString& aliasOrFile, qreal pixelSize) const;

    // The registry of the running application (registered by start-up).
    static FontRegistry& Application();

private:
    const Entry* Find(const QString& aliasOrFile) const;

    QString m_folder;
    std::array<int, 6> m_ids;
    std::array<FontFace, 6> m_faces;
    bool m_removeOnDestruction = true;
};

} // namespace shell
