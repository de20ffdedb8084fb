#include "editor/lettering/CraftingFontEnumeration.h"

#include "editor/lettering/AlreadyEncounteredFonts.h"
#include "editor/lettering/CraftingFontProvider.h"
#include "editor/lettering/FontTableTools.h"
#include "editor/lettering/InstalledStyleItem.h"
#include "editor/lettering/SystemFontStyleInfo.h"
#include "shell/json/JsonRules.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QStringDecoder>

#include <algorithm>
#include <map>
#include <exception>

namespace editor::CraftingFontEnumeration {

namespace {

Q_LOGGING_CATEGORY(lcFonts, "stitchwork.fonts")

// A font list is a few kilobytes; anything near this is not one.
constexpr qint64 kMaxListFileBytes = 16 << 20;
constexpr gfx::FontStyle kNormalStyle{400, 5, gfx::FontSlant::Upright};

std::vector<nlohmann::json> ReadListRecords(const QString& folder) {
    QFile file(QDir(folder).filePath(QString::fromLatin1(CraftingFontProvider::ListFileName)));
    if (!file.exists() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxListFileBytes) return {};
    const std::optional<nlohmann::json> json = shell::JsonRules::Parse(file.read(kMaxListFileBytes + 1));
    if (!json || !json->is_object()) return {};
    const nlohmann::json* fonts = shell::JsonRules::Member(*json, "fonts");
    if (!fonts || !fonts->is_array()) return {};
    return std::vector<nlohmann::json>(fonts->begin(), fonts->end());
}

std::optional<QString> Text(const nlohmann::json& record, std::string_view name) {
    if (!record.is_object()) return std::nullopt;
    return shell::JsonRules::Text(record, name);
}

// A typeface from a file of the folder; none for a name that leaves it or a file that does not load.
gfx::TypefacePtr LoadFile(const QString& folder, const std::optional<std::string>& filename) {
    if (!filename) return nullptr;
    const QString name = QString::fromStdString(*filename);
    if (!IsPlainFileName(name)) return nullptr;
    return gfx::Typeface::fromFile(QFile::encodeName(QDir(folder).filePath(name)).toStdString());
}

struct Family {
    std::string key;
    std::vector<nlohmann::json> records;
};

// Family keys in the order of their first record; records without a key belong to none.
std::vector<Family> GroupFamilies(std::vector<nlohmann::json> records) {
    std::vector<Family> families;
    for (nlohmann::json& record : records) {
        const std::optional<QString> key = Text(record, "family_key");
        if (!key) continue;
        const std::string familyKey = key->toStdString();
        auto it = std::find_if(families.begin(), families.end(), [&](const Family& f) { return f.key == familyKey; });
        if (it == families.end()) it = families.insert(families.end(), Family{familyKey, {}});
        it->records.push_back(std::move(record));
    }
    return families;
}

CraftingFontPtr InstalledFont(const QString& folder, const Family& family, std::vector<QString>& errors) {
    const nlohmann::json& first = family.records.front();
    const std::optional<QString> firstFile = Text(first, "filename");
    const std::optional<QString> feature = Text(first, "feature");
    if (!firstFile || !feature) return nullptr;

    const std::optional<std::string> firstName = firstFile->toStdString();
    FontNameInfo info;
    bool usable = false;
    try {
        const gfx::TypefacePtr typeface = LoadFile(folder, firstName);
        usable = typeface && FontTableTools::ParseInfoInFontNameTable(*typeface, info);
    } catch (const std::exception&) {
        usable = false;
    }
    if (!usable) {
        errors.push_back(QStringLiteral("Error getting installed font ") + *firstFile + QStringLiteral(", ") +
                         QString::fromStdString(family.key));
        return nullptr;
    }

    auto font = std::make_shared<CraftingFont>();
    font->Feature = feature;
    font->Name = Text(first, "family").value_or(QString::fromStdString(family.key));
    font->font_family_key = "installed-" + family.key;
    if (info.SampleText) font->FontSample = QString::fromStdString(*info.SampleText);
    for (const nlohmann::json& record : family.records)
        font->FontStyles2.push_back(std::make_shared<InstalledStyleItem>(record));
    font->TypefaceMaker = [folder, firstName] { return LoadFile(folder, firstName); };
    font->TypefaceForStyle = [folder](const document::ICraftingFontStyleInfo* style) -> gfx::TypefacePtr {
        const auto* item = dynamic_cast<const InstalledStyleItem*>(style);
        return item ? LoadFile(folder, item->filename()) : nullptr;
    };
    font->FontMaker = [folder, firstName] { return gfx::Font{LoadFile(folder, firstName)}; };
    font->ImageMaker = [folder, firstName] {
        return CraftingFontProvider::MakeImage(LoadFile(folder, firstName), QString::fromLatin1(CraftingFontProvider::FontSample));
    };
    return font;
}

std::shared_ptr<CraftingFont> SystemFont(const std::shared_ptr<gfx::FontManager>& manager, const std::string& family,
                                         AlreadyEncounteredFonts& encountered) {
    // The manager matches only faces that draw: a listed family without one has no outlines to shape.
    const gfx::TypefacePtr regular = manager->matchFamilyStyle(family, kNormalStyle);
    if (!regular) {
        qCInfo(lcFonts) << "Left out the font family" << QString::fromStdString(family)
                        << "because its letters have no outlines to draw";
        return nullptr;
    }
    FontNameInfo info;
    if (!FontTableTools::ParseInfoInFontNameTable(*regular, info) || info.FullName->empty()) return nullptr;
    if (encountered.Add(*info.UniqueId) == IsAlreadyEncountered::yes) return nullptr;

    auto font = std::make_shared<CraftingFont>();
    // fontconfig's family, the same for every face of it (a face's full name may be "URWGothic-Book").
    font->Name = QString::fromStdString(family);
    font->font_family_key = SystemFamilyKey(*info.UniqueId);
    if (info.SampleText) font->FontSample = QString::fromStdString(*info.SampleText);
    std::vector<std::shared_ptr<const SystemFontStyleInfo>> styles;
    for (const gfx::FontStyleEntry& entry : manager->styleSet(family))
        styles.push_back(std::make_shared<SystemFontStyleInfo>(entry.style, entry.name));
    font->FontStyles2.assign(styles.begin(), styles.end());

    auto typefaceMaker = [manager, family] { return manager->matchFamilyStyle(family, kNormalStyle); };
    font->TypefaceMaker = typefaceMaker;
    font->TypefaceForStyle = [manager, family, styles, typefaceMaker](const document::ICraftingFontStyleInfo* style) {
        if (const auto* wanted = dynamic_cast<const SystemFontStyleInfo*>(style)) {
            for (const auto& own : styles)
                if (own->FontKey() == wanted->FontKey()) return manager->matchFamilyStyle(family, own->FontStyle());
        }
        return typefaceMaker();
    };
    font->FontMaker = [typefaceMaker] { return gfx::Font{typefaceMaker()}; };
    font->ImageMaker = [typefaceMaker, sample = font->FontSample] {
        return CraftingFontProvider::MakeImage(typefaceMaker(),
                                               sample.value_or(QString::fromLatin1(CraftingFontProvider::FontSample)));
    };
    return font;
}

} // namespace

bool IsPlainFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

std::vector<CraftingFontPtr> InstalledFonts(const QString& folder, std::vector<QString>& errors) {
    std::vector<CraftingFontPtr> fonts;
    if (folder.isEmpty()) return fonts;
    for (const Family& family : GroupFamilies(ReadListRecords(folder)))
        if (CraftingFontPtr font = InstalledFont(folder, family, errors)) fonts.push_back(std::move(font));
    return fonts;
}

std::vector<CraftingFontPtr> EnumerateSystemFonts(const std::shared_ptr<gfx::FontManager>& fontManager) {
    std::vector<CraftingFontPtr> fonts;
    if (!fontManager) return fonts;
    AlreadyEncounteredFonts encountered;
    std::map<std::string, std::shared_ptr<CraftingFont>> byFamily;
    for (const std::string& family : fontManager->familyNames()) {
        if (std::shared_ptr<CraftingFont> font = SystemFont(fontManager, family, encountered)) {
            byFamily.emplace(family, font);
            fonts.push_back(std::move(font));
        }
    }
    // Letterings saved when the faces' other family names were families of
    // their own keep finding their font: the key of such a name's regular face.
    for (const gfx::FontManager::OtherFamilyName& other : fontManager->otherFamilyNames()) {
        const auto owner = byFamily.find(other.family);
        const gfx::TypefacePtr regular = owner == byFamily.end() ? nullptr : fontManager->matchFamilyStyle(other.name, kNormalStyle);
        FontNameInfo info;
        if (!regular || !FontTableTools::ParseInfoInFontNameTable(*regular, info) || !info.UniqueId) continue;
        if (std::string key = SystemFamilyKey(*info.UniqueId); key != owner->second->font_family_key)
            owner->second->earlier_family_keys.push_back(std::move(key));
    }
    return fonts;
}

std::string SystemFamilyKey(const std::vector<std::uint8_t>& uniqueId) {
    const QByteArray id(reinterpret_cast<const char*>(uniqueId.data()), qsizetype(uniqueId.size()));
    return "system-" + id.toBase64().toStdString();
}

QString StoredFamilyName(const std::string& key) {
    const QString text = QString::fromStdString(key);
    const auto readable = [](const QString& name) {
        return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) { return c.isPrint(); });
    };
    if (text.startsWith(QLatin1String("installed-")) && text.size() > 10)
        return text.mid(10);
    if (!text.startsWith(QLatin1String("system-")))
        return text;
    const QByteArray id = QByteArray::fromBase64(text.mid(7).toLatin1());
    // Windows and Unicode records are UTF-16BE, Macintosh ones one byte a letter.
    QStringDecoder wide(QStringDecoder::Utf16BE);
    const QString asWide = wide(id);
    if (id.size() % 2 == 0 && !wide.hasError() && readable(asWide))
        return asWide;
    const QString asBytes = QString::fromLatin1(id);
    return readable(asBytes) ? asBytes : text;
}

std::string SansSerifFamilyKey(const gfx::FontManager& fontManager) {
    const gfx::TypefacePtr face = fontManager.matchFamilyStyle("sans-serif", kNormalStyle);
    FontNameInfo info;
    if (!face || !FontTableTools::ParseInfoInFontNameTable(*face, info) || !info.UniqueId) return {};
    return SystemFamilyKey(*info.UniqueId);
}

} // namespace editor::CraftingFontEnumeration
