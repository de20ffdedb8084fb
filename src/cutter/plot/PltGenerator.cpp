#include "cutter/plot/PltGenerator.h"

#include "document/CraftingElementTypeExtension.h"
#include "core/InvariantNumber.h"
#include "cutter/plot/MathsHelpers.h"
#include "cutter/plot/PlotRounding.h"
#include "cutter/plot/PlotSegments.h"
#include "document/PathElement.h"
#include "gfx/DrawingPool.h"

#include <QThread>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdint>
#include <exception>
#include <optional>

namespace cutter {

using document::ICraftingDocumentPathElement;
using document::PathElementSegment;
using document::PathElementSegmentType;

namespace {

constexpr float kUnitsPerMm = 40.0f;
// The mat margin the print-and-cut marker line leaves out, plot units.
constexpr float kMatMarginUnits = 360.0f;
// Curve flattening tolerance of ordinary paths.
constexpr float kCurvePrecision = 0.05f;
// The fewest paths worth a thread of their own: about a millisecond of work.
constexpr std::size_t kLeastPathsPerChunk = 256;

std::string number(long long value) {
    return core::formatInt(value);
}

// "00" to "99", for writing decimals two digits a step.
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[std::size_t(2 * i)] = char('0' + i / 10);
        pairs[std::size_t(2 * i + 1)] = char('0' + i % 10);
    }
    return pairs;
}();

// Two digits of pair (below 100) at out.
inline char* WritePair(char* out, std::uint32_t pair) {
    std::memcpy(out, &kDigitPairs[2 * pair], 2);
    return out + 2;
}

// u below 10000 without leading zeros.
inline char* WriteUpTo4(char* out, std::uint32_t u) {
    if (u < 100) {
        if (u < 10) {
            *out = char('0' + u);
            return out + 1;
        }
        return WritePair(out, u);
    }
    const std::uint32_t high = u / 100;
    if (high < 10)
        *out++ = char('0' + high);
    else
        out = WritePair(out, high);
    return WritePair(out, u % 100);
}

// u below 10000 as four digits.
inline char* Write4(char* out, std::uint32_t u) {
    return WritePair(WritePair(out, u / 100), u % 100);
}

// The decimal text of value at out (at most 11 characters), as std::to_chars
// writes it; returns its end. Split in groups of four digits, so the
// divisions of a four- to eight-digit number do not wait on each other.
inline char* WriteInt32(char* out, std::int32_t value) {
    std::uint32_t u = std::uint32_t(value);
    if (value < 0) {
        *out++ = '-';
        u = 0u - u;
    }
    if (u < 10000) return WriteUpTo4(out, u);
    if (u < 100000000) return Write4(WriteUpTo4(out, u / 10000), u % 10000);
    const std::uint32_t low = u % 100000000;
    return Write4(Write4(WriteUpTo4(out, u / 100000000), low / 10000), low % 10000);
}

// First touches of fresh memory, a page at a time, can cost more than
// writing a text of megabytes: such a block is better backed by huge pages
// where the system offers them (a hint; nothing changes where it does not).
void PreferHugePages(char* data, std::size_t size) {
#ifdef __linux__
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(kHugePage - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

// Kept memory the system may take back when it runs short; while it does
// not, writing the pages again costs no fault.
void MayReclaim(char* data, std::size_t size) {
#ifdef __linux__
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(page - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_FREE);
#else
    (void)data;
    (void)size;
#endif
}

} // namespace

PltGenerator::PltGenerator(const document::ICraftingDocument& craftingDocument, CraftingParameters craftingParams,
                           PltParameters pltParams, EPltMode pltMode, int documentHeightHintInPLTUnits)
    : m_document(craftingDocument), m_craftingParams(std::move(craftingParams)), m_pltParams(std::move(pltParams)),
      m_pltMode(pltMode), m_documentHeightHintInPLTUnits(documentHeightHintInPLTUnits) {}

std::string PltGenerator::CreatePlt(const document::ICraftingDocument& craftingDocument,
                                    const CraftingParameters& craftingParams, const PltParameters& pltParams) {
    return CreatePlt(craftingDocument, craftingParams, pltParams, EPltMode::kestrel, 0);
}

std::string PltGenerator::CreatePlt(const document::ICraftingDocument& craftingDocument,
                                    const CraftingParameters& craftingParams, const PltParameters& pltParams,
                                    EPltMode pltMode, int documentHeightHintInPLTUnits) {
    return PltGenerator(craftingDocument, craftingParams, pltParams, pltMode, documentHeightHintInPLTUnits).CreatePlt();
}

std::string PltGenerator::CreatePlt() { return Create(std::nullopt); }

std::string PltGenerator::CreatePltInChunks(int chunks) { return Create(std::max(1, chunks)); }

std::string PltGenerator::Create(std::optional<int> chunks) {
    StringBuilder sb;
    sb.Delimiter = IsRealHPGL() ? ";" : " ";
    sb.AppendNoDelim(";IN;");

    const std::optional<gfx::Rect>& marker = m_pltParams.PrintAndCutMarkerRectF;
    std::int32_t markerA = 0;
    std::int32_t markerB = 0;
    if (marker) {
        const float margin = m_pltParams.IsMatMarginAdjustmentRequired ? kMatMarginUnits : 0.0f;
        markerA = RoundToInt32(kUnitsPerMm * marker->top - margin);
        markerB = RoundToInt32(kUnitsPerMm * marker->left);
    }
    if (!IsRealHPGL()) {
        sb.AppendNoDelim("T" + number(m_pltParams.Head) + "," + number(m_pltParams.HeadToolType) + "," +
                         number(m_pltParams.Velocity) + "," + number(m_pltParams.Force()) + ";");
        if (marker) {
            sb.AppendNoDelim("U" + number(markerA) + "," + number(markerB) + ";INPG;");
            sb.AppendNoDelim("TB26," + number(RoundToInt32(kUnitsPerMm * marker->height())) + "," +
                             number(RoundToInt32(kUnitsPerMm * marker->width())) + ";CT1;");
        }
    }
    // The blades of these two tip offsets are set by one short stroke first.
    const float bladeOffset = m_pltParams.BladeTipOffsetInMM;
    if (!marker && (bladeOffset == 0.35f || bladeOffset == 0.25f)) {
        sb.AppendWithDelim("U0,0;");
        sb.AppendWithDelim("D0,100");
    }

    AppendPltElements(sb, chunks);

    if (!IsRealHPGL()) {
        if (marker) sb.AppendNoDelim("!PG;");
        sb.AppendWithDelim("U0,0");
        // Negated as 64-bit: the clamped minimum has no 32-bit negation.
        if (marker) sb.AppendNoDelim("U" + number(-(long long)markerA) + "," + number(-(long long)markerB) + ";INPG;");
        sb.AppendNoDelim("@;");
    }
    return sb.Take();
}

void PltGenerator::StringBuilder::ClosePiece() {
    if (m_used == 0) return;
    m_current.size = m_used;
    m_full.push_back(std::move(m_current));
    m_current = {};
    m_used = 0;
}

void PltGenerator::StringBuilder::StartPiece(std::size_t n) {
    ClosePiece();
    const std::size_t size = std::max(m_nextPiece, n);
    {
        Spare& spare = SparePieces();
        std::lock_guard lock(spare.mutex);
        // The largest spare piece is the last one kept.
        if (!spare.pieces.empty() && spare.pieces.back().room >= size) {
            m_current = std::move(spare.pieces.back());
            spare.pieces.pop_back();
            spare.bytes -= m_current.room;
        }
    }
    if (m_current.room < size) m_current = {std::unique_ptr<char[]>(new char[size]), size};
    m_current.begin = 0;
    m_nextPiece = std::min(kPieceSize, 2 * m_nextPiece);
}

void PltGenerator::StringBuilder::Append(StringBuilder&& other, std::size_t skip) {
    ClosePiece();
    other.ClosePiece();
    for (Piece& piece : other.m_full) {
        const std::size_t cut = std::min(skip, piece.size - piece.begin);
        piece.begin += cut;
        skip -= cut;
        if (piece.begin == piece.size) {
            Keep(std::move(piece));
            continue;
        }
        m_size += piece.size - piece.begin;
        m_full.push_back(std::move(piece));
    }
    Keep(std::move(other.m_current));
    other = StringBuilder();
}

std::size_t PltGenerator::StringBuilder::LengthThrough(char ch) const {
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!m_full.empty()) {
        begin = m_full.front().data.get() + m_full.front().begin;
        end = m_full.front().data.get() + m_full.front().size;
    } else if (m_used > 0) {
        begin = m_current.data.get();
        end = begin + m_used;
    }
    const char* at = std::find(begin, end, ch);
    return at == end ? 0 : std::size_t(at - begin) + 1;
}

void PltGenerator::StringBuilder::AppendNoDelim(std::string_view s) {
    char* at = Reserve(s.size());
    if (!s.empty()) std::memcpy(at, s.data(), s.size());
    Commit(at + s.size());
}

void PltGenerator::StringBuilder::ReplaceLast(char ch) {
    if (m_used > 0)
        m_current.data[m_used - 1] = ch;
    else if (!m_full.empty())
        m_full.back().data[m_full.back().size - 1] = ch;
}

std::string PltGenerator::StringBuilder::Take() {
    std::string text;
    text.reserve(m_size);
    if (m_size > kPieceSize) PreferHugePages(text.data(), text.capacity());
    for (Piece& piece : m_full) {
        text.append(piece.data.get() + piece.begin, piece.size - piece.begin);
        Keep(std::move(piece));
    }
    if (m_used > 0) text.append(m_current.data.get(), m_used);
    m_full.clear();
    Keep(std::move(m_current));
    m_current = {};
    m_used = 0;
    m_size = 0;
    m_nextPiece = kFirstPieceSize;
    return text;
}

PltGenerator::StringBuilder::Spare& PltGenerator::StringBuilder::SparePieces() {
    static Spare spare;
    return spare;
}

void PltGenerator::StringBuilder::Keep(Piece piece) {
    if (!piece.data) return;
    Spare& spare = SparePieces();
    std::lock_guard lock(spare.mutex);
    if (spare.bytes + piece.room > kMostSpare) return;
    MayReclaim(piece.data.get(), piece.room);
    spare.bytes += piece.room;
    // In order of room, the largest last.
    const auto at = std::upper_bound(spare.pieces.begin(), spare.pieces.end(), piece.room,
                                     [](std::size_t room, const Piece& p) { return room < p.room; });
    spare.pieces.insert(at, std::move(piece));
}

bool PltGenerator::IsInPass(const ICraftingDocumentPathElement& path) const {
    const CraftingParameters& filter = m_craftingParams;
    if (filter.MaterialColor && *filter.MaterialColor != path.MaterialColor()) return false;
    const document::CraftingPathType type = path.PathType();
    if (!filter.HasAcceptedPathType(type)) return false;
    if (filter.IsPenPathType(type)) return filter.PenPathIsColor(path.Stroke()) && filter.PenPathIsType(path.PenType());
    return true;
}

// Inline: it is on the path of every command written.
inline std::pair<std::int32_t, std::int32_t> PltGenerator::Coordinates(gfx::Point at) const {
    std::int32_t first = 0;
    std::int32_t second = 0;
    switch (m_pltMode) {
    case EPltMode::kestrel: {
        // The cutter's own dialect writes the vertical axis first.
        const gfx::Point offset = m_pltParams.PrintCutPathOffsetInMM;
        first = RoundToInt32(kUnitsPerMm * at.y + kUnitsPerMm * offset.y);
        second = RoundToInt32(kUnitsPerMm * at.x + kUnitsPerMm * offset.x);
        break;
    }
    case EPltMode::hpgl:
        first = RoundToInt32(kUnitsPerMm * at.x);
        second = RoundToInt32(float(m_documentHeightHintInPLTUnits) - kUnitsPerMm * at.y);
        break;
    case EPltMode::hpglMm:
        first = RoundToInt32(at.x);
        second = RoundToInt32(at.y);
        break;
    }
    return {first, second};
}

// The kestrel dialect writes a command equal to the one before it once
// (positions compared before rounding). HPGL joins each pen-down command to a
// pen-down list just before it, as MergePenDownCommands does on a whole text.
void PltGenerator::WriteCommand(bool penDown, gfx::Point at) {
    StringBuilder& sb = *m_text;
    // The word, "{0},{1}" and the delimiter, written in place. The words are
    // one or two letters, an int32 at most 11 characters.
    constexpr int kIntRoom = 11;
    constexpr std::size_t kLine = 2 + kIntRoom + 1 + kIntRoom + 1;
    static_assert(kLine <= StringBuilder::kMostReserved);
    bool withWord = true;
    if (!IsRealHPGL()) {
        if (m_lastWritten) {
            if (m_lastWritten->penDown == penDown && m_lastWritten->at == at) return;
        } else {
            m_firstWritten = Written{penDown, at};
        }
        m_lastWritten = Written{penDown, at};
    } else {
        withWord = !(penDown && m_penDownListOpen);
        if (!withWord) sb.ReplaceLast(',');
        m_penDownListOpen = penDown;
    }
    char* end = sb.Reserve(kLine);
    if (withWord) {
        const std::string_view word = penDown ? PenDownCmd() : PenUpCmd();
        for (const char c : word) *end++ = c;
    }
    const auto [first, second] = Coordinates(at);
    end = WriteInt32(end, first);
    *end++ = ',';
    end = WriteInt32(end, second);
    // The delimiter: a number never ends with it.
    *end++ = sb.Delimiter.empty() ? ' ' : sb.Delimiter.front();
    sb.Commit(end);
}

void PltGenerator::ConsumeDownPointsBuffer(float offsetInMm) {
    if (downPointsBuffer.empty()) return;
    const std::vector<gfx::Point>* run = &downPointsBuffer;
    if (offsetInMm != 0) {
        BladeTipOffsetRun(downPointsBuffer, offsetInMm, m_compensatedRun);
        run = &m_compensatedRun;
    }
    for (const gfx::Point& p : *run) WriteCommand(true, p);
    downPointsBuffer.clear();
}

void PltGenerator::AddSegment(const PathElementSegment& segment, float offset) {
    const auto& p = segment.points4;
    switch (segment.type) {
    case PathElementSegmentType::moveTo:
        ConsumeDownPointsBuffer(offset);
        WriteCommand(false, p[0]);
        break;
    case PathElementSegmentType::lineTo:
        if (downPointsBuffer.empty()) downPointsBuffer.push_back(p[0]);
        downPointsBuffer.push_back(p[1]);
        break;
    case PathElementSegmentType::cubicBezierTo:
        if (downPointsBuffer.empty()) downPointsBuffer.push_back(p[0]);
        for (const gfx::Point point : MathsHelpers::SubdivideCubicBezierCurve(
                 kCurvePrecision, true, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y))
            downPointsBuffer.push_back(point);
        break;
    }
}

void PltGenerator::WritePath(const document::ICraftingDocumentPathElement& path, const gfx::Matrix& transform) {
    const float ordinaryOffset = m_pltParams.BladeTipOffsetInMM;
    if (path.PathType() == document::CraftingPathType::perforated_cut) {
        // Perforation dashes are cut as they are, without compensation.
        ConsumeDownPointsBuffer(ordinaryOffset);
        m_dashes.clear();
        AppendPerforatedCutSegments(path, transform, m_dashes);
        for (const PathElementSegment& segment : m_dashes) AddSegment(segment, 0.0f);
        ConsumeDownPointsBuffer(0.0f);
        return;
    }
    // An ordinary path's last run waits for the next move or the end.
    PlotSegments::ForEach(path, transform, m_arcCubics,
                          [&](const PathElementSegment& segment) { AddSegment(segment, ordinaryOffset); });
}

template <class Visit>
void PltGenerator::ForEachPathInPass(Visit&& visit) const {
    for (const document::ElementAndTransform& item : m_document.ElementsAndTransforms()) {
        const auto* path = document::CraftingElementTypeExtension::AsPathElement(item.first);
        if (path && IsInPass(*path)) visit(*path, item.second);
    }
}

std::vector<PltGenerator::PathInPass> PltGenerator::PathsInPass() const {
    std::vector<PathInPass> paths;
    ForEachPathInPass([&](const document::ICraftingDocumentPathElement& path, const gfx::Matrix& transform) {
        paths.push_back({&path, transform});
    });
    return paths;
}

void PltGenerator::WriteCommandsAndPositions(std::optional<int> chunks) {
    downPointsBuffer.clear();
    const float ordinaryOffset = m_pltParams.BladeTipOffsetInMM;
    // With one core the paths are written as they are read.
    const int threads = chunks ? *chunks : QThread::idealThreadCount();
    if (threads <= 1) {
        ForEachPathInPass([this](const document::ICraftingDocumentPathElement& path, const gfx::Matrix& transform) {
            WritePath(path, transform);
        });
        ConsumeDownPointsBuffer(ordinaryOffset);
        return;
    }
    const std::vector<PathInPass> paths = PathsInPass();
    // A chunk too short is not worth a thread.
    const std::size_t count = chunks ? std::min(paths.size(), std::size_t(*chunks))
                                     : std::min(std::size_t(threads), paths.size() / kLeastPathsPerChunk);
    // A chunk's text is the text of its paths written alone when each of them
    // starts with a move, as every path element's outline does (see WriteInChunks).
    const bool chunkable = std::ranges::all_of(
        paths, [](const PathInPass& p) { return dynamic_cast<const document::PathElement*>(p.path) != nullptr; });
    if (count > 1 && chunkable) {
        WriteInChunks(paths, count);
        return;
    }
    for (const PathInPass& p : paths) WritePath(*p.path, p.transform);
    ConsumeDownPointsBuffer(ordinaryOffset);
}

// Only the last command written and a run not yet written reach from one path
// to the next. Every path starts with a move, which writes the pending run as
// a chunk's end does, and then a pen-up: HPGL never joins a pen-down list
// across chunks, and the kestrel dialect leaves out a chunk's first command
// when the text before it ends with the same one.
void PltGenerator::WriteInChunks(const std::vector<PathInPass>& paths, std::size_t chunks) {
    struct Chunk {
        PltGenerator generator;
        StringBuilder text;
    };
    std::vector<std::unique_ptr<Chunk>> made(chunks);
    // A chunk's failure reaches the caller, as a single pass's would.
    std::vector<std::exception_ptr> failed(chunks);
    const float ordinaryOffset = m_pltParams.BladeTipOffsetInMM;
    gfx::DrawingPool::runTogether(int(chunks), [&](int k) {
        const std::size_t chunk = std::size_t(k);
        try {
            auto own = std::make_unique<Chunk>(Chunk{
                PltGenerator(m_document, m_craftingParams, m_pltParams, m_pltMode, m_documentHeightHintInPLTUnits),
                StringBuilder()});
            own->text.Delimiter = m_text->Delimiter;
            own->generator.m_text = &own->text;
            const std::size_t begin = paths.size() * chunk / chunks;
            const std::size_t end = paths.size() * (chunk + 1) / chunks;
            for (std::size_t i = begin; i < end; ++i) own->generator.WritePath(*paths[i].path, paths[i].transform);
            own->generator.ConsumeDownPointsBuffer(ordinaryOffset);
            own->generator.m_text = nullptr;
            made[chunk] = std::move(own);
        } catch (...) {
            failed[chunk] = std::current_exception();
        }
    });
    for (const std::exception_ptr& failure : failed)
        if (failure)
            std::rethrow_exception(failure);
    for (const std::unique_ptr<Chunk>& chunk : made) {
        const PltGenerator& generator = chunk->generator;
        std::size_t skip = 0;
        if (!IsRealHPGL() && m_lastWritten && generator.m_firstWritten && *m_lastWritten == *generator.m_firstWritten)
            skip = chunk->text.LengthThrough(m_text->Delimiter.front());
        m_text->Append(std::move(chunk->text), skip);
        if (generator.m_lastWritten) m_lastWritten = generator.m_lastWritten;
    }
}

void PltGenerator::AppendPltElements(StringBuilder& sb, std::optional<int> chunks) {
    // Nothing before the elements is a pen-down list or a command of an element.
    m_text = &sb;
    m_lastWritten.reset();
    m_firstWritten.reset();
    m_penDownListOpen = false;
    WriteCommandsAndPositions(chunks);
    m_text = nullptr;
}

} // namespace cutter
