#pragma once
// The two passes of an enumeration, each giving its fonts in the order met.
#include "editor/lettering/CraftingFont.h"
#include "gfx/FontManager.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace editor::CraftingFontEnumeration {

// The families of folder/"font-style-list.json"; a missing or broken list gives
// none. Families that cannot be offered leave a line in errors.
std::vector<CraftingFontPtr> InstalledFonts(const QString& folder, std::vector<QString>& errors);

// One font per distinct regular face of the manager's families.
std::vector<CraftingFontPtr> EnumerateSystemFonts(const std::shared_ptr<gfx::FontManager>& fontManager);

// "system-" + Base64 of a face's unique identifier (name ID 3).
std::string SystemFamilyKey(const std::vector<std::uint8_t>& uniqueId);
// The family name a stored key holds: the list's key of an installed family,
// the unique identifier of a system face; the key itself when it holds none.
QString StoredFamilyName(const std::string& key);
// The key of the face fontconfig picks for "sans-serif"; empty when it picks none.
std::string SansSerifFamilyKey(const gfx::FontManager& fontManager);

// A record's "filename" names a file in the folder only when it is a plain file name.
bool IsPlainFileName(const QString& name);

} // namespace editor::CraftingFontEnumeration
