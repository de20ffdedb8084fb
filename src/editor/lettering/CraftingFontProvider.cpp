#include "editor/lettering/CraftingFontProvider.h"

#include "editor/lettering/CraftingFontEnumeration.h"

#include <QCollatorSortKey>

#include <algorithm>

namespace editor {

// A font with its collation keys, made once per enumeration so that GetFonts,
// which the lettering calls for every shaping, compares without the collator.
struct CraftingFontProvider::SortedFont {
    CraftingFontPtr font;
    QCollatorSortKey name;
    QCollatorSortKey familyKey;
    bool installed = false;
    bool system = false;
};

CraftingFontProvider::CraftingFontProvider(std::shared_ptr<ICraftingFontDownloaderService> downloader,
                                           std::shared_ptr<gfx::FontManager> fontManager, const QLocale& locale)
    : m_downloader(std::move(downloader)), m_fontManager(std::move(fontManager)), m_collator(locale) {
    m_enumerated = std::async(std::launch::async, [this] { UpdateFonts(); }).share();
}

CraftingFontProvider::~CraftingFontProvider() { m_enumerated.wait(); }

void CraftingFontProvider::ReenumerateFonts() {
    m_enumerated.wait();
    UpdateFonts();
}

void CraftingFontProvider::UpdateFonts() {
    std::lock_guard lock(m_mutex);
    // Installed first, then system; an installed face never hides a system one.
    std::vector<QString> errors;
    std::vector<CraftingFontPtr> fonts = CraftingFontEnumeration::InstalledFonts(
        m_downloader ? m_downloader->CraftingFontLocation() : QString(), errors);
    for (CraftingFontPtr& font : CraftingFontEnumeration::EnumerateSystemFonts(m_fontManager))
        fonts.push_back(std::move(font));

    std::vector<SortedFont> sorted;
    sorted.reserve(fonts.size());
    for (CraftingFontPtr& font : fonts) {
        const QString key = QString::fromStdString(font->font_family_key);
        sorted.push_back({font, m_collator.sortKey(font->Name), m_collator.sortKey(key),
                          font->font_family_key.starts_with("installed"), font->font_family_key.starts_with("system")});
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SortedFont& a, const SortedFont& b) { return a.name.compare(b.name) < 0; });
    _fonts = std::move(sorted);
    m_installedErrors = std::move(errors);
    m_sansSerifFamilyKey = m_fontManager ? CraftingFontEnumeration::SansSerifFamilyKey(*m_fontManager) : std::string();
}

std::string CraftingFontProvider::SansSerifFamilyKey() {
    m_enumerated.wait();
    std::lock_guard lock(m_mutex);
    return m_sansSerifFamilyKey;
}

std::vector<CraftingFontPtr> CraftingFontProvider::GetFonts() {
    m_enumerated.wait();
    std::vector<const SortedFont*> order;
    {
        std::lock_guard lock(m_mutex);
        order.reserve(_fonts.size());
        for (const SortedFont& font : _fonts) order.push_back(&font);
        // By family key, then name; each group then by name, stably, so equal
        // names keep the order of their keys.
        std::stable_sort(order.begin(), order.end(), [](const SortedFont* a, const SortedFont* b) {
            const int byKey = a->familyKey.compare(b->familyKey);
            return byKey != 0 ? byKey < 0 : a->name.compare(b->name) < 0;
        });
        auto byName = [](const SortedFont* a, const SortedFont* b) { return a->name.compare(b->name) < 0; };
        std::vector<CraftingFontPtr> result;
        result.reserve(order.size());
        for (bool installed : {true, false}) {
            std::vector<const SortedFont*> group;
            for (const SortedFont* font : order)
                if (installed ? font->installed : font->system) group.push_back(font);
            std::stable_sort(group.begin(), group.end(), byName);
            for (const SortedFont* font : group) result.push_back(font->font);
        }
        return result;
    }
}

std::vector<QString> CraftingFontProvider::InstalledFontErrors() const {
    m_enumerated.wait();
    std::lock_guard lock(m_mutex);
    return m_installedErrors;
}

} // namespace editor
