#pragma once
// The gallery's thumbnails: 64 x 64 at most, with the fast PNG settings.
// Called on a worker; what they render is their own.
#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace document {
class PathElement;
}

namespace editor::GalleryThumbnails {

inline constexpr int SizeInPixels = 64;

// The sample's drawable elements; none when nothing draws. Throws
// CraftingDocumentOpenSaveException (or std::runtime_error for a file that
// cannot be opened) when the file is not a readable document.
std::optional<QByteArray> RenderSample(const QString& path);

// One shape path on its own; none when it draws nothing.
std::optional<QByteArray> RenderPath(const document::PathElement& path);

} // namespace editor::GalleryThumbnails
