#pragma once
// What the send dialog's step views compute: natural picture sizes read once
// per name and view, the load-mat picture's height, the insert-tools column,
// picture sources from embedded names and the progress ring's fraction.
// UI thread only.
#include <QHash>
#include <QMarginsF>
#include <QString>
#include <QUrl>

#include <optional>

namespace editor {

// A picture's natural width and height in pixels.
struct WidthHeight {
    double W = 1;
    double H = 1;
    friend bool operator==(const WidthHeight&, const WidthHeight&) = default;
};

// The resource path of an embedded picture of exactly that name.
QString EmbeddedPicturePath(const QString& name);

// Natural sizes of embedded pictures, one cache for each view that shows them.
class StepPictureSizes {
public:
    explicit StepPictureSizes(WidthHeight fallback) : m_fallback(fallback) {}

    // The load-mat view's (fallback 1400 x 600) and the insert-tools view's
    // (fallback 700 x 600), kept for the life of the process.
    static StepPictureSizes& LoadMat();
    static StepPictureSizes& InsertTools();

    // No name: (1, 1) and false. Otherwise true with the cached size, the size
    // read from the picture's header (then cached), or, when the picture
    // cannot be read, the fallback (not cached, so the next call tries again).
    bool ResolveResourceImageSize(const QString& name, WidthHeight& wh);

    // How many times a picture was opened to read its size.
    int Reads() const { return m_reads; }
    qsizetype CachedNames() const { return m_cache.size(); }

private:
    WidthHeight m_fallback;
    QHash<QString, WidthHeight> m_cache;
    int m_reads = 0;
};

// The load-mat picture's height request: the smaller of the grid's inner
// height less the instruction's height and the picture scaled to the grid's
// inner width (no limit without a size). None while the grid has no height.
std::optional<double> CalculateImageControlHeight(double gridWidth, double gridHeight, const QMarginsF& padding,
                                                  double labelHeight, std::optional<WidthHeight> picture);

// The width of one tool picture's column on an insert-tools page of that size.
double InsertToolsColumnWidth(double width, double height);

// The source a picture element takes for a picture name: ".svg" through the
// image-name converter, ".png" by the ending of the resource's name (an empty
// source when none matches), any other name the resource of exactly that
// name. None when there is no name or no such resource: the element keeps
// its picture.
std::optional<QUrl> ImageSourceFromResName(const QString& name);

// The fraction a progress ring draws while it follows a percentage: it rises
// in steps of 0.01 until it reaches the value and never falls but on Reset.
class ProgressRingFollower {
public:
    double Fraction() const { return m_fraction; }
    // True when the fraction rose.
    bool Advance(int percentage);
    void Reset() { m_fraction = 0; }

private:
    double m_fraction = 0;
};

} // namespace editor
