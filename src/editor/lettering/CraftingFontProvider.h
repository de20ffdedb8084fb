#pragma once
// The one source of the fonts offered for lettering: the installed crafting
// fonts of "installed-fonts" (described by its "font-style-list.json") and the
// system's fonts. Enumerates on construction, on a thread of its own that
// the first question waits for (the editor that makes it opens meanwhile),
// and on ReenumerateFonts.
#include "editor/lettering/ICraftingFontProvider.h"
#include "editor/packages/ICraftingFontDownloaderService.h"
#include "gfx/Bitmap.h"
#include "gfx/FontManager.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <future>
#include <memory>
#include <mutex>
#include <vector>

namespace editor {

class CraftingFontProvider final : public ICraftingFontProvider {
public:
    // The text of installed fonts' sample pictures (and of fonts without a sample text of their own).
    static constexpr const char* FontSample = "Font Sample";
    static constexpr const char* ListFileName = "font-style-list.json";

    // Names sort with the locale's collation.
    CraftingFontProvider(std::shared_ptr<ICraftingFontDownloaderService> downloader,
                         std::shared_ptr<gfx::FontManager> fontManager, const QLocale& locale = QLocale());
    ~CraftingFontProvider() override;

    std::vector<CraftingFontPtr> GetFonts() override;
    void ReenumerateFonts() override;
    std::string SansSerifFamilyKey() override;

    // The errors of the last installed pass; nothing shows them.
    std::vector<QString> InstalledFontErrors() const;

    // The sample picture: the text's ink brought near 32 pixels high, centred
    // with a pixel to spare. A text without ink gives a transparent 1 x 1
    // picture; a null typeface gives none.
    static gfx::Bitmap DrawSample(const gfx::TypefacePtr& typeface, const QString& text);
    // The same as PNG (Sub rows, zlib level 1), published for QML.
    static shell::ImageSource MakeImage(const gfx::TypefacePtr& typeface, const QString& text);

private:
    struct SortedFont;
    void UpdateFonts();

    std::shared_ptr<ICraftingFontDownloaderService> m_downloader;
    std::shared_ptr<gfx::FontManager> m_fontManager;
    QCollator m_collator;
    mutable std::mutex m_mutex;
    std::vector<SortedFont> _fonts; // sorted by Name
    std::vector<QString> m_installedErrors;
    std::string m_sansSerifFamilyKey;
    std::shared_future<void> m_enumerated; // the first enumeration
};

} // namespace editor
