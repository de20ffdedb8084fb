#pragma once
// The last bounds worked out for a path under a matrix (and a stroke width).
// Selections, the outside check and the edit panel ask for the bounds of
// thousands of elements at every edit; a path never changes (a new one
// replaces it), so these make a safe key. A matrix that only moves the path
// moves the bounds alike. Readers on several threads may share an element.
#include "gfx/Matrix.h"
#include "gfx/Path.h"
#include "gfx/Rect.h"

#include <memory>
#include <mutex>
#include <optional>

namespace document {

class BoundsMemo {
public:
    BoundsMemo() = default;
    // A memo being made is seen by no other thread: only the source is locked.
    BoundsMemo(const BoundsMemo& other) {
        std::lock_guard lock(other.m_mutex);
        Take(other);
    }
    BoundsMemo& operator=(const BoundsMemo& other) {
        if (this != &other) {
            std::scoped_lock lock(m_mutex, other.m_mutex);
            Take(other);
        }
        return *this;
    }

    template <class Compute>
    std::optional<gfx::Rect> Get(const std::shared_ptr<const gfx::Path>& path, const gfx::Matrix& matrix, float width,
                                 Compute&& compute) const {
        {
            std::lock_guard lock(m_mutex);
            if (m_path && m_path == path && m_width == width) {
                if (m_matrix == matrix)
                    return m_bounds;
                // A move (the most common edit) moves the bounds alike: no walk of the path.
                if (const std::optional<gfx::Rect> moved = Moved(matrix)) {
                    m_matrix = matrix;
                    m_bounds = moved;
                    return moved;
                }
            }
        }
        std::optional<gfx::Rect> bounds = compute();
        std::lock_guard lock(m_mutex);
        m_path = path;
        m_matrix = matrix;
        m_width = width;
        m_bounds = bounds;
        return bounds;
    }

private:
    // The memo's bounds under `matrix` when it differs from the memo's by a translation alone.
    std::optional<gfx::Rect> Moved(const gfx::Matrix& matrix) const {
        if (!m_bounds || matrix.hasPerspective() || m_matrix.hasPerspective() ||
            matrix.getScaleX() != m_matrix.getScaleX() || matrix.getSkewX() != m_matrix.getSkewX() ||
            matrix.getSkewY() != m_matrix.getSkewY() || matrix.getScaleY() != m_matrix.getScaleY())
            return std::nullopt;
        const gfx::Rect moved = m_bounds->offset(matrix.getTranslateX() - m_matrix.getTranslateX(),
                                                 matrix.getTranslateY() - m_matrix.getTranslateY());
        if (!moved.isFinite())
            return std::nullopt;
        return moved;
    }
    void Take(const BoundsMemo& other) {
        m_path = other.m_path;
        m_matrix = other.m_matrix;
        m_width = other.m_width;
        m_bounds = other.m_bounds;
    }
    mutable std::mutex m_mutex;
    mutable std::shared_ptr<const gfx::Path> m_path;
    mutable gfx::Matrix m_matrix;
    mutable float m_width = 0;
    mutable std::optional<gfx::Rect> m_bounds;
};

} // namespace document
