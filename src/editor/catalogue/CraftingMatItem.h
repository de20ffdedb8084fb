#pragma once
// A cutting mat: its key, size in millimetres (-1 without a mat), the drawing
// the project page paints, its icon glyph and its name. A value that announces
// changes of its image, icon and text by name; copies start without listeners.
#include "document/PropertyChangeNotifier.h"

#include <QChar>
#include <QMetaType>
#include <QString>

#include <span>

namespace shell {
class II18n;
} // namespace shell

namespace editor {

class CraftingMatItem : public document::PropertyChangeNotifier {
public:
    static constexpr const char* keyMat12InchBy12Inch = "12-inch-by-12-inch";
    static constexpr const char* keyMat24InchBy12InchPortrait = "24-inch-by-12-inch-portrait";
    static constexpr const char* keyMat24InchBy12InchLandscape = "24-inch-by-12-inch-landscape";
    static constexpr const char* keyMat24InchBy24Inch = "24-inch-by-24";
    static constexpr const char* keyMatNone = "no-cutting-mat";

    // The fixed mats, in the project page's order (the no-mat entry last).
    struct Definition {
        const char* key;
        float heightInMm;
        float widthInMm;
        const char* image;
        QChar icon;
        const char* textKey;
    };
    static std::span<const Definition> Definitions();
    static const Definition* FindDefinition(const QString& key);
    // The mat of a definition, its name looked up (the text key without a service).
    static CraftingMatItem FromDefinition(const Definition& definition, const shell::II18n* i18n);

    CraftingMatItem() = default;
    CraftingMatItem(QString key, float heightInMm, float widthInMm, QString matIcon, QString matImage, QString text);

    const QString& Key() const { return m_key; }
    void SetKey(QString value) { m_key = std::move(value); }
    float HeightInMm() const { return m_heightInMm; }
    void SetHeightInMm(float value) { m_heightInMm = value; }
    float WidthInMm() const { return m_widthInMm; }
    void SetWidthInMm(float value) { m_widthInMm = value; }

    const QString& MatImage() const { return m_matImage; }
    void SetMatImage(QString value);
    const QString& MatIcon() const { return m_matIcon; }
    void SetMatIcon(QString value);
    const QString& Text() const { return m_text; }
    void SetText(QString value);

    bool IsNoMat() const { return m_key == QLatin1String(keyMatNone); }

private:
    void Assign(QString& field, QString value, const char* propertyName);

    QString m_key;
    float m_heightInMm = 0;
    float m_widthInMm = 0;
    QString m_matImage;
    QString m_matIcon;
    QString m_text;
};

} // namespace editor

Q_DECLARE_METATYPE(editor::CraftingMatItem)
