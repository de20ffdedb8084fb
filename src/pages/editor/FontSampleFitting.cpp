#include "pages/editor/FontSampleFitting.h"

#include "gfx/GlyphRun.h"

#include <algorithm>
#include <cmath>

namespace editor {

gfx::Rect TypefaceMeasurer::InkBounds(const QString& text, float size) const {
    const gfx::GlyphRun run{text.toStdString(), gfx::Font{m_typeface, size}, {}, gfx::TextAlign::Left};
    return run.path().computeTightBounds().value_or(gfx::Rect{});
}

std::vector<std::uint16_t> TypefaceMeasurer::GlyphIds(const QString& text) const {
    std::vector<std::uint16_t> ids;
    if (!m_typeface) return ids;
    for (const char32_t codePoint : text.toUcs4()) ids.push_back(m_typeface->glyphForChar(codePoint));
    return ids;
}

namespace {

bool DrawsEveryLetter(const SampleTextMeasurer& measurer, const QString& text) {
    const QList<uint> codePoints = text.toUcs4();
    const std::vector<std::uint16_t> ids = measurer.GlyphIds(text);
    bool any = false;
    for (std::size_t i = 0; i < ids.size() && i < std::size_t(codePoints.size()); ++i) {
        if (QChar::isSpace(codePoints[qsizetype(i)]))
            continue;
        if (ids[i] == 0)
            return false;
        any = true;
    }
    return any;
}

} // namespace

QString DrawableSample(const SampleTextMeasurer& measurer, const QString& sample, const QString& name) {
    for (const QString& text : {sample, name}) {
        if (DrawsEveryLetter(measurer, text))
            return text;
    }
    // The face's own characters, from the start of the Basic Multilingual
    // Plane on: a few, each its own glyph, with a space between them.
    constexpr int kShown = 6;
    QString own;
    int found = 0;
    for (char32_t codePoint = 0x21; codePoint < 0xFFFE && found < kShown; ++codePoint) {
        if (QChar::isSurrogate(codePoint) || !QChar::isPrint(codePoint) || QChar::isSpace(codePoint) ||
            QChar::category(codePoint) == QChar::Other_PrivateUse)
            continue;
        const QString letter = QString::fromUcs4(&codePoint, 1);
        const std::vector<std::uint16_t> id = measurer.GlyphIds(letter);
        if (id.empty() || id.front() == 0)
            continue;
        if (!own.isEmpty())
            own += u' ';
        own += letter;
        ++found;
    }
    return own;
}

namespace {

constexpr int kHeightRounds = 3;
constexpr int kShorteningRounds = 10;

// The search keeps the longest text that fitted and the shortest that did not.
class Shortening {
public:
    Shortening(const SampleTextMeasurer& measurer, float size, QString text, float width, QString ellipsis)
        : m_measurer(measurer), m_size(size), m_original(std::move(text)), m_width(width),
          m_ellipsis(std::move(ellipsis)) {}

    SampleFit Run() {
        Pass(m_ellipsis, true);
        // The whole text, once it fits, is the answer even when the
        // ellipsis is as long (a one-letter sample, or three against "...").
        if (const std::optional<gfx::Rect> whole = Pass(m_original, false)) return {m_original, *whole, m_size};
        for (int round = 0; round < kShorteningRounds; ++round) {
            Pass(NextCandidate(), false);
            if (m_good->text == m_original) break;
            if (m_bad && m_good->text.size() + 1 == m_bad->size()) break;
        }
        return {m_good->text, m_good->bounds, m_size};
    }

private:
    struct Fitting {
        QString text;
        gfx::Rect bounds;
    };

    // The text's bounds when it fits.
    std::optional<gfx::Rect> Pass(const QString& text, bool forceGood) {
        const gfx::Rect bounds = m_measurer.InkBounds(text, m_size);
        // Only the right edge counts: ink left of the origin costs no width.
        const bool fits = m_width > bounds.right;
        if (fits || forceGood) {
            if (!m_good || text.size() > m_good->text.size()) m_good = Fitting{text, bounds};
        } else if (!m_bad || text.size() < m_bad->size()) {
            m_bad = text;
        }
        return fits ? std::optional(bounds) : std::nullopt;
    }

    qsizetype AdjustedLength(const QString& text) const {
        return text.endsWith(m_ellipsis) ? text.size() - m_ellipsis.size() : text.size();
    }

    QString NextCandidate() const {
        const qsizetype lo = AdjustedLength(m_good->text);
        const qsizetype hi = m_bad ? AdjustedLength(*m_bad) : 0;
        const qsizetype n = (lo + hi + 1) / 2;
        return m_original.left(std::min(m_original.size(), n)) + m_ellipsis;
    }

    const SampleTextMeasurer& m_measurer;
    float m_size;
    QString m_original;
    float m_width;
    QString m_ellipsis;
    std::optional<Fitting> m_good;
    std::optional<QString> m_bad;
};

// "…" unless the face draws it with its missing-character glyph.
QString EllipsisFor(const SampleTextMeasurer& measurer) {
    const std::vector<std::uint16_t> ellipsis = measurer.GlyphIds(kEllipsisChar);
    if (ellipsis.empty() || ellipsis == measurer.GlyphIds(QStringLiteral("\uFFFD"))) return kEllipsisDots;
    return kEllipsisChar;
}

} // namespace

SampleFit FitSampleText(const SampleTextMeasurer& measurer, float preferredSize, const QString& text, float width,
                        float height) {
    const QString ellipsis = EllipsisFor(measurer);
    float size = preferredSize;
    for (int round = 0; round < kHeightRounds; ++round) {
        const gfx::Rect ink = measurer.InkBounds(text, size);
        const float inkHeight = ink.bottom - ink.top;
        if (height > inkHeight) break;
        // Single precision on purpose: the sizes must land on the same whole pixels.
        const float scaled = size * height;
        const float next = std::max(1.0f, std::floor(scaled / inkHeight));
        if (!(next < size)) break;
        size = next;
    }
    return Shortening(measurer, size, text, width, ellipsis).Run();
}

const SampleFit& SampleFitCache::Get(const SampleTextMeasurer& measurer, const QString& fontName,
                                     const QString& text, float preferredSize, float width, float height) {
    Key key{text, fontName, width, height, preferredSize};
    if (const auto found = m_entries.find(key); found != m_entries.end()) return found->second;
    return m_entries.emplace(std::move(key), FitSampleText(measurer, preferredSize, text, width, height))
        .first->second;
}

} // namespace editor
