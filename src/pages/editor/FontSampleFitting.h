#pragma once
// Fits a font's sample text to a font-list cell: the size drops until the ink
// is lower than the cell, then the text is cut short behind an ellipsis until
// it fits the width. Measuring goes through a small interface so the search
// can be checked against made-up metrics.
#include "gfx/Rect.h"
#include "gfx/Typeface.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace editor {

class SampleTextMeasurer {
public:
    virtual ~SampleTextMeasurer() = default;
    // Ink bounds of the text at the size, origin on the baseline, y down; a
    // zero box for a text without ink.
    virtual gfx::Rect InkBounds(const QString& text, float size) const = 0;
    // One glyph id per character; 0 where the face lacks it.
    virtual std::vector<std::uint16_t> GlyphIds(const QString& text) const = 0;
};

// Measures with a real face's unhinted outlines and advances.
class TypefaceMeasurer final : public SampleTextMeasurer {
public:
    explicit TypefaceMeasurer(gfx::TypefacePtr typeface) : m_typeface(std::move(typeface)) {}
    gfx::Rect InkBounds(const QString& text, float size) const override;
    std::vector<std::uint16_t> GlyphIds(const QString& text) const override;

private:
    gfx::TypefacePtr m_typeface;
};

struct SampleFit {
    QString TextToShow;
    gfx::Rect TextBounds;
    float TextSize = 0;
};

inline const QString kEllipsisChar = QStringLiteral("\u2026");
inline const QString kEllipsisDots = QStringLiteral("...");

// A sample the face can draw: `sample` when it has a glyph for every letter
// of it, else the font's name when it has those, else the first characters
// the face has (a font of other scripts, or of symbols, draws its own). Empty
// when it has none.
QString DrawableSample(const SampleTextMeasurer& measurer, const QString& sample, const QString& name);

// The fit of `text` at `preferredSize` into width x height pixels. Always an
// answer: at worst the ellipsis alone, even when that does not fit either.
SampleFit FitSampleText(const SampleTextMeasurer& measurer, float preferredSize, const QString& text, float width,
                        float height);

// One cell's answers, kept for good: a repaint of the same font at the same
// size in the same area measures nothing.
class SampleFitCache {
public:
    const SampleFit& Get(const SampleTextMeasurer& measurer, const QString& fontName, const QString& text,
                         float preferredSize, float width, float height);
    std::size_t size() const { return m_entries.size(); }

private:
    struct Key {
        QString text;
        QString fontName;
        float width = 0;
        float height = 0;
        float size = 0;
        // Plain float equality: a NaN field never matches, so it is measured again.
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return qHashMulti(0, key.text, key.fontName, key.width, key.height, key.size);
        }
    };
    std::unordered_map<Key, SampleFit, KeyHash> m_entries;
};

} // namespace editor
