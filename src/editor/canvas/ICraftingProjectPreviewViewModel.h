#pragma once
// What the project page's preview uses of its view model. The view model
// raises the names it changes through its BindableBase (propertyRaised).
#include "gfx/Matrix.h"

#include <QColor>
#include <QString>

#include <memory>
#include <optional>

namespace document {
class ICraftingDocument;
}
namespace shell {
class BindableBase;
}

namespace editor {

class ICraftingProjectPreviewViewModel {
public:
    virtual ~ICraftingProjectPreviewViewModel() = default;

    virtual shell::BindableBase* Notifier() = 0;
    // The arranged clone for the current arrangement mode.
    virtual std::shared_ptr<document::ICraftingDocument> CurrentCraftingDocument() = 0;
    // The preview's zoom and pan; all zeros until first set.
    virtual gfx::Matrix DrawMatrix() const = 0;
    virtual void SetDrawMatrix(const gfx::Matrix& matrix) = 0;
    // The mat, or the material when no mat is chosen.
    virtual float CraftingMatWidthInMm() const = 0;
    virtual float CraftingMatHeightInMm() const = 0;
    // The mat picture's name ("Mat_12x12"); empty for none.
    virtual QString CraftingMatImage() const = 0;
    virtual QColor SelectedMaterialColor() const = 0;
    // The material size's key; none when no size is chosen.
    virtual std::optional<QString> SelectedMaterialSizeKey() const = 0;
    virtual float MaterialSizeWidthInMm() const = 0;
    virtual float MaterialSizeHeightInMm() const = 0;
    virtual bool CanPrint() const = 0;
    virtual void SetHasSelection(bool value) = 0;
    virtual bool ManualSwitch() const = 0;
    virtual int ArrangeCutPieces() const = 0;
    virtual float ZoomByPercentage() const = 0;
    virtual void IncrementPreviewRedrawCounter() = 0;
    virtual void IncrementPreviewResetSelectionCounter() = 0;
    virtual void BumpPrintElements() = 0;
};

} // namespace editor
