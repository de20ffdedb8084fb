#pragma once
// Turns the path elements of a document into one pass of plot text: cut,
// pen, perforation and score moves in the kestrel or an HPGL dialect, 40 plot
// units per millimetre. Curves are flattened, perforated cuts split into
// dashes and each cut run compensated for the drag knife's trailing tip.
// The document is only read.
#include "cutter/plot/CraftingParameters.h"
#include "cutter/plot/EPltMode.h"
#include "cutter/plot/PltParameters.h"
#include "document/ICraftingDocument.h"
#include "document/ICraftingDocumentPathElement.h"
#include "document/PathElementSegment.h"
#include "document/Sequence.h"
#include "gfx/Matrix.h"
#include "gfx/Point.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cutter {

class PltGenerator {
public:
    // Collects the text in pieces of fixed room, so a long plot never moves
    // what it has written, and joins them once at the end. The texts of
    // several builders are joined by handing over their pieces.
    class StringBuilder {
    public:
        std::string Delimiter = " ";

        void AppendNoDelim(std::string_view s);
        // s, then the delimiter unless s already ends with it.
        void AppendWithDelim(std::string_view s) {
            AppendNoDelim(s);
            if (!s.ends_with(Delimiter)) AppendNoDelim(Delimiter);
        }
        // Replaces the last character written; nothing when none was.
        void ReplaceLast(char ch);
        // Room for at most kMostReserved characters written in place, which
        // Commit then keeps up to the end it is given: no copy of each word.
        static constexpr std::size_t kMostReserved = 64;
        char* Reserve(std::size_t n) {
            if (m_used + n > m_current.room) StartPiece(n);
            return m_current.data.get() + m_used;
        }
        void Commit(const char* end) {
            const std::size_t added = static_cast<std::size_t>(end - (m_current.data.get() + m_used));
            m_used += added;
            m_size += added;
        }
        // The whole text in one string of its size; the builder is left empty.
        std::string Take();
        // other's text appended but its first `skip` characters; other is
        // left empty.
        void Append(StringBuilder&& other, std::size_t skip);
        // How many characters the text has up to and including the first ch
        // (0 when there is none) in its first piece.
        std::size_t LengthThrough(char ch) const;

    private:
        // Pieces grow from a few pages to a megabyte, so a short text holds
        // little unused room.
        static constexpr std::size_t kFirstPieceSize = std::size_t(1) << 12;
        static constexpr std::size_t kPieceSize = std::size_t(1) << 20;
        // The most room kept between texts, a little more than the text of
        // a 100,000-path design.
        static constexpr std::size_t kMostSpare = std::size_t(128) << 20;
        // Closes the current piece and opens one with room for n more.
        void StartPiece(std::size_t n);
        // Moves the current piece, when it holds text, to the full ones.
        void ClosePiece();
        // Left unset until written: filling it first would be a pass more.
        struct Piece {
            std::unique_ptr<char[]> data;
            std::size_t room = 0;
            std::size_t size = 0;  // characters held once full
            std::size_t begin = 0; // characters before it that are not text
        };
        // The pieces of the last texts, kept for the next ones of any thread:
        // fresh memory costs a fault on each page first written.
        struct Spare {
            std::mutex mutex;
            std::vector<Piece> pieces;
            std::size_t bytes = 0;
        };
        static Spare& SparePieces();
        static void Keep(Piece piece);
        std::vector<Piece> m_full;
        // The piece being written; m_used characters of it hold text.
        Piece m_current;
        std::size_t m_used = 0;
        std::size_t m_size = 0;
        std::size_t m_nextPiece = kFirstPieceSize;
    };

    PltGenerator(const document::ICraftingDocument& craftingDocument, CraftingParameters craftingParams,
                 PltParameters pltParams, EPltMode pltMode, int documentHeightHintInPLTUnits);

    // The kestrel text.
    static std::string CreatePlt(const document::ICraftingDocument& craftingDocument,
                                 const CraftingParameters& craftingParams, const PltParameters& pltParams);
    static std::string CreatePlt(const document::ICraftingDocument& craftingDocument,
                                 const CraftingParameters& craftingParams, const PltParameters& pltParams,
                                 EPltMode pltMode, int documentHeightHintInPLTUnits);
    std::string CreatePlt();
    // The same text, its paths cut into `chunks` runs of consecutive paths
    // that are made at once on the thread pool and joined. CreatePlt chooses
    // the number from the cores and the size of the document.
    std::string CreatePltInChunks(int chunks);

    const document::ICraftingDocument& CraftingDocument() const { return m_document; }
    EPltMode PltMode() const { return m_pltMode; }
    const CraftingParameters& CraftingParams() const { return m_craftingParams; }
    const PltParameters& PltParams() const { return m_pltParams; }
    // Document height in plot units; only the hpgl dialect reads it.
    int DocumentHeightHintInPLTUnits() const { return m_documentHeightHintInPLTUnits; }
    bool IsRealHPGL() const { return m_pltMode != EPltMode::kestrel; }
    std::string_view PenUpCmd() const { return IsRealHPGL() ? "PU" : "U"; }
    std::string_view PenDownCmd() const { return IsRealHPGL() ? "PD" : "D"; }

    // The items in order, each one dropped that equals the one kept before it.
    template <typename T>
    static std::vector<T> Unique(std::vector<T> items) {
        items.erase(std::unique(items.begin(), items.end()), items.end());
        return items;
    }

    // Consecutive pen-down commands of an HPGL text joined into one coordinate
    // list ("PD1,1;PD2,2;" becomes "PD1,1,2,2;"), in one pass over the text.
    static std::string MergePenDownCommands(std::string_view text);

    // Move-and-line pairs cutting the path as a perforation: alternating cut
    // and gap lengths (2 mm each when unset) from the start of every subpath.
    // The sequence reads the path, so it must not outlive it.
    static document::Sequence<document::PathElementSegment>
    GetPerforatedCutSegments(const document::ICraftingDocumentPathElement& path, gfx::Matrix transform);
    // The same appended to out.
    static void AppendPerforatedCutSegments(const document::ICraftingDocumentPathElement& path,
                                            const gfx::Matrix& transform,
                                            std::vector<document::PathElementSegment>& out);

    // Blade-tip compensation of one run of pen-down points: the holder runs past
    // each corner by the offset, swings round it on an arc and overlaps the
    // start. Offset 0 returns the run unchanged.
    static std::vector<gfx::Point> HandleBladeTipOffset(std::vector<gfx::Point> points, float offsetInMm);
    // The point beyond `to` at distance offset on the ray from `from` through `to`.
    static gfx::Point CalculateOvercutPoint(gfx::Point from, gfx::Point to, float offset);
    // The shorter arc round centre from one direction to the other, both ends
    // included, in steps of at most a sixteenth of a turn.
    static std::vector<gfx::Point> GetArcPoints(gfx::Point centre, float radius, gfx::Point start, gfx::Point end);
    // Points that re-cut the start of a compensated run so the cut closes.
    static std::vector<gfx::Point> getOverlapPoints(const std::vector<gfx::Point>& run);
    // The first halving of first..second that lies closer than limit to first.
    static gfx::Point findPointWithinLimit(gfx::Point first, gfx::Point second, float limit);

private:
    // HandleBladeTipOffset for an offset other than 0, into result (its room reused).
    static void BladeTipOffsetRun(const std::vector<gfx::Point>& points, float offsetInMm,
                                  std::vector<gfx::Point>& result);
    static void AppendArcPoints(gfx::Point centre, float radius, gfx::Point start, gfx::Point end, bool skipFirst,
                                std::vector<gfx::Point>& out);
    // The same between two direction angles (radians).
    static void appendArcPointsBetween(gfx::Point centre, float radius, double a1, double a2, bool skipFirst,
                                       std::vector<gfx::Point>& out);
    // Appends getOverlapPoints of the run to the run.
    static void AppendOverlapPoints(std::vector<gfx::Point>& run);

    struct PathInPass {
        const document::ICraftingDocumentPathElement* path;
        gfx::Matrix transform;
    };
    std::string Create(std::optional<int> chunks);
    // The commands of every path of the pass, in one pass or in chunks (an
    // exact number of them when given).
    void WriteCommandsAndPositions(std::optional<int> chunks);
    // visit(path, transform) for each path element of this pass, in the document's order.
    template <class Visit>
    void ForEachPathInPass(Visit&& visit) const;
    std::vector<PathInPass> PathsInPass() const;
    void WritePath(const document::ICraftingDocumentPathElement& path, const gfx::Matrix& transform);
    // The paths in chunks at once, each by a generator of its own, joined into m_text.
    void WriteInChunks(const std::vector<PathInPass>& paths, std::size_t chunks);
    void WriteCommand(bool penDown, gfx::Point at);
    void ConsumeDownPointsBuffer(float offsetInMm);
    // One segment of a path: a move writes the pending run, lines and curves add to it.
    void AddSegment(const document::PathElementSegment& segment, float offsetInMm);
    void AppendPltElements(StringBuilder& sb, std::optional<int> chunks);
    bool IsInPass(const document::ICraftingDocumentPathElement& path) const;
    // The two numbers written for a position in the dialect.
    std::pair<std::int32_t, std::int32_t> Coordinates(gfx::Point at) const;

    const document::ICraftingDocument& m_document;
    CraftingParameters m_craftingParams;
    PltParameters m_pltParams;
    EPltMode m_pltMode;
    int m_documentHeightHintInPLTUnits;
    // Commands go to the text as they are made; these hold what the next one
    // is compared with.
    StringBuilder* m_text = nullptr;
    // The last command written: pen down, and where (before rounding).
    struct Written {
        bool penDown;
        gfx::Point at;
        bool operator==(const Written&) const = default;
    };
    std::optional<Written> m_lastWritten;
    // The first command of the kestrel dialect written, which the text before
    // it may repeat when the paths are made in chunks.
    std::optional<Written> m_firstWritten;
    bool m_penDownListOpen = false;
    std::vector<gfx::Point> downPointsBuffer;
    std::vector<gfx::Point> m_compensatedRun;
    std::vector<document::PathElementSegment> m_dashes;
    std::vector<std::array<gfx::Point, 4>> m_arcCubics;
};

} // namespace cutter
