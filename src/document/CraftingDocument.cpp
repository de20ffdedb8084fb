#include "document/CraftingDocument.h"

#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingExtensions.h"
#include "document/HeldBytes.h"
#include "geometry/rendering/DrawElements.h"

namespace document {

namespace {

std::shared_ptr<ICraftingLetteringHelper>& letteringHelperSlot() {
    static std::shared_ptr<ICraftingLetteringHelper> helper;
    return helper;
}

void appendLeaves(ICraftingDocumentElement* element, std::vector<ICraftingDocumentElement*>& out) {
    for (const auto& child : element->Children()) {
        if (CraftingElementTypeExtension::ElementType(child.get()) == CraftingElementType::group)
            appendLeaves(child.get(), out);
        else
            out.push_back(child.get());
    }
}

} // namespace

CraftingDocument::CraftingDocument() : _rootElement(std::make_shared<document::RootElement>()) {}

std::unique_ptr<ICraftingDocument> CraftingDocument::Create() {
    return std::make_unique<CraftingDocument>();
}

std::shared_ptr<ICraftingLetteringHelper> CraftingDocument::LetteringHelper() {
    return letteringHelperSlot();
}

std::unique_ptr<ICraftingDocument> CraftingDocument::Clone() const {
    auto copy = std::make_unique<CraftingDocument>();
    copy->_widthInMm = _widthInMm;
    copy->_heightInMm = _heightInMm;
    copy->_rootElement = _rootElement->CloneRoot();
    return copy;
}

void CraftingDocument::SetCraftingLetteringHelper(std::shared_ptr<ICraftingLetteringHelper> letteringHelper) {
    letteringHelperSlot() = std::move(letteringHelper);
}

void CraftingDocument::SetupEmptyDocument(float canvasWidthInMm, float canvasHeightInMm) {
    _widthInMm = canvasWidthInMm;
    _heightInMm = canvasHeightInMm;
}

void CraftingDocument::ChangeDocumentSize(float newCanvasWidthInMm, float newCanvasHeightInMm) {
    _widthInMm = newCanvasWidthInMm;
    _heightInMm = newCanvasHeightInMm;
}

void CraftingDocument::Draw(gfx::Canvas& canvas, geometry::CanvasDrawParams drawParams) {
    geometry::CraftingExtensions::DrawElements(ElementsAndTransforms(), canvas, drawParams);
}

Sequence<ICraftingDocumentElement*> CraftingDocument::Elements() const {
    // The walk keeps the tree it started on alive, even when an edit or undo
    // replaces the document's root meanwhile.
    const std::shared_ptr<document::RootElement> root = _rootElement;
    for (ICraftingDocumentElement* element : CraftingExtensions::Enumerate(root.get())) {
        if (element->ElementKind() != CraftingElementType::root) co_yield element;
    }
}

Sequence<ElementAndTransform> CraftingDocument::ElementsAndTransforms() const {
    const std::shared_ptr<document::RootElement> root = _rootElement;
    std::vector<ElementAndTransform> stack{{root.get(), gfx::Matrix()}};
    while (!stack.empty()) {
        const ElementAndTransform current = stack.back();
        stack.pop_back();
        if (current.first->ElementKind() != CraftingElementType::root) co_yield current;
        const auto children = current.first->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const auto& transform = (*it)->Transform();
            stack.emplace_back(it->get(), transform ? current.second * transform->ToGraphicsMatrix() : current.second);
        }
    }
}

Sequence<ICraftingDocumentElement*> CraftingDocument::ExpandedGroups() const {
    const std::shared_ptr<document::RootElement> root = _rootElement;
    for (ICraftingDocumentElement* element : CraftingExtensions::Enumerate(root.get())) {
        if (element != root.get() && element->ElementKind() == CraftingElementType::group && element->Parent() == root.get())
            co_yield element;
    }
}

Sequence<ICraftingDocumentElement*> CraftingDocument::EnumerateFilmstripItems() const {
    const std::shared_ptr<document::RootElement> root = _rootElement;
    for (ICraftingDocumentElement* element : CraftingExtensions::Enumerate(root.get())) {
        if (element != root.get() && element->ElementKind() != CraftingElementType::root) co_yield element;
    }
}

std::vector<ICraftingDocumentElement*> CraftingDocument::GetLeafElements(std::span<ICraftingDocumentElement* const> elements) {
    std::vector<ICraftingDocumentElement*> leaves;
    for (ICraftingDocumentElement* element : elements) {
        if (CraftingElementTypeExtension::ElementType(element) == CraftingElementType::group)
            appendLeaves(element, leaves);
        else
            leaves.push_back(element);
    }
    return leaves;
}

std::vector<ICraftingDocumentElement*> CraftingDocument::GetGroupElements(ICraftingDocumentElement* group) {
    std::vector<ICraftingDocumentElement*> children;
    for (const auto& child : group->Children()) children.push_back(child.get());
    return children;
}

UndoRedoManager::UndoState CraftingDocument::CreateUndoState(std::shared_ptr<document::RootElement> re, float w, float h,
                                                             document::MultiplyProperties multiplyProperties) {
    return {[this, re = std::move(re), w, h, multiplyProperties] {
                m_multiplyProperties = multiplyProperties;
                _widthInMm = w;
                _heightInMm = h;
                _rootElement = re;
                if (m_multiplyAction) m_multiplyAction();
            },
            std::nullopt};
}

UndoRedoManager::UndoState CraftingDocument::currentState() {
    return CreateUndoState(_rootElement, _widthInMm, _heightInMm, m_multiplyProperties);
}

std::function<void()> CraftingDocument::MakeAddPreUndoFunction() {
    return [this, root = _rootElement, state = currentState()]() mutable {
        // Measured once the edit is made, when the document holds its copy:
        // what the two share counts to each by its share.
        state.Bytes = TreeHeldBytes(*root);
        _undoRedoManager.AddPreUndo(state);
    };
}

std::pair<std::function<void()>, int> CraftingDocument::CloneElementsBeforeMutation() {
    std::shared_ptr<document::RootElement> previous = _rootElement;
    _rootElement = previous->CloneRoot();
    return {[this, previous = std::move(previous)] { _rootElement = previous; }, 0};
}

bool CraftingDocument::ApplyUndo() {
    return _undoRedoManager.UndoAvailable() && _undoRedoManager.ApplyUndo(measuredCurrentState());
}

bool CraftingDocument::ApplyRedo() {
    return _undoRedoManager.RedoAvailable() && _undoRedoManager.ApplyRedo(measuredCurrentState());
}

UndoRedoManager::UndoState CraftingDocument::measuredCurrentState() {
    UndoRedoManager::UndoState state = currentState();
    state.Bytes = TreeHeldBytes(*_rootElement);
    return state;
}

} // namespace document
