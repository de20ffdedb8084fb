#pragma once
// Many families, each a copy of a small face under a name of its own, in a
// private fontconfig configuration, with the lettering font provider over them.
#include "../../tests/editor/FontTestSupport.h"
#include "editor/lettering/CraftingFontProvider.h"

#include <memory>

namespace editor_bench {
// The font folders of the tests are file-local; so is this.
namespace {

struct ManyFonts {
    SystemFontFolder system;
    InstalledFontFolder installed;
    std::shared_ptr<editor::CraftingFontProvider> provider;
    explicit ManyFonts(int count) {
        CraftFamilies(system, count);
        provider = std::make_shared<editor::CraftingFontProvider>(installed.downloader, system.Manager());
    }
};

} // namespace
} // namespace editor_bench
