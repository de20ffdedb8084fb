#pragma once
// The document as the editor, the project pages, the send dialog, the file
// store and the plot generator see it, in slot order. CraftingDocument
// implements every operation.
#include "core/Decimal.h"
#include "document/CraftingDocumentRGB.h"
#include "document/CraftingEnumerations.h"
#include "document/CraftingMatrix.h"
#include "document/ICraftingDocumentElement.h"
#include "document/MultiplyProperties.h"
#include "document/SelectedPathProperties.h"
#include "document/Sequence.h"
#include "geometry/layout/CuttingLayoutResult.h"
#include "geometry/rendering/CanvasDrawParams.h"
#include "gfx/Point.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gfx {
class Canvas;
}

namespace geometry {
class ExtractedPathsResult;
enum class ExtractPathsStatus : std::int32_t;
} // namespace geometry

namespace document {

class ICraftingLetteringHelper;
class LetteringProperties;
class PathProperties;
class RasterImageElement;
class UndoRedoManager;
struct SelectedLetteringProperties;
enum class LetteringAlignment : std::int32_t;

class ICraftingDocument {
public:
    // A property over the selection: its state and its common value.
    template <typename T>
    using SelectedValue = std::pair<PathPropertyState, std::optional<T>>;

    virtual ~ICraftingDocument() = default;

    virtual std::unique_ptr<ICraftingDocument> Clone() const = 0;
    virtual void SetCraftingLetteringHelper(std::shared_ptr<ICraftingLetteringHelper> letteringHelper) = 0;
    virtual void SetupEmptyDocument(float canvasWidthInMm, float canvasHeightInMm) = 0;
    virtual void ChangeDocumentSize(float newCanvasWidthInMm, float newCanvasHeightInMm) = 0;
    virtual void Draw(gfx::Canvas& canvas, geometry::CanvasDrawParams drawParams) = 0;
    // Absent arguments keep each selected lettering's own value.
    virtual bool UpdateLettering(std::string_view text, std::optional<std::string_view> font,
                                 std::optional<std::string_view> fontStyle, std::optional<core::Decimal> sizeInMm,
                                 std::optional<std::int32_t> gap, std::optional<double> lineHeight,
                                 std::optional<LetteringAlignment> alignment) = 0;
    virtual void AddPath(std::string_view pathData, std::optional<CraftingDocumentRGB> fill, FillRule fillRule,
                         std::optional<CraftingDocumentRGB> strokeColor, std::optional<float> strokeWidthInMm,
                         std::optional<std::string> addToNamedElement, std::optional<CraftingMatrix> transform) = 0;
    virtual void AddLettering(std::string_view text, const LetteringProperties& letteringProperties,
                              const PathProperties& pathProperties, CraftingDocumentRGB materialColor) = 0;
    virtual void AddEmbeddedSvg(std::string_view svg, std::optional<std::string> addToNamedElement,
                                std::optional<CraftingMatrix> transform) = 0;
    virtual void AddGroup(std::optional<std::string> addToNamedGroup, std::optional<std::string> nameOfNewGroup,
                          std::optional<CraftingMatrix> transform) = 0;
    virtual float WidthInMm() const = 0;
    virtual float HeightInMm() const = 0;
    virtual const std::function<void()>& MultiplyAction() const = 0;
    virtual void SetMultiplyAction(std::function<void()> action) = 0;
    virtual document::MultiplyProperties MultiplyProperties() const = 0;
    virtual void SetMultiplyProperties(document::MultiplyProperties properties) = 0;
    virtual ICraftingDocumentElement* RootElement() const = 0;
    // Replaces tree and size only when the whole text was read; every failure is
    // a CraftingDocumentOpenSaveException and leaves the document as it was.
    virtual void OpenKYX(std::istream& stream) = 0;
    // Writes and flushes the kyx text; closing the stream is the caller's.
    virtual void SaveKYX(std::ostream& stream, bool useSingleQuote) = 0;
    // Fails with a CraftingDocumentOpenSaveException saying why when the stream
    // holds no SVG image that can be drawn; the document is then unchanged.
    virtual void InsertSVG(std::istream& stream, std::optional<std::string> objectName, std::optional<int> DPI) = 0;
    virtual void InsertPngOrJpg(std::istream& stream, std::optional<std::string> objectName) = 0;
    // A copy of a picture made already (off the window's thread), placed as
    // InsertPngOrJpg places the picture it reads.
    virtual void InsertRasterImage(const RasterImageElement& picture, std::optional<std::string> objectName) = 0;
    virtual void SetPngOrJpgSizes(std::istream& stream) = 0;
    virtual void EditPngOrJpg(std::istream& stream, std::optional<std::string> objectName) = 0;
    // Every element but the root, pre-order, read lazily.
    virtual Sequence<ICraftingDocumentElement*> Elements() const = 0;
    // The same elements, each with its total matrix.
    virtual Sequence<ElementAndTransform> ElementsAndTransforms() const = 0;
    // Selected leaves in document order, read lazily.
    virtual Sequence<ICraftingDocumentElement*> SelectedObjects() const = 0;
    // Selected leaves and groups whose every member is selected, in document order.
    virtual Sequence<ICraftingDocumentElement*> SelectedObjectsAndGroups() const = 0;
    // The groups directly under the root, expanded or not.
    virtual Sequence<ICraftingDocumentElement*> ExpandedGroups() const = 0;
    virtual geometry::ExtractPathsStatus ConvertSelectedEmbeddedSvgsToCuttingPaths() = 0;
    // Works on a copy of the tree; the document is not changed.
    virtual geometry::ExtractedPathsResult ExtractPathsFromSelectedEmbeddedSvgs() = 0;
    virtual geometry::ExtractPathsStatus ConvertSelectedEmbeddedSvgsToPrints() = 0;
    virtual geometry::ExtractPathsStatus ConvertSelectedEmbeddedSvgsToPens() = 0;
    // Removes empty groups and dissolves groups of one child, keeping placements.
    virtual void CleanupSingletonOrEmptyGroups() = 0;
    virtual bool SetSelectedElement(ICraftingDocumentElement* element, bool isMultipleSelection) = 0;
    // Step and repeat: the marks on the source elements.
    virtual void ClearElementsForMultiply() = 0;
    virtual bool SetSelectedForMultiply() = 0;
    virtual void Insert(std::vector<ICraftingDocumentElement*> elements, std::optional<gfx::Point> sourceCentre) = 0;
    virtual void InsertBorder(std::vector<ICraftingDocumentElement*> elements, std::optional<gfx::Point> sourceCentre,
                              std::optional<int> indexToPutAt) = 0;
    // The selected leaves, inside their groups and at their places, as the kyx
    // text of a document of this size; none when nothing is selected. The
    // document itself is left as it is.
    virtual std::optional<std::string> Copy() const = 0;
    // Inserts the elements of copied kyx text where they were copied from.
    virtual PasteResult Paste(std::string_view craftingDocument) = 0;
    virtual bool Delete() = 0;
    // Copies of the top-most selection, 5 mm right and down, become the selection.
    virtual bool Duplicate() = 0;
    virtual bool RenameElement(std::string_view groupName, std::string_view pathName, std::string_view imageName) = 0;
    // Path properties over the selected path-like leaves (paths and lettering):
    // readers answer unknown, on (one common value) or mixed with the first value.
    virtual std::string GetSelectedPathName() const = 0;
    // Whether the selection is a single lettering, and the type and pen summary.
    virtual std::pair<bool, SelectedPathProperties> GetSelectedPathProperties() const = 0;
    virtual SelectedValue<CraftingDocumentRGB> GetSelectedPathStrokeColor() const = 0;
    virtual SelectedValue<float> GetSelectedPathStrokeWidth() const = 0;
    virtual SelectedValue<float> GetSelectedPathStrokeCutLength() const = 0;
    virtual SelectedValue<float> GetSelectedPathStrokeGapLength() const = 0;
    virtual SelectedValue<float> GetSelectedPathStrokeOpacity() const = 0;
    virtual SelectedValue<CraftingDocumentRGB> GetSelectedPathFillColor() const = 0;
    virtual SelectedValue<CraftingGuideColor> GetSelectedPathGuideColor() const = 0;
    virtual SelectedValue<CraftingDocumentRGB> GetSelectedPathPrintMaterialColor() const = 0;
    virtual SelectedValue<CraftingDocumentRGB> GetSelectedPathMaterialColor() const = 0;
    virtual SelectedLetteringProperties GetSelectedLetteringProperties() const = 0;
    virtual void ConvertSelectedPathsToPrint() = 0;
    virtual void ConvertSelectedPathsToPen(std::optional<std::string> defaultPenType, float penWidth) = 0;
    virtual void ConvertSelectedPathsToCut() = 0;
    virtual void ConvertSelectedPathsToPerforatedCut() = 0;
    virtual void ConvertSelectedPathsToScore() = 0;
    virtual void ConvertSelectedPathsToEngrave() = 0;
    virtual void ConvertSelectedPathsToDeboss() = 0;
    virtual void ConvertSelectedPathsToGuide() = 0;
    // Setters write every selected path-like leaf; the second argument is only
    // used where the element had no value of its own.
    virtual void SetSelectedPathsPenType(std::optional<std::string> penType, float penWidth) = 0;
    virtual void SetSelectedPathsStrokeColor(CraftingDocumentRGB strokeColor, float strokeWidth) = 0;
    virtual void SetSelectedPathsStrokeColorOff(CraftingDocumentRGB fillColor) = 0;
    virtual void SetSelectedPathsStrokeWidth(float strokeWidth, CraftingDocumentRGB strokeColor) = 0;
    virtual void SetSelectedPathsFillColor(CraftingDocumentRGB fillColor) = 0;
    virtual void SetSelectedPathsFillColorOff(CraftingDocumentRGB strokeColor, float strokeWidth) = 0;
    // The boolean setters answer whether some element had another value.
    virtual bool SetSelectedPathsStrokeOpacity(float opacity) = 0;
    virtual bool SetSelectedPathsStrokeCutLength(float cutLength) = 0;
    virtual bool SetSelectedPathsStrokeGapLength(float gapLength) = 0;
    virtual void SetSelectedPathsGuideColor(CraftingGuideColor guideColor) = 0;
    // Any member of an attached group recolours the whole group but its guides.
    virtual void SetSelectedPathsMaterialColor(CraftingDocumentRGB materialColor) = 0;
    virtual bool SetSelectedPathsName(std::string_view name) = 0;
    virtual std::string GetSelectedImageName() const = 0;
    virtual SelectedValue<CraftingUsage> GetSelectedImageElementsType() const = 0;
    virtual std::pair<PathPropertyState, float> GetSelectedImagesGuideOpacity() const = 0;
    virtual bool SetSelectedImagesData(const RasterImageElement& rasterImageElement) = 0;
    virtual bool SetSelectedImagesName(std::string_view name) = 0;
    virtual bool SetSelectedImageElementsType(CraftingUsage usage) = 0;
    virtual bool SetSelectedImagesGuideOpacity(float opacity) = 0;
    // Grouping: elements that change parent keep their canvas placement; a
    // move into a container whose total matrix is singular is refused.
    virtual bool CanGroup() const = 0;
    virtual bool Group(bool attach) = 0;
    virtual bool CanUngroup() const = 0;
    virtual bool Ungroup() = 0;
    virtual bool CanDetach() const = 0;
    virtual bool Detach() = 0;
    virtual bool RenameSingleTopMostGroup(std::string_view newName) = 0;
    // Moves the elements at these positions of Elements next to or into the drop
    // target (-1: the root), keeping their canvas placement; elements dropped
    // into an attached group take its material colour.
    virtual bool ReorderElements(int indexOfDropTarget, std::vector<int> indicesToMove,
                                 InsertPosition insertPosition) = 0;
    // Combine keeps every contour (later ones as holes under even-odd); weld
    // unites the closed contours and keeps open ones; uncombine makes one path
    // per contour; lettering becomes a group of one path per letter.
    virtual bool CanCombine() const = 0;
    virtual bool CombineSelectedPaths() = 0;
    virtual bool CanWeldSelectedPaths() const = 0;
    virtual bool WeldSelectedPaths() = 0;
    virtual void WeldAttachedPathsOfType(CraftingPathType pathType) = 0;
    virtual bool CanUncombine() const = 0;
    virtual bool Uncombine() = 0;
    virtual bool ConvertLetteringToPaths() = 0;
    // Switches the document to a deep copy of its tree before an edit; the
    // callback puts the previous tree back. The integer is always 0.
    virtual std::pair<std::function<void()>, int> CloneElementsBeforeMutation() = 0;
    virtual document::UndoRedoManager& UndoRedoManager() = 0;
    // Captures the current state; the callback hands it to the history.
    virtual std::function<void()> MakeAddPreUndoFunction() = 0;
    virtual bool ApplyUndo() = 0;
    virtual bool ApplyRedo() = 0;
    virtual bool SetSelectedNone() = 0;
    virtual bool SetSelectedAll() = 0;
    virtual bool SetSelected(ICraftingDocumentElement* selectedSvgElement) = 0;
    // Lays the cut and print pieces out per material colour; the height is not
    // a limit, but a piece left outside the material is reported.
    virtual geometry::CuttingLayoutResult ApplyLayoutForCutting(bool autoArrange, bool isFlipForReverse, bool isToTopLeft,
                                                      float materialSizeWidthInMm, float materialSizeHeightInMm,
                                                      bool isPortraitNotLandscape,
                                                      std::optional<float> MachineMaxCuttingWidthInMm) = 0;
    virtual void UpdateMultiplyState(bool isMultiplyEnabled, MultiplyActionEnum undoAction,
                                     MultiplyActionEnum redoAction) = 0;
    // Turns the repeats of the marked elements into real copies.
    virtual bool ApplyMultiply() = 0;
    // Align and distribute move the top-most selected elements, two at least.
    virtual bool CanAlign() const = 0;
    virtual void AlignLeft() = 0;
    virtual void AlignCenter() = 0;
    virtual void AlignRight() = 0;
    virtual void DistributeHorizontally() = 0;
    virtual void AlignTop() = 0;
    virtual void AlignMiddle() = 0;
    virtual void AlignBottom() = 0;
    virtual void DistributeVertically() = 0;
    virtual int FindSelectedElementIndex(std::vector<ICraftingDocumentElement*> craftingDocumentElements,
                                         bool inverse) const = 0;
    virtual bool Hide() = 0;
    virtual bool ShowAll() = 0;
    virtual bool Lock() = 0;
    virtual bool UnlockAll() = 0;
    virtual void MoveElements(InsertPosition insertPosition) = 0;
    virtual bool CanMoveElements(InsertPosition insertPosition) const = 0;
    virtual bool MoveElementsToFront() = 0;
    virtual bool MoveElementsForwards() = 0;
    virtual bool MoveElementsBackwards() = 0;
    virtual bool MoveElementsToBack() = 0;
};

} // namespace document
