// The laid-out documents, one per arrangement, the material list and the
// print parts of the selected material.
#include "pages/project/CraftingProjectViewModel.h"

#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingDocument.h"
#include "document/ICraftingDocumentPathElement.h"
#include "editor/catalogue/MaterialSizeItem.h"
#include "editor/prepare/ObjectListModel.h"
#include "pages/project/CraftingProjectMaterialElement.h"
#include "shell/theme/AppColors.h"

#include <algorithm>

namespace editor {
namespace {

using document::CraftingDocumentRGB;
using document::CraftingPathType;
using document::CraftingUsage;
using document::ICraftingDocumentElement;
namespace ElementTypes = document::CraftingElementTypeExtension;

using document::kWhiteRgb;

struct PieceKind {
    char16_t glyph;
    std::optional<CraftingPathType> pathType;  // none: print
    bool forCutter;
    bool clearsAllForCutting;
};
constexpr PieceKind kPieceKinds[] = {
    {u'\uEA09', std::nullopt, false, true},
    {u'\uEA13', CraftingPathType::pen, true, true},
    {u'\uEA38', CraftingPathType::deboss, true, true},
    {u'\uEA14', CraftingPathType::score, true, true},
    {u'\uEA37', CraftingPathType::engrave, true, true},
    {u'\uEA0A', CraftingPathType::cut, true, false},
    {u'\uEA0B', CraftingPathType::perforated_cut, true, true},
};

struct CutPiece {
    CraftingDocumentRGB colour;
    CraftingPathType pathType;
};

bool IsLeafOfUsage(ICraftingDocumentElement* element, CraftingUsage usage) {
    return document::CraftingExtensions::IsLeafNode(element) && ElementTypes::ElementTypeUsage(element) == usage;
}

QColor ToColor(const CraftingDocumentRGB& rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

} // namespace

CraftingDocumentRGB CraftingProjectViewModel::SelectedMaterialRGB() const {
    return {static_cast<std::uint8_t>(m_selectedMaterialColor.red()),
            static_cast<std::uint8_t>(m_selectedMaterialColor.green()),
            static_cast<std::uint8_t>(m_selectedMaterialColor.blue())};
}

CraftingProjectViewModel::EDocumentType CraftingProjectViewModel::DocumentType() const {
    if (m_arrangeCutPieces == -1)
        return EDocumentType::original;
    const bool flip = m_flipForReverseCutting;
    if (m_arrangeCutPieces == 0) {
        if (flip)
            return m_manualSwitch ? EDocumentType::arrange_with_flip_manual : EDocumentType::arrange_with_flip;
        return m_manualSwitch ? EDocumentType::arrange_manual : EDocumentType::arrange;
    }
    if (flip)
        return m_moveToTopSwitch ? EDocumentType::no_arrange_with_flip_to_top : EDocumentType::no_arrange_with_flip;
    return m_moveToTopSwitch ? EDocumentType::no_arrange_to_top : EDocumentType::no_arrange;
}

std::shared_ptr<document::ICraftingDocument> CraftingProjectViewModel::CurrentCraftingDocument() {
    if (!_originalCraftingDocument)
        return nullptr;
    const EDocumentType type = DocumentType();
    std::shared_ptr<document::ICraftingDocument>& slot = _documentBucket[type];
    if (!slot)
        slot = CreateDocumentForType(type);
    return slot;
}

std::shared_ptr<document::ICraftingDocument> CraftingProjectViewModel::CreateDocumentForType(EDocumentType type) const {
    if (!_originalCraftingDocument)
        return nullptr;
    std::shared_ptr<document::ICraftingDocument> laidOut = _originalCraftingDocument->Clone();
    if (type == EDocumentType::original)
        return laidOut;
    laidOut->WeldAttachedPathsOfType(CraftingPathType::cut);
    laidOut->WeldAttachedPathsOfType(CraftingPathType::perforated_cut);

    const bool autoArrange = type == EDocumentType::arrange || type == EDocumentType::arrange_manual ||
                             type == EDocumentType::arrange_with_flip || type == EDocumentType::arrange_with_flip_manual;
    const bool flip = type == EDocumentType::arrange_with_flip || type == EDocumentType::arrange_with_flip_manual ||
                      type == EDocumentType::no_arrange_with_flip || type == EDocumentType::no_arrange_with_flip_to_top;
    const bool toTopLeft = type == EDocumentType::no_arrange_to_top || type == EDocumentType::no_arrange_with_flip_to_top;
    std::optional<float> maxCuttingWidth;
    if (CraftingMachineSize() == cutter::CraftingMachineSize::_12inch)
        maxCuttingWidth = 305.0f;
    else if (CraftingMachineSize() == cutter::CraftingMachineSize::_24inch)
        maxCuttingWidth = 610.0f;
    laidOut->ApplyLayoutForCutting(autoArrange, flip, toTopLeft, m_materialSizeWidthInMm, m_materialSizeHeightInMm,
                                   !IsLandscape(), maxCuttingWidth);
    return laidOut;
}

void CraftingProjectViewModel::DropAllDocuments() { _documentBucket.clear(); }

void CraftingProjectViewModel::ResetManualCraftingDocuments() { _documentBucket.erase(EDocumentType::arrange_manual); }

void CraftingProjectViewModel::PopulateMaterials() {
    m_materials->clear();
    const std::shared_ptr<document::ICraftingDocument> current = CurrentCraftingDocument();
    if (!current)
        return;

    std::vector<CraftingDocumentRGB> printColours;
    std::vector<CutPiece> cutPieces;
    for (ICraftingDocumentElement* element : current->Elements()) {
        if (IsLeafOfUsage(element, CraftingUsage::printing)) {
            printColours.push_back(ElementTypes::MaterialColor(element));
        } else if (IsLeafOfUsage(element, CraftingUsage::cutting)) {
            if (auto* path = dynamic_cast<document::ICraftingDocumentPathElement*>(element))
                cutPieces.push_back({path->MaterialColor(), path->PathType()});
        }
    }

    std::vector<CraftingDocumentRGB> colours = printColours;
    for (const CutPiece& piece : cutPieces)
        colours.push_back(piece.colour);
    std::stable_partition(colours.begin(), colours.end(), [](const CraftingDocumentRGB& c) { return c == kWhiteRgb; });
    std::vector<CraftingDocumentRGB> distinct;
    for (const CraftingDocumentRGB& colour : colours) {
        if (std::find(distinct.begin(), distinct.end(), colour) == distinct.end())
            distinct.push_back(colour);
    }

    int index = 1;
    for (const CraftingDocumentRGB& colour : distinct) {
        auto material = std::make_shared<CraftingProjectMaterialElement>();
        material->SetIndex(index++);
        material->SetMaterialColor(ToColor(colour));
        material->SetIsAllPathElementForCutting(true);
        material->SetIsSelected(false);

        const int mean = (colour.r + colour.g + colour.b) / 3;
        material->SetMaterialIconColor(shell::AppColors::GetColor(
            QString::fromLatin1(mean > 128 ? shell::AppColors::Keys::LightPrimaryTextColor
                                           : shell::AppColors::Keys::DarkPrimaryTextColor)));
        int slot = 0;
        for (const PieceKind& kind : kPieceKinds) {
            const bool present =
                kind.pathType ? std::any_of(cutPieces.begin(), cutPieces.end(),
                                            [&](const CutPiece& piece) {
                                                return piece.colour == colour && piece.pathType == *kind.pathType;
                                            })
                              : std::find(printColours.begin(), printColours.end(), colour) != printColours.end();
            if (!present)
                continue;
            material->SetIcon(slot++, QString(QChar(kind.glyph)));
            if (kind.forCutter)
                material->ContainsPathsToSendToCutter = true;
            else
                material->ContainsPathsToPrint = true;
            if (kind.clearsAllForCutting)
                material->SetIsAllPathElementForCutting(false);
        }
        m_materials->append(std::move(material));
    }
}

void CraftingProjectViewModel::BumpPrintElements() {
    _printElements.clear();
    m_printElementsDocument = CurrentCraftingDocument();
    if (!m_printElementsDocument)
        return;
    const CraftingDocumentRGB selected = SelectedMaterialRGB();
    KeptPrintElements& kept = m_keptPrintElements[DocumentType()];
    // Held weakly, a document still names its own control block, so a new
    // document at a freed one's address never matches.
    const bool sameDocument = !kept.document.owner_before(m_printElementsDocument) &&
                              !m_printElementsDocument.owner_before(kept.document);
    if (sameDocument && kept.material == selected) {
        _printElements = kept.elements;
        return;
    }
    for (ICraftingDocumentElement* element : m_printElementsDocument->Elements()) {
        if (IsLeafOfUsage(element, CraftingUsage::printing) && ElementTypes::MaterialColor(element) == selected)
            _printElements.push_back(element);
    }
    kept = {m_printElementsDocument, selected, _printElements};
}

} // namespace editor
