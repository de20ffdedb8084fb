import QtQuick
import Stitchwork.Shell

// "CheckButtonTemplate": a box glyph (U+E9C6, checked U+E9C5) and the caption.
GlyphRowTemplate {
    glyphWidth: 44
    plainGlyph: "\ue9c6"
    selectedGlyph: "\ue9c5"
    selectedGlyphColor: Theme.PrimaryTextColor
}
