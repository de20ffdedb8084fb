#include "geometry/imaging/ImageWizard.h"

#include "geometry/imaging/ArgbPixels.h"
#include "geometry/imaging/Octtree.h"

#include <algorithm>
#include <cstring>

#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace geometry {

int ImageWizard::State::IndexForImage(const gfx::Image& image) {
    if (image.isNull()) return -1;
    // The image's id names its pixel data for good: unlike an address it is
    // never handed to another image, so a dead image cannot alias a new one.
    auto [entry, added] = _imageCounterDict.try_emplace(image.uniqueId(), _imageCounter + 1);
    if (added) ++_imageCounter;
    return entry->second;
}

void ImageWizard::State::DeleteCacheForReducedColoursIfInvalid() {
    // A stale entry is dropped; one that still matches stays usable.
    if (_cache.IsValid() && _cache.Key != CacheForReducedColoursKey()) _cache.Clear();
}

ImageWizard::ImageWizard(QObject* parent) : IImageWizard(parent), m_state(std::make_shared<State>()) {
    m_state->owner = this;
}

ImageWizard::~ImageWizard() {
    std::lock_guard lock(m_state->mutex);
    m_state->owner = nullptr;
}

gfx::Image ImageWizard::Image() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->_image;
}

void ImageWizard::SetImage(gfx::Image image) {
    std::lock_guard lock(m_state->mutex);
    m_state->_image = std::move(image);
    m_state->IndexForImage(m_state->_image);
    m_state->DeleteCacheForReducedColoursIfInvalid();
}

int ImageWizard::ReducedColours() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->_reducedColours;
}

void ImageWizard::SetReducedColours(int reducedColours) {
    std::lock_guard lock(m_state->mutex);
    m_state->_reducedColours = reducedColours;
    m_state->DeleteCacheForReducedColoursIfInvalid();
}

int ImageWizard::IndexForImage(const gfx::Image& image) {
    std::lock_guard lock(m_state->mutex);
    return m_state->IndexForImage(image);
}

bool ImageWizard::TryGetImageForReducedColours(gfx::Image& image, std::optional<int> delayInMs) {
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->_cache.Lookup(m_state->CacheForReducedColoursKey(), image)) return true;
    }
    if (delayInMs) ScheduleReducedColoursUpdate(*delayInMs);
    return false;
}

void ImageWizard::ScheduleReducedColoursUpdate(int delayInMs) {
    gfx::Image im;
    int rc;
    {
        std::lock_guard lock(m_state->mutex);
        im = m_state->_image;
        rc = m_state->_reducedColours;
    }
    if (im.isNull() || rc < 1) return;
    // The delay runs on a timer, so requests superseded while the user is
    // still changing the count never take a pool thread.
    QTimer::singleShot(std::max(0, delayInMs), this, [this, im, rc] {
        {
            std::lock_guard lock(m_state->mutex);
            if (!(m_state->_image == im) || m_state->_reducedColours != rc) return;
        }
        StartReduction(im, rc);
    });
}

void ImageWizard::StartReduction(gfx::Image image, int reducedColours) {
    auto run = [state = m_state, im = std::move(image), rc = reducedColours] {
        gfx::Image reduced = CreateReducedColoursImage(im, rc);
        std::lock_guard lock(state->mutex);
        if (!state->owner || reduced.isNull() || !(state->_image == im) || state->_reducedColours != rc) return;
        state->_cache.Set({state->IndexForImage(im), rc}, std::move(reduced));
        // Queued to the wizard's thread; dropped by Qt if the wizard is
        // deleted before it is delivered. The lock keeps the owner alive here.
        ImageWizard* owner = state->owner;
        QMetaObject::invokeMethod(owner, [owner] { emit owner->ReducedColoursImageChanged(); }, Qt::QueuedConnection);
    };
    (void)QtConcurrent::run(QThreadPool::globalInstance(), std::move(run));
}

gfx::Image ImageWizard::CreateReducedColoursImage(const gfx::Image& source, int target) {
    if (source.isNull() || !Imaging::FitsImageOperations(source.width(), source.height())) return {};
    const int width = source.width(), height = source.height();
    // Two passes over the source a row at a time, the second writing the
    // result: no whole-picture arrays besides the result itself.
    std::vector<gfx::Color> row(static_cast<std::size_t>(width));
    std::vector<std::uint32_t> opaque;
    opaque.reserve(row.size());
    ImageAlgorithms::Octtree tree(ImageAlgorithms::Octtree::kDefaultLevel);
    for (int y = 0; y < height; ++y) {
        Imaging::ReadArgbRow(source, y, row);
        opaque.clear();
        for (const gfx::Color c : row)
            if (gfx::colorGetA(c) >= 128) opaque.push_back(c & 0x00FFFFFFu);
        tree.Add(opaque);
    }
    tree.FoldTo(target);
    auto nearest = tree.PrepareNearest().first;
    gfx::Bitmap bitmap;
    if (!bitmap.allocate(width, height, gfx::ColorType::RGBA8888Unpremul)) return {};
    for (int y = 0; y < height; ++y) {
        Imaging::ReadArgbRow(source, y, row);
        std::uint8_t* out = bitmap.pixels() + static_cast<std::size_t>(y) * bitmap.rowBytes();
        for (const gfx::Color c : row) {
            // R, G, B, A in memory order, one word store.
            std::uint32_t bytes = 0x00FFFFFFu; // transparent white
            if (gfx::colorGetA(c) >= 128) {
                const std::uint32_t mapped = nearest(c & 0x00FFFFFFu);
                bytes = ((mapped >> 16) & 0xFFu) | (mapped & 0xFF00u) | ((mapped & 0xFFu) << 16) | 0xFF000000u;
            }
            std::memcpy(out, &bytes, 4);
            out += 4;
        }
    }
    return gfx::Image::fromBitmap(std::move(bitmap));
}

} // namespace geometry
