// Commands on the whole selection: delete, duplicate, group, order, lock and
// hide, attach, align, break apart, the application clipboard and the lock
// toggle of a film-strip tile.
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include "cloud/store/IRecentFilesService.h"
#include "cloud/store/StoreFiles.h"
#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingDocument.h"
#include "document/selection/SelectionExtensions.h"
#include "editor/canvas/selection/SvgSelectionRectangle.h"
#include "geometry/svg/ExtractedPathsResult.h"
#include "shell/II18n.h"
#include "shell/crash/ICrashReporter.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/menu/ICraftingMachineCanvasPageViewModel.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QDebug>
#include <QPointer>
#include <QTime>

namespace editor {

using document::ICraftingDocument;
using document::ICraftingDocumentElement;
namespace CraftingExtensions = document::CraftingExtensions;

namespace {

// Where each selected leaf stands on the document, in document order.
std::vector<gfx::Matrix> SelectedPlacements(ICraftingDocument& document) {
    std::vector<gfx::Matrix> placements;
    for (ICraftingDocumentElement* element : document.SelectedObjects())
        placements.push_back(CraftingExtensions::GetTotalMatrix(element));
    return placements;
}

} // namespace

void CraftingMachineCanvasPageViewModel::RunStandardCommand(bool (ICraftingDocument::*operation)()) {
    EditDocument([operation](ICraftingDocument& document) { return (document.*operation)(); });
}

void CraftingMachineCanvasPageViewModel::OnDeleteSelected() { RunStandardCommand(&ICraftingDocument::Delete); }
void CraftingMachineCanvasPageViewModel::OnDuplicateSelected() { RunStandardCommand(&ICraftingDocument::Duplicate); }
void CraftingMachineCanvasPageViewModel::OnUngroupSelected() { RunStandardCommand(&ICraftingDocument::Ungroup); }
void CraftingMachineCanvasPageViewModel::OnDetachSelected() { RunStandardCommand(&ICraftingDocument::Detach); }
void CraftingMachineCanvasPageViewModel::OnUncombineSelected() { RunStandardCommand(&ICraftingDocument::Uncombine); }
void CraftingMachineCanvasPageViewModel::OnMoveToFront() { RunStandardCommand(&ICraftingDocument::MoveElementsToFront); }
void CraftingMachineCanvasPageViewModel::OnMoveToBack() { RunStandardCommand(&ICraftingDocument::MoveElementsToBack); }
void CraftingMachineCanvasPageViewModel::OnLockSelected() { RunStandardCommand(&ICraftingDocument::Lock); }
void CraftingMachineCanvasPageViewModel::OnUnlockAll() { RunStandardCommand(&ICraftingDocument::UnlockAll); }
void CraftingMachineCanvasPageViewModel::OnHideSelected() { RunStandardCommand(&ICraftingDocument::Hide); }
void CraftingMachineCanvasPageViewModel::OnShowAll() { RunStandardCommand(&ICraftingDocument::ShowAll); }

void CraftingMachineCanvasPageViewModel::OnCombineSelected() {
    RunStandardCommand(&ICraftingDocument::CombineSelectedPaths);
}

void CraftingMachineCanvasPageViewModel::OnWeldSelectedPaths() {
    RunStandardCommand(&ICraftingDocument::WeldSelectedPaths);
}

void CraftingMachineCanvasPageViewModel::OnMoveForwards() {
    RunStandardCommand(&ICraftingDocument::MoveElementsForwards);
}

void CraftingMachineCanvasPageViewModel::OnMoveBackwards() {
    RunStandardCommand(&ICraftingDocument::MoveElementsBackwards);
}

void CraftingMachineCanvasPageViewModel::OnGroupSelected() {
    EditDocument([](ICraftingDocument& document) { return document.Group(false); });
}

void CraftingMachineCanvasPageViewModel::OnAttachSelected() {
    EditDocument([](ICraftingDocument& document) {
        if (!document.Group(true))
            return false;
        // Attached paths are cut from one material: the print colour when the
        // paths have one, else their material colour, else white.
        auto chosen = document.GetSelectedPathPrintMaterialColor();
        if (chosen.first == document::PathPropertyState::unknown)
            chosen = document.GetSelectedPathMaterialColor();
        document.SetSelectedPathsMaterialColor(chosen.second.value_or(document::CraftingDocumentRGB{255, 255, 255}));
        return true;
    });
}

void CraftingMachineCanvasPageViewModel::OnAlignSelected(AlignSelectedEnum how) {
    if (!m_document)
        return;
    const bool distribute = how == AlignSelectedEnum::HorizontalDistribute || how == AlignSelectedEnum::VerticalDistribute;
    const std::vector<gfx::Matrix> before = SelectedPlacements(*m_document);
    if (distribute && before.size() < 3)
        return;
    EditDocument([&](ICraftingDocument& document) {
        switch (how) {
        case AlignSelectedEnum::HorizontalLeft: document.AlignLeft(); break;
        case AlignSelectedEnum::HorizontalCenter: document.AlignCenter(); break;
        case AlignSelectedEnum::HorizontalRight: document.AlignRight(); break;
        case AlignSelectedEnum::HorizontalDistribute: document.DistributeHorizontally(); break;
        case AlignSelectedEnum::VerticalTop: document.AlignTop(); break;
        case AlignSelectedEnum::VerticalCenter: document.AlignMiddle(); break;
        case AlignSelectedEnum::VerticalBottom: document.AlignBottom(); break;
        case AlignSelectedEnum::VerticalDistribute: document.DistributeVertically(); break;
        }
        // An entry that changed nothing would only make Undo look busy.
        return SelectedPlacements(document) != before;
    });
}

QCoro::Task<bool> CraftingMachineCanvasPageViewModel::CopySelected() {
    if (!m_document || !m_services.recentFiles)
        co_return false;
    const std::optional<std::string> text = m_document->Copy();
    if (!text)
        co_return false;
    const std::shared_ptr<cloud::IRecentFilesService> files = m_services.recentFiles;
    try {
        co_await files->SaveTextToClipDataFile(QString::fromStdString(*text));
    } catch (const cloud::StoreFileError& error) {
        // A cut must not delete what could not be kept.
        if (shell::ICrashReporter* reporter = shell::ICrashReporter::Current())
            reporter->TrackError(QString::fromUtf8(error.what()), {{QStringLiteral("category"), QStringLiteral("Copy")}});
        co_return false;
    }
    co_return true;
}

QCoro::Task<> CraftingMachineCanvasPageViewModel::CutSelectedAsync() {
    const QPointer<CraftingMachineCanvasPageViewModel> self(this);
    const bool copied = co_await CopySelected();
    if (copied && self)
        self->OnDeleteSelected();
}

QCoro::Task<> CraftingMachineCanvasPageViewModel::PasteSelectedAsync() {
    if (!m_document)
        co_return;
    const std::function<void()> addUndo = m_document->MakeAddPreUndoFunction();
    const auto [restore, unused] = m_document->CloneElementsBeforeMutation();
    document::PasteResult result = document::PasteResult::error_opening;
    try {
        const QString text = m_services.recentFiles ? m_services.recentFiles->GetTextFromClipDataFile() : QString();
        result = m_document->Paste(text.toStdString());
    } catch (const cloud::StoreFileError&) {
        // An unreadable file pastes as text that is no kyx document.
    }
    switch (result) {
    case document::PasteResult::successGroup:
        // Several copied elements arrive as separate elements again.
        m_document->Ungroup();
        break;
    case document::PasteResult::successOneElement: break;
    case document::PasteResult::error_opening:
        restore();
        co_await DisplayError();
        co_return;
    case document::PasteResult::error_no_elements:
        restore();
        co_await DisplayError(Text("crafting_file_is_bad_kyx"));
        co_return;
    }
    addUndo();
    BumpSvgElementCounter();
    BumpSelectedSvgElementCounter();
    Update_PopulateFilmstrip_SaveKYX();
}

void CraftingMachineCanvasPageViewModel::OnCopySelected() {
    shell::FireAndForgetSafeAsync([](QCoro::Task<bool> copy) -> QCoro::Task<> { co_await std::move(copy); }(
        CopySelected()));
}

void CraftingMachineCanvasPageViewModel::OnCutSelected() { shell::FireAndForgetSafeAsync(CutSelectedAsync()); }

void CraftingMachineCanvasPageViewModel::OnPasteSelected() { shell::FireAndForgetSafeAsync(PasteSelectedAsync()); }

QCoro::Task<> CraftingMachineCanvasPageViewModel::DisplayError(std::optional<QString> message) {
    const std::shared_ptr<shell::IPageDialogService> dialogs = m_services.dialogs;
    if (!dialogs)
        co_return;
    const QString title = Text("crafting_open_kyx_error");
    const QString text = message.value_or(Text("crafting_file_is_not_kyx"));
    const QString ok = Text("emb_btn_ok");
    co_await dialogs->DisplayAlertAsync(title, text, ok);
}

void CraftingMachineCanvasPageViewModel::OnLockCommand(ICraftingDocumentElement* element) {
    if (!element)
        return;
    const bool lock = !element->IsLocked();
    if (document::CraftingElementTypeExtension::ElementType(element) == document::CraftingElementType::group) {
        for (ICraftingDocumentElement* member : CraftingExtensions::Enumerate(element))
            member->SetIsLocked(lock);
    } else {
        element->SetIsLocked(lock);
        // A group is locked while all its members are: unlocking one member
        // unlocks the group and leaves the others locked.
    }
    BumpSelectedSvgElementCounter();
    Update_PopulateFilmstrip_SaveKYX();
    // No undo entry, yet the lock is part of the design.
    m_files->StoreLocalKYXFileDebounced(true);
}

void CraftingMachineCanvasPageViewModel::OnClipboardContentChanged() {
    qDebug().noquote() << QStringLiteral("Last clipboard change at %1").arg(QTime::currentTime().toString(Qt::TextDate));
}

shell::Command* CraftingMachineCanvasPageViewModel::GroupCommand() {
    return MakeCommand([this] { OnGroupSelected(); });
}

shell::Command* CraftingMachineCanvasPageViewModel::UngroupCommand() {
    return MakeCommand([this] { OnUngroupSelected(); });
}

shell::Command* CraftingMachineCanvasPageViewModel::AttachCommand() {
    return MakeCommand([this] { OnAttachSelected(); });
}

shell::Command* CraftingMachineCanvasPageViewModel::AlignSelectedCommand() {
    return new shell::Command([this](const QVariant& how) { OnAlignSelected(how.toInt()); }, {}, this);
}

shell::Command* CraftingMachineCanvasPageViewModel::BreakApartCommand() {
    return MakeCommand([this] { shell::FireAndForgetSafeAsync(OnBreakApart()); });
}

bool CraftingMachineCanvasPageViewModel::BeginSelectionBoxEdit(SvgSelectionRectangle& box) {
    if (!m_document)
        return false;
    m_document->MakeAddPreUndoFunction()();
    m_document->CloneElementsBeforeMutation();
    // The box still names the elements the clone retired.
    box.ReplaceSelection(document::CraftingExtensions::ElementsToDrawBoundedInSelectionBox(*m_document).second);
    return true;
}

void CraftingMachineCanvasPageViewModel::TransformSelectedElements(const gfx::Matrix& matrix) {
    if (!m_document)
        return;
    for (document::ICraftingDocumentElement* element : m_document->SelectedObjects().toVector())
        TransformElement(element, matrix);
}

void CraftingMachineCanvasPageViewModel::OnMove(float x, float y) {
    // Nothing selected, or a right-hand panel taking the arrows: no entry.
    if (!m_document || shell::ICraftingMachineCanvasPageViewModel::IsAnyTopToolbarItemSelected)
        return;
    if (m_document->SelectedObjects().begin() == m_document->SelectedObjects().end())
        return;
    const std::function<void()> addUndo = m_document->MakeAddPreUndoFunction();
    m_document->CloneElementsBeforeMutation();
    addUndo();
    TransformSelectedElements(gfx::Matrix::translate(x, y));
    // Once for the whole move: each bump rebuilds the box and checks every
    // element against the sheet, so one per element made a key press of a
    // large selection take seconds.
    BumpSelectedSvgElementCounter();
    BumpSvgElementCounter();
    if (ICanvasPage* page = CanvasPage())
        page->SetGridElementsOutsideProperties();
    Update_PopulateFilmstrip_SaveKYX();
}

bool CraftingMachineCanvasPageViewModel::TransformElement(document::ICraftingDocumentElement* element,
                                                          const gfx::Matrix& matrix) {
    return document::CraftingExtensions::TransformElement(element, matrix);
}

shell::Command* CraftingMachineCanvasPageViewModel::MakeCommand(std::function<void()> run) {
    return new shell::Command([run = std::move(run)](const QVariant&) { run(); }, {}, this);
}

} // namespace editor
