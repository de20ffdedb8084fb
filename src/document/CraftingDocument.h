#pragma once
// The document: canvas size in millimetres, the element tree under one root,
// the step-and-repeat settings and the whole-tree undo history. Undo
// callbacks refer to the document, so it stays where it was made (held by
// pointer, never copied or moved).
#include "document/ICraftingDocument.h"
#include "document/ICraftingDocumentPathElement.h"
#include "document/ICraftingLetteringHelper.h"
#include "document/RootElement.h"
#include "document/UndoRedoManager.h"
#include "document/kyx/KyxDocumentWriter.h"
#include "geometry/layout/ElementRectMap.h"
#include "document/lettering/LetteringAlignment.h"
#include "document/lettering/SelectedLetteringProperties.h"
#include "geometry/svg/ExtractedPathsResult.h"
#include "geometry/pathops/PathPair.h"

#include <memory>
#include <vector>

namespace document {

class CraftingDocument final : public ICraftingDocument {
public:
    // Margins of the layout for cutting, mm.
    static constexpr float LeftArrangeMargin = 3.0f;
    static constexpr float TopArrangeMargin = 3.0f;
    static constexpr float RightArrangeMargin = 3.0f;
    static constexpr float AdditionalArrangeMargin = 9.0f;
    static constexpr int IMAGE_PADDING = 10;

    CraftingDocument();
    CraftingDocument(const CraftingDocument&) = delete;
    CraftingDocument& operator=(const CraftingDocument&) = delete;

    static std::unique_ptr<ICraftingDocument> Create();
    // The one lettering helper of the process, shared by every document; null until set.
    static std::shared_ptr<ICraftingLetteringHelper> LetteringHelper();

    std::unique_ptr<ICraftingDocument> Clone() const override;
    void SetCraftingLetteringHelper(std::shared_ptr<ICraftingLetteringHelper> letteringHelper) override;
    // Both only set the size: elements, history and values are left as they are.
    void SetupEmptyDocument(float canvasWidthInMm, float canvasHeightInMm) override;
    void ChangeDocumentSize(float newCanvasWidthInMm, float newCanvasHeightInMm) override;
    void Draw(gfx::Canvas& canvas, geometry::CanvasDrawParams drawParams) override;
    bool UpdateLettering(std::string_view text, std::optional<std::string_view> font,
                         std::optional<std::string_view> fontStyle, std::optional<core::Decimal> sizeInMm,
                         std::optional<std::int32_t> gap, std::optional<double> lineHeight,
                         std::optional<LetteringAlignment> alignment) override;
    SelectedLetteringProperties GetSelectedLetteringProperties() const override;

    // Adding and inserting content.
    void AddPath(std::string_view pathData, std::optional<CraftingDocumentRGB> fill, FillRule fillRule,
                 std::optional<CraftingDocumentRGB> strokeColor, std::optional<float> strokeWidthInMm,
                 std::optional<std::string> addToNamedElement, std::optional<CraftingMatrix> transform) override;
    void AddLettering(std::string_view text, const LetteringProperties& letteringProperties,
                      const PathProperties& pathProperties, CraftingDocumentRGB materialColor) override;
    void AddEmbeddedSvg(std::string_view svg, std::optional<std::string> addToNamedElement,
                        std::optional<CraftingMatrix> transform) override;
    void AddGroup(std::optional<std::string> addToNamedGroup, std::optional<std::string> nameOfNewGroup,
                  std::optional<CraftingMatrix> transform) override;
    void InsertSVG(std::istream& stream, std::optional<std::string> objectName, std::optional<int> DPI) override;
    void Insert(std::vector<ICraftingDocumentElement*> elements, std::optional<gfx::Point> sourceCentre) override;
    void InsertBorder(std::vector<ICraftingDocumentElement*> elements, std::optional<gfx::Point> sourceCentre,
                      std::optional<int> indexToPutAt) override;

    // Raster images.
    void InsertPngOrJpg(std::istream& stream, std::optional<std::string> objectName) override;
    void InsertRasterImage(const RasterImageElement& picture, std::optional<std::string> objectName) override;
    void SetPngOrJpgSizes(std::istream& stream) override;
    void EditPngOrJpg(std::istream& stream, std::optional<std::string> objectName) override;
    std::string GetSelectedImageName() const override;
    SelectedValue<CraftingUsage> GetSelectedImageElementsType() const override;
    std::pair<PathPropertyState, float> GetSelectedImagesGuideOpacity() const override;
    bool SetSelectedImagesData(const RasterImageElement& rasterImageElement) override;
    bool SetSelectedImagesName(std::string_view name) override;
    bool SetSelectedImageElementsType(CraftingUsage usage) override;
    bool SetSelectedImagesGuideOpacity(float opacity) override;
    bool ConvertSelectedImageElementsToPrint();
    bool ConvertSelectedImageElementsToGuide();

    // Embedded SVG images to paths.
    geometry::ExtractPathsStatus ConvertSelectedEmbeddedSvgsToCuttingPaths() override;
    geometry::ExtractedPathsResult ExtractPathsFromSelectedEmbeddedSvgs() override;
    geometry::ExtractPathsStatus ConvertSelectedEmbeddedSvgsToPrints() override;
    geometry::ExtractPathsStatus ConvertSelectedEmbeddedSvgsToPens() override;

    float WidthInMm() const override { return _widthInMm; }
    float HeightInMm() const override { return _heightInMm; }
    const std::function<void()>& MultiplyAction() const override { return m_multiplyAction; }
    void SetMultiplyAction(std::function<void()> action) override { m_multiplyAction = std::move(action); }
    document::MultiplyProperties MultiplyProperties() const override { return m_multiplyProperties; }
    void SetMultiplyProperties(document::MultiplyProperties properties) override { m_multiplyProperties = properties; }
    ICraftingDocumentElement* RootElement() const override { return _rootElement.get(); }

    Sequence<ICraftingDocumentElement*> Elements() const override;
    Sequence<ElementAndTransform> ElementsAndTransforms() const override;
    Sequence<ICraftingDocumentElement*> ExpandedGroups() const override;
    Sequence<ICraftingDocumentElement*> EnumerateFilmstripItems() const;
    // Each group replaced by its leaves (depth first, nested groups entered); other elements kept.
    static std::vector<ICraftingDocumentElement*> GetLeafElements(std::span<ICraftingDocumentElement* const> elements);
    // The direct children of a container; nothing for a leaf.
    static std::vector<ICraftingDocumentElement*> GetGroupElements(ICraftingDocumentElement* group);

    document::UndoRedoManager::UndoState CreateUndoState(std::shared_ptr<document::RootElement> re, float w, float h,
                                               document::MultiplyProperties multiplyProperties);
    std::pair<std::function<void()>, int> CloneElementsBeforeMutation() override;
    document::UndoRedoManager& UndoRedoManager() override { return _undoRedoManager; }
    std::function<void()> MakeAddPreUndoFunction() override;
    bool ApplyUndo() override;
    bool ApplyRedo() override;

    // Files (CraftingDocumentFiles.cpp)
    void OpenKYX(std::istream& stream) override;
    void SaveKYX(std::ostream& stream, bool useSingleQuote) override;

    // Selection (CraftingDocumentSelection.cpp)
    Sequence<ICraftingDocumentElement*> SelectedObjects() const override;
    Sequence<ICraftingDocumentElement*> SelectedObjectsAndGroups() const override;
    // Tap selection: single selects exactly the element's leaves; multiple toggles them.
    bool SetSelectedElement(ICraftingDocumentElement* element, bool isMultipleSelection) override;
    bool SetSelectedNone() override;
    bool SetSelectedAll() override;
    bool SetSelected(ICraftingDocumentElement* selectedSvgElement) override;
    // First (or with inverse, last) position whose element holds a selection;
    // groups look at children and grandchildren only. -1 when none.
    int FindSelectedElementIndex(std::vector<ICraftingDocumentElement*> craftingDocumentElements,
                                 bool inverse) const override;
    // Selected leaves, and groups whose leaves are all selected, without their members.
    std::vector<ICraftingDocumentElement*> TopMostSelectedElements() const;
    std::vector<ICraftingDocumentElement*> TopMostUnselectedElements() const;
    // As TopMostSelectedElements, but an attached group with any selected leaf counts whole.
    std::vector<ICraftingDocumentElement*> TopMostAttachedElements() const;
    std::vector<ICraftingDocumentElement*> FullySelectedGroupElements() const;
    Sequence<ICraftingDocumentElement*> TopMostSelectedElementsInGroups() const;

    // Layout for cutting (geometry/layout/CraftingDocumentLayout.cpp)
    geometry::CuttingLayoutResult ApplyLayoutForCutting(bool autoArrange, bool isFlipForReverse, bool isToTopLeft,
                                              float materialSizeWidthInMm, float materialSizeHeightInMm,
                                              bool isPortraitNotLandscape,
                                              std::optional<float> MachineMaxCuttingWidthInMm) override;
    // Row packing: targets only, nothing moves.
    static void ArrangePathElements(const std::vector<ICraftingDocumentElement*>& pathElements,
                                    float materialSizeWidthInMm, float materialSizeHeightInMm,
                                    bool isPortraitNotLandscape, geometry::ElementRectMap& outputRects);
    // Largest bottom of the placed boxes overlapping the open span (xMin, xMax).
    static std::optional<float> FindPreviousMaxYInGivenXRange(const std::vector<gfx::Rect>& outputRects, float xMin,
                                                              float xMax);
    static void ArrangeContentToTopLeft(const std::vector<ICraftingDocumentElement*>& leafElementsToArrange,
                                        const std::vector<CraftingDocumentRGB>& materialColors);

    // Grouping (CraftingDocumentGrouping.cpp)
    bool CanGroup() const override;
    bool Group(bool attach) override;
    bool CanUngroup() const override;
    bool Ungroup() override;
    bool CanDetach() const override;
    bool Detach() override;
    bool RenameSingleTopMostGroup(std::string_view newName) override;
    void CleanupSingletonOrEmptyGroups() override;

    // Path properties (CraftingDocumentPathProperties.cpp)
    std::string GetSelectedPathName() const override;
    std::pair<bool, SelectedPathProperties> GetSelectedPathProperties() const override;
    SelectedValue<CraftingDocumentRGB> GetSelectedPathStrokeColor() const override;
    SelectedValue<float> GetSelectedPathStrokeWidth() const override;
    SelectedValue<float> GetSelectedPathStrokeCutLength() const override;
    SelectedValue<float> GetSelectedPathStrokeGapLength() const override;
    SelectedValue<float> GetSelectedPathStrokeOpacity() const override;
    SelectedValue<CraftingDocumentRGB> GetSelectedPathFillColor() const override;
    SelectedValue<CraftingGuideColor> GetSelectedPathGuideColor() const override;
    SelectedValue<CraftingDocumentRGB> GetSelectedPathPrintMaterialColor() const override;
    SelectedValue<CraftingDocumentRGB> GetSelectedPathMaterialColor() const override;
    // Material colours of the given elements themselves (groups are not entered):
    // print paths only, or every path-like element but print and guide paths.
    static SelectedValue<CraftingDocumentRGB> GetPathPrintMaterialColor(std::span<ICraftingDocumentElement* const> elements);
    static SelectedValue<CraftingDocumentRGB> GetPathMaterialColor(std::span<ICraftingDocumentElement* const> elements);
    void ConvertSelectedPathsToPrint() override;
    void ConvertSelectedPathsToPen(std::optional<std::string> defaultPenType, float penWidth) override;
    void ConvertSelectedPathsToCut() override;
    void ConvertSelectedPathsToPerforatedCut() override;
    void ConvertSelectedPathsToScore() override;
    void ConvertSelectedPathsToEngrave() override;
    void ConvertSelectedPathsToDeboss() override;
    void ConvertSelectedPathsToGuide() override;
    void SetSelectedPathsPenType(std::optional<std::string> penType, float penWidth) override;
    void SetSelectedPathsStrokeColor(CraftingDocumentRGB strokeColor, float strokeWidth) override;
    void SetSelectedPathsStrokeColorOff(CraftingDocumentRGB fillColor) override;
    void SetSelectedPathsStrokeWidth(float strokeWidth, CraftingDocumentRGB strokeColor) override;
    void SetSelectedPathsFillColor(CraftingDocumentRGB fillColor) override;
    void SetSelectedPathsFillColorOff(CraftingDocumentRGB strokeColor, float strokeWidth) override;
    bool SetSelectedPathsStrokeOpacity(float opacity) override;
    bool SetSelectedPathsStrokeCutLength(float cutLength) override;
    bool SetSelectedPathsStrokeGapLength(float gapLength) override;
    void SetSelectedPathsGuideColor(CraftingGuideColor guideColor) override;
    void SetSelectedPathsMaterialColor(CraftingDocumentRGB materialColor) override;
    bool SetSelectedPathsName(std::string_view name) override;
    // Guide paths keep their colour; print paths take it when asked or when
    // they lie inside an attached group.
    static void SetPathsMaterialColor(std::span<ICraftingDocumentElement* const> elements,
                                      CraftingDocumentRGB materialColor, bool includingPrintPaths);

    // Stacking order (CraftingDocumentStacking.cpp)
    bool ReorderElements(int indexOfDropTarget, std::vector<int> indicesToMove, InsertPosition insertPosition) override;
    // The same with elements; a drop target that is none or not in the tree is the root.
    bool ReorderElements(ICraftingDocumentElement* elementOfDropTarget,
                         const std::vector<ICraftingDocumentElement*>& elementsToMove, InsertPosition insertPosition);
    void MoveElements(InsertPosition insertPosition) override;
    bool CanMoveElements(InsertPosition insertPosition) const override;
    bool MoveElementsToFront() override;
    bool MoveElementsForwards() override;
    bool MoveElementsBackwards() override;
    bool MoveElementsToBack() override;

    // Align and distribute (geometry/arrange/CraftingDocumentArrange.cpp)
    bool CanAlign() const override;
    void AlignLeft() override;
    void AlignCenter() override;
    void AlignRight() override;
    void DistributeHorizontally() override;
    void AlignTop() override;
    void AlignMiddle() override;
    void AlignBottom() override;
    void DistributeVertically() override;

    // Step and repeat (geometry/arrange/CraftingDocumentMultiply.cpp)
    void UpdateMultiplyState(bool isMultiplyEnabled, MultiplyActionEnum undoAction,
                             MultiplyActionEnum redoAction) override;
    void ClearElementsForMultiply() override;
    bool SetSelectedForMultiply() override;
    bool ApplyMultiply() override;
    // Marked leaves, and groups whose leaves are all marked, without their members.
    std::vector<ICraftingDocumentElement*> TopMostElementsToMultiply() const;
    // Appends the repeats of the element to its parent, row by row; false, and
    // nothing changed, without a container parent or under a singular one.
    bool CreateDuplicateElementGroup(ICraftingDocumentElement* element,
                                     const document::MultiplyProperties& multiplyProperties);
    // The matrix with its first (second) row's linear part negated.
    static gfx::Matrix FlipHorizontal(gfx::Matrix m);
    static gfx::Matrix FlipVertical(gfx::Matrix m);

    // Combine, weld, uncombine, lettering to paths (geometry/pathops/CraftingDocumentPathOps.cpp)
    bool CanCombine() const override;
    bool CombineSelectedPaths() override;
    bool CanWeldSelectedPaths() const override;
    bool WeldSelectedPaths() override;
    void WeldAttachedPathsOfType(CraftingPathType pathType) override;
    bool CanUncombine() const override;
    bool Uncombine() override;
    bool ConvertLetteringToPaths() override;
    // The weld of the given elements; false when fewer than two have a closed contour.
    bool MergeElements(const std::vector<ICraftingDocumentElement*>& elements);
    // Appends the contours, reversing other elements' closed ones that wind like the first closed one.
    static std::optional<gfx::Path> CombinePaths(const std::vector<geometry::PathPair>& paths);
    // Unites each element's closed contours into the result and appends the open ones.
    static std::optional<gfx::Path> MergePaths(const std::vector<geometry::PathPair>& paths);
    // Every contour of the path elements, mapped into the space whose total
    // matrix is groupMatrix (nothing when that is singular), or left in each
    // element's own space.
    static Sequence<geometry::PathPair> GetPathElementsPathData(std::vector<ICraftingDocumentElement*> pathElements,
                                                     gfx::Matrix groupMatrix);
    static Sequence<geometry::PathPair> GetPathElementsPathData(std::vector<ICraftingDocumentElement*> elements);
    static std::vector<ICraftingDocumentElement*> ElementsContainingClosedPaths(
        const std::vector<ICraftingDocumentElement*>& elements);

    // Clipboard, duplicate, delete (CraftingDocumentClipboard.cpp)
    std::optional<std::string> Copy() const override;
    PasteResult Paste(std::string_view craftingDocument) override;
    bool Duplicate() override;
    bool Delete() override;
    // Rename, hide and lock (CraftingDocumentHideLock.cpp)
    bool RenameElement(std::string_view groupName, std::string_view pathName, std::string_view imageName) override;
    bool Hide() override;
    bool ShowAll() override;
    bool Lock() override;
    bool UnlockAll() override;

private:
    bool ungroupSelected(bool attachedOnly);
    std::vector<ICraftingDocumentElement*> selectedPathElements() const;
    bool replaceWithOutline(const std::vector<ICraftingDocumentElement*>& sources,
                            const std::vector<ICraftingDocumentElement*>& anchors,
                            std::optional<gfx::Path> (*build)(const std::vector<geometry::PathPair>&));
    std::vector<ICraftingDocumentElement*> elementsToArrange() const;
    bool reorder(ICraftingDocumentElement* target, std::vector<ICraftingDocumentElement*> moving, InsertPosition position);
    bool moveOneStep(bool forwards);
    std::vector<ICraftingDocumentElement*> selectionBlocks(const std::vector<ICraftingDocumentElement*>& elements) const;
    using ConversionRecord = std::function<void(PathProperties& record, const ICraftingDocumentPathElement& path)>;
    void convertSelectedPaths(CraftingPathType target, const ConversionRecord& fillRecord);
    std::vector<ICraftingDocumentElement*> selectedLeaves() const;
    void InsertImpl(std::vector<ICraftingDocumentElement*> elements, std::optional<gfx::Point> sourceCentre,
                    bool positionElementsAsSource, document::RootElement& newRootElement);
    void InsertImpl(std::vector<ICraftingDocumentElement*> elements, std::optional<gfx::Point> sourceCentre,
                    bool positionElementsAsSource, document::RootElement& newRootElement, std::optional<int> indexToPutAt);
    // The inserted item: the single clone, or a new group holding all clones.
    std::unique_ptr<ICraftingDocumentElement> MakeClonedAndTranslatedIntoSingleGroupItem(
        const std::vector<ICraftingDocumentElement*>& elements, std::optional<gfx::Point> sourceCentre,
        bool positionElementsAsSource) const;
    geometry::ExtractPathsStatus ConvertSelectedEmbeddedSvgs(CraftingPathType extractPathType);
    std::vector<int> SelectedPositions() const;
    std::vector<ICraftingDocumentElement*> CutOrPrintLeaves() const;
    document::UndoRedoManager::UndoState currentState();
    // The same with what it holds measured, for the history's byte budget.
    document::UndoRedoManager::UndoState measuredCurrentState();

    document::UndoRedoManager _undoRedoManager;
    document::MultiplyProperties m_multiplyProperties;
    // Shared with the undo snapshots that hold this tree.
    std::shared_ptr<document::RootElement> _rootElement;
    float _widthInMm = 0;
    float _heightInMm = 0;
    std::function<void()> m_multiplyAction;
    // From the last save or open; saving an unchanged tree writes it again.
    std::optional<KyxDocumentWriter::KeptThumbnail> m_keptThumbnail;
};

} // namespace document
