#pragma once
// What the insert-image wizard's preview uses of its view model. The view
// model raises the names it changes through its BindableBase (propertyRaised).
#include "gfx/Image.h"
#include "shell/ui/UiEnumerations.h"

#include <QByteArray>
#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace document {
class RasterImageElement;
}
namespace geometry {
class EmbeddedSvgElement;
}
namespace shell {
class BindableBase;
}

namespace editor {

using shell::ui::InsertImageFileType;
// The wizard step that shows the cut border.
inline constexpr int InsertImagePrintAndCut = 1;

class IInsertImagePreviewViewModel {
public:
    virtual ~IInsertImagePreviewViewModel() = default;

    virtual shell::BindableBase* Notifier() = 0;
    virtual InsertImageFileType Type() const = 0;
    virtual QString FileName() const = 0;
    virtual std::optional<QByteArray> FileBytes() const = 0;
    // FileBytes decoded already (null when not): shown as it is.
    virtual gfx::Image FileImage() const = 0;
    virtual std::shared_ptr<const document::RasterImageElement> ImageResult() const = 0;
    virtual std::shared_ptr<const geometry::EmbeddedSvgElement> SvgResult() const = 0;
    virtual bool IsSelectedDefaultDpi() const = 0;
    virtual void SetShowDPIRadio(bool value) = 0;
    virtual void SetImage(const gfx::Image& image) = 0;
    virtual void SetTransformedImage(const gfx::Image& image) = 0;
    // The view model calls these to show its processed image or to repaint.
    virtual void SetRedrawImage(std::function<void(const gfx::Image&)> callback) = 0;
    virtual void SetPreviewImageRedraw(std::function<void()> callback) = 0;
    virtual bool ColorPickerSelected() const = 0;
    virtual void SetPickedColor(const QColor& color) = 0;
    virtual bool ZoomAndPanEnabled() const = 0;
    virtual double MarginInMm() const = 0;
    virtual bool ExcludeHolesSwitch() const = 0;
    virtual bool IsRoundCornerSelected() const = 0;
    virtual int InsertImageWizardPageStep() const = 0;
};

} // namespace editor
