#pragma once
// Holds the image being inserted and the wanted number of colours, reduces the
// image on the thread pool after a delay, and keeps the last result.
#include "geometry/imaging/IImageWizard.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace geometry {

class ImageWizard : public IImageWizard {
    Q_OBJECT
public:
    // One entry, handed out only for the key it was stored under.
    template <typename K, typename V>
    class Cache {
    public:
        K Key{};
        V Value{};

        void Set(K key, V value) {
            Key = std::move(key);
            Value = std::move(value);
            _isValid = true;
        }
        bool Lookup(const K& key, V& value) const {
            if (_isValid && key == Key) {
                value = Value;
                return true;
            }
            value = V();
            return false;
        }
        void Clear() {
            _isValid = false;
            Value = V();
        }
        bool IsValid() const { return _isValid; }

    private:
        bool _isValid = false;
    };
    // (image number, colour count).
    using CacheKey = std::pair<int, int>;

    explicit ImageWizard(QObject* parent = nullptr);
    ~ImageWizard() override;

    IImageWizard& IIW() { return *this; }

    gfx::Image Image() const override;
    void SetImage(gfx::Image image) override;
    int ReducedColours() const override;
    void SetReducedColours(int reducedColours) override;
    bool TryGetImageForReducedColours(gfx::Image& image, std::optional<int> delayInMs = std::nullopt) override;

    // Waits the delay on this object's thread, then reduces on the thread pool
    // unless the image or the colour count changed meanwhile.
    void ScheduleReducedColoursUpdate(int delayInMs);
    // Opaque and fully transparent pixels only; null when the image is null or
    // has more pixels than the image operations accept.
    static gfx::Image CreateReducedColoursImage(const gfx::Image& source, int target);
    // Numbers images by identity, from 1; -1 for a null image. Never reused.
    int IndexForImage(const gfx::Image& image);

private:
    // Shared with the worker tasks, which may outlive the wizard; `owner` is
    // cleared when the wizard goes.
    struct State {
        std::mutex mutex;
        ImageWizard* owner = nullptr;
        gfx::Image _image;
        int _reducedColours = -1;
        int _imageCounter = 0;
        std::unordered_map<std::uint64_t, int> _imageCounterDict;
        Cache<CacheKey, gfx::Image> _cache;

        int IndexForImage(const gfx::Image& image);
        CacheKey CacheForReducedColoursKey() { return {IndexForImage(_image), _reducedColours}; }
        void DeleteCacheForReducedColoursIfInvalid();
    };

    void StartReduction(gfx::Image image, int reducedColours);

    std::shared_ptr<State> m_state;
};

} // namespace geometry
