// Fonts' naming tables and the strings in them.
#include "FuzzTarget.h"

#include "editor/lettering/FontTableTools.h"

STITCHWORK_FUZZ_TARGET(font_names) {
    editor::FontNameInfo info;
    editor::FontTableTools::ParseNameTable(input, info);
    if (input.size() >= 4)
        editor::FontTableTools::ParseFontStringFromBytes(input[0] % 4, input[1] % 4, input.subspan(2));
}
