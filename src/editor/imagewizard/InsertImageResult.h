#pragma once
// What the insert-image wizard hands back to the editor under
// "InsertImageResult": the input it was given, the chosen option, the working
// picture at the moment of Apply and the cut-border settings.
#include "editor/imagewizard/CraftingBorderSettings.h"
#include "gfx/Image.h"
#include "shell/ui/UiEnumerations.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <optional>

namespace editor {

using shell::ui::InsertImageFileType;
using shell::ui::SelectedInsertImageEnum;

struct InsertImageResult {
    static constexpr const char* Key = "InsertImageResult";

    // The name the wizard was given (null for none); the inserted element takes it.
    QString FileName;
    InsertImageFileType Type = InsertImageFileType::None;
    // The file's bytes, unchanged; none for an element.
    std::optional<QByteArray> FileResult;
    SelectedInsertImageEnum InsertImage = SelectedInsertImageEnum::None;
    // The working picture (after background removal, if any); null when no
    // bitmap was loaded (SVG input).
    gfx::Image Image;
    CraftingBorderSettings BorderSettings;
};

} // namespace editor

Q_DECLARE_METATYPE(editor::InsertImageResult)
