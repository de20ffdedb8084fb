// The add-border popup's and the image wizard's answers on arrival.
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include "editor/viewmodel/NavigationKeys.h"
#include "document/CraftingDocument.h"
#include "document/ICraftingDocument.h"
#include "editor/imagewizard/CraftingBorderSettings.h"
#include "editor/imagewizard/InsertImageResult.h"
#include "editor/viewmodel/ColorText.h"
#include "geometry/border/CraftingBorderAlgorithm.h"

#include <QDebug>

namespace editor {

using VM = CraftingMachineCanvasPageViewModel;

namespace {

const QString BorderSettingsKey = QStringLiteral("BorderSettings");
using navigation_keys::InsertImageResultKey;
using navigation_keys::DocumentKey;

} // namespace

bool VM::CreateBorder(const CraftingBorderSettings& settings,
                      const std::function<void(std::pair<std::function<void()>, bool>)>& finish) {
    geometry::CraftingBorderAlgorithm algorithm;
    algorithm.MaterialColorAsHexString = ColorText::ToArgbText(settings.MaterialColor).toStdString();
    algorithm.AddBorderMarginInMm = settings.AddBorderMarginInMm;
    algorithm.ExcludeHolesSwitch = settings.ExcludeHolesSwitch;
    algorithm.IsAddBorderGroupedToggled = settings.IsAddborderGroupedToggled;
    algorithm.IsRoundCorner = settings.IsRoundCornerSelected;
    algorithm.Document = m_document.get();
    return algorithm.CreateBorder(finish);
}

void VM::CreateBorderFromResult(const shell::NavigationParameters& parameters) {
    const QVariant value = parameters.Value(BorderSettingsKey);
    if (value.metaType() != QMetaType::fromType<CraftingBorderSettings>() || !m_document)
        return;
    CreateBorder(value.value<CraftingBorderSettings>(), [this](std::pair<std::function<void()>, bool> outcome) {
        // A border that could not be made leaves no empty undo entry.
        if (!outcome.second)
            return;
        outcome.first();
        FinishInsertion();
    });
}

QCoro::Task<bool> VM::InsertImageFromResult(const shell::NavigationParameters& parameters, bool fromHome) {
    const QVariant value = parameters.Value(InsertImageResultKey);
    if (value.metaType() != QMetaType::fromType<InsertImageResult>())
        co_return true;
    const InsertImageResult result = value.value<InsertImageResult>();
    const QPointer<VM> self(this);
    if (fromHome)
        SetCraftingDocument(std::make_shared<document::CraftingDocument>());
    else if (const auto held = parameters.GetValue<std::shared_ptr<document::ICraftingDocument>>(DocumentKey))
        SetCraftingDocument(held);
    const std::shared_ptr<document::ICraftingDocument> document = m_document;
    const std::function<void()> addUndo = document->MakeAddPreUndoFunction();
    const auto [restore, unused] = document->CloneElementsBeforeMutation();
    // A picture that cannot become what was chosen leaves the document as it
    // was; only a project just started from home loses its name with it.
    const auto giveUp = [&] {
        restore();
        if (fromHome)
            SetProjectName(Text("common_filename_untitled"));
        FinishInsertion();
    };
    if (result.InsertImage == SelectedInsertImageEnum::RemoveBackground) {
        EditImage(result);
        addUndo();
        FinishInsertion();
        co_return true;
    }
    // A picture the wizard could not hand on whole is refused like a file.
    bool unreadable = false;
    try {
        InsertImage(result);
    } catch (const std::exception& error) {
        qWarning() << "The wizard's picture was not inserted:" << error.what();
        unreadable = true;
    }
    if (unreadable) {
        giveUp();
        co_await ShowInsertError();
        co_return false;
    }
    SetSvgCanvasWidth(document->WidthInMm());
    SetSvgCanvasHeight(document->HeightInMm());
    switch (result.InsertImage) {
    case SelectedInsertImageEnum::PrintAndCut:
        if (!CreateBorder(result.BorderSettings, [](std::pair<std::function<void()>, bool>) {})) {
            giveUp();
            co_return false;
        }
        break;
    case SelectedInsertImageEnum::BackgroudnGuide:
        document->SetSelectedImageElementsType(document::CraftingUsage::guide);
        break;
    case SelectedInsertImageEnum::CutToPaths:
    case SelectedInsertImageEnum::PenToPaths: {
        // Pens, their colours and the no-paths alert are the image panel's conversion.
        QCoro::Task<bool> converting = result.InsertImage == SelectedInsertImageEnum::CutToPaths
                                           ? ConvertSelectedEmbeddedSvgsToCuttingPaths()
                                           : ConvertSelectedEmbeddedSvgsToPens();
        const bool converted = co_await std::move(converting);
        if (!self || m_document != document)
            co_return false;
        if (!converted) {
            giveUp();
            co_return false;
        }
        break;
    }
    default:
        break;
    }
    addUndo();
    FinishInsertion();
    co_return true;
}

} // namespace editor
