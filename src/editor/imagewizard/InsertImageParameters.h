#pragma once
// The navigation parameters that open the insert-image wizard. An element
// travels as a copy of its own, so it outlives edits of the document.
#include <QMetaType>

#include <memory>

namespace document {
class RasterImageElement;
}
namespace geometry {
class EmbeddedSvgElement;
}

namespace editor::InsertImageParameters {

inline constexpr const char* FileName = "FileName";
inline constexpr const char* FileBytes = "FileBytes";
inline constexpr const char* Type = "Type";
inline constexpr const char* InsertingImageFromHomePage = "InsertingImageFromHomePage";
inline constexpr const char* RasterImageElement = "RasterImageElement";
inline constexpr const char* EmbeddedSvgElement = "EmbeddedSvgElement";
inline constexpr const char* SelectedInsertImageEnum = "SelectedInsertImageEnum";
inline constexpr const char* CraftingDocument = "CraftingDocument";
inline constexpr const char* PageName = "InsertImageWizardPage";

} // namespace editor::InsertImageParameters

Q_DECLARE_METATYPE(std::shared_ptr<const document::RasterImageElement>)
Q_DECLARE_METATYPE(std::shared_ptr<const geometry::EmbeddedSvgElement>)
