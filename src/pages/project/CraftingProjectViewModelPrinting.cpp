// Whether the material fits the mat and the pieces lie where they can be cut
// or printed, and printing the print parts as a print-and-cut sheet.
#include "pages/project/CraftingProjectViewModel.h"

#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingDocument.h"
#include "document/ICraftingElementLeaf.h"
#include "editor/catalogue/MaterialSizeItem.h"
#include "editor/output/PrintAndCutPdf.h"
#include "editor/prepare/CraftingProjectMatItem.h"
#include "shell/IPrintService.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/helpers/PageDialogServiceExtension.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QLoggingCategory>
#include <QPointer>

namespace editor {

Q_DECLARE_LOGGING_CATEGORY(lcProject)

namespace {

using document::CraftingElementType;
using document::CraftingUsage;
using document::ICraftingDocumentElement;
namespace ElementTypes = document::CraftingElementTypeExtension;

constexpr float kPrintableMargin = 20.0f;
constexpr float kPrintableWideMargin = 30.0f;
constexpr float kTolerance = 0.0001f;

bool InsideMaterial(const gfx::Rect& bounds, float width, float height) {
    return bounds.left >= 0 && bounds.top >= 0 && bounds.right <= width && bounds.bottom <= height;
}

} // namespace

bool CraftingProjectViewModel::CheckIfIsInBounds(bool printType) {
    if (m_selectedCraftingMat && !m_selectedCraftingMat->CraftingMat().IsNoMat() &&
        (m_materialSizeHeightInMm > m_selectedCraftingMat->CraftingMat().HeightInMm() ||
         m_materialSizeWidthInMm > m_selectedCraftingMat->CraftingMat().WidthInMm())) {
        ShowOutOfBoundsAlert("crafting_project_warning_out_of_bounds_message_material_too_large");
        return false;
    }
    if (!printType && AnyElementOutside()) {
        ShowOutOfBoundsAlert("crafting_project_warning_out_of_bounds_message_objects_outside");
        return false;
    }
    if (printType && AnyPrintElementOutside()) {
        ShowOutOfBoundsAlert("crafting_project_warning_out_of_bounds_message_printable_objects_outside");
        return false;
    }
    return true;
}

void CraftingProjectViewModel::ShowOutOfBoundsAlert(const char* messageKey) {
    if (!m_services.PageDialogs)
        return;
    // Put up and not waited for: the check answers at once.
    shell::FireAndForgetSafeAsync(m_services.PageDialogs->DisplayAlertAsync(
        Text("crafting_project_warning_out_of_bounds_title"), Text(messageKey), Text("emb_btn_ok")));
}

bool CraftingProjectViewModel::AnyElementOutside() {
    const std::shared_ptr<document::ICraftingDocument> current = CurrentCraftingDocument();
    if (!current)
        return false;
    const document::CraftingDocumentRGB selected = SelectedMaterialRGB();
    std::vector<ICraftingDocumentElement*> svgPieces;
    std::vector<ICraftingDocumentElement*> otherPieces;
    for (ICraftingDocumentElement* element : current->Elements()) {
        const CraftingElementType kind = element->ElementKind();
        if (kind == CraftingElementType::group || kind == CraftingElementType::root)
            continue;
        if (ElementTypes::MaterialColor(element) != selected)
            continue;
        const bool guide = ElementTypes::ElementTypeUsage(element) == CraftingUsage::guide;
        if (kind == CraftingElementType::embeddedSvg && !guide)
            svgPieces.push_back(element);
        else if (kind == CraftingElementType::image && !guide)
            otherPieces.push_back(element);
        // Lettering is cut like paths, so it counts too.
        else if (kind == CraftingElementType::path || kind == CraftingElementType::lettering)
            otherPieces.push_back(element);
    }
    const float width = m_materialSizeWidthInMm;
    const float height = m_materialSizeHeightInMm;
    if (const auto bounds = document::CraftingExtensions::CalculateTotalTransformedBoundsWithStrokesEtc(otherPieces);
        bounds && !InsideMaterial(*bounds, width, height))
        return true;
    for (ICraftingDocumentElement* svg : svgPieces) {
        const auto* leaf = dynamic_cast<const document::ICraftingElementLeaf*>(svg);
        const auto bounds = leaf ? leaf->TightTransformedBoundingRect() : std::nullopt;
        if (bounds && !InsideMaterial(*bounds, width, height))
            return true;
    }
    return false;
}

bool CraftingProjectViewModel::AnyPrintElementOutside() const {
    const auto bounds = document::CraftingExtensions::CalculateTotalTransformedBoundsWithStrokesEtc(_printElements);
    if (!bounds)
        return false;
    const bool landscape = IsLandscape();
    const float right = m_materialSizeWidthInMm - (landscape ? kPrintableWideMargin : kPrintableMargin);
    const float bottom = m_materialSizeHeightInMm - (landscape ? kPrintableMargin : kPrintableWideMargin);
    return bounds->left < kPrintableMargin - kTolerance || bounds->top < kPrintableMargin - kTolerance ||
           bounds->right > right + kTolerance || bounds->bottom > bottom + kTolerance;
}

void CraftingProjectViewModel::PrintCmd() { shell::FireAndForgetSafeAsync(OnPrintCmd()); }

QCoro::Task<> CraftingProjectViewModel::OnPrintCmd() {
    if (m_printRunning || m_services.Clicks->IsDoubleClick())
        co_return;
    if (_printElements.empty() || !CheckIfIsInBounds(true))
        co_return;
    QPointer<CraftingProjectViewModel> self(this);
    SetProperty(m_printRunning, true, &CraftingProjectViewModel::canPrintCmdChanged);
    // The flag comes back however printing ends.
    struct Done {
        QPointer<CraftingProjectViewModel> self;
        ~Done() {
            if (self)
                self->SetProperty(self->m_printRunning, false, &CraftingProjectViewModel::canPrintCmdChanged);
        }
    } done{self};
    co_await PrintAndReport();
}

QCoro::Task<> CraftingProjectViewModel::PrintAndReport() {
    const float width = m_materialSizeWidthInMm;
    const float height = m_materialSizeHeightInMm;
    const PrintAndCutPdf::PdfStream pdf =
        PrintAndCutPdf::CreatePdfAsStream(width, height, !IsLandscape(), _printElements, *m_services.I18n);
    const QString fileName = Text("common_filename_untitled");
    const QString jobName = Text("crafting_printing_jobname");
    const QString materialSize = m_selectedMaterialSize ? m_selectedMaterialSize->Key() : QString();
    const QString errorTitle = Text("dialog_error_title");
    const QString errorMessage = Text("crafting_printing_error_message_failed");
    // The services stay alive across the waits even if the page goes meanwhile.
    const std::shared_ptr<shell::IPageDialogService> dialogs = m_services.PageDialogs;
    const std::shared_ptr<shell::IPrintService> printer = m_services.PrintService;
    if (!printer) {
        if (dialogs)
            co_await shell::PageDialogServiceExtension::DisplayAlertOnMainThreadAsync(
                *dialogs, QStringLiteral("Warning"), QStringLiteral("Printing is not implemented yet."),
                QStringLiteral("OK"));
        co_return;
    }
    printer->SetPrintingPaperSizeHint(width, height, pdf.margins);
    bool printed = false;
    try {
        QCoro::Task<bool> printing = printer->Print(pdf.stream, fileName + QStringLiteral(".pdf"), jobName, materialSize);
        printed = co_await printing;
    } catch (const std::exception& failure) {
        qCWarning(lcProject) << "Printing failed:" << failure.what();
    }
    if (printed || !dialogs)
        co_return;
    co_await shell::PageDialogServiceExtension::DisplayAlertOnMainThreadAsync(
        *dialogs, errorTitle, errorMessage, QStringLiteral("OK"));
}

} // namespace editor
