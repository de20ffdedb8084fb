#include "shell/menu/AppMenuItem.h"

#include <array>

namespace shell {
namespace {

constexpr std::array<const char*, AppMenuItemCount> kMenuItemNames = {
    "File",
    "Home",
    "Insert",
    "InsertFromDevice",
    "InsertFromVault",
    "InsertFromLibrary",
    "Save",
    "SaveAs",
    "Exit",
    "Open",
    "Alignment",
    "Left",
    "Right",
    "Edit",
    "Undo",
    "Redo",
    "Cut",
    "Copy",
    "Paste",
    "Duplicate",
    "Delete",
    "SelectAll",
    "SelectNone",
    "BoxSelect",
    "Settings",
    "Object",
    "Add",
    "AddLettering",
    "AddSampleDesign",
    "AddBasicShape",
    "AddVerticalLine",
    "AddHorizontalLine",
    "Group",
    "Ungroup",
    "Attach",
    "Unattach",
    "Detach",
    "Hide",
    "ShowAll",
    "Lock",
    "UnlockAll",
    "Align",
    "HorizontalAlignLeft",
    "HorizontalAlignCenter",
    "HorizontalAlignRight",
    "HorizontallyDistribute",
    "VerticalAlignTop",
    "VerticalAlignCenter",
    "VerticalAlignBottom",
    "VerticallyDistribute",
    "Arrange",
    "MoveToFront",
    "MoveForward",
    "MoveBackward",
    "MoveToBack",
    "Weld",
    "MakeHoles",
    "BreakOutHoles",
    "AddBorder",
    "View",
    "CanvasColor",
    "GridColor",
    "GridSize",
    "Size5mm",
    "Size10mm",
    "Size1_4inch",
    "Size1_2inch",
    "Size1inch",
    "DisplayRuler",
    "DisplayGrid",
    "ZoomIn",
    "ZoomOut",
    "ZoomToCanvas",
    "ZoomToSelection",
    "Output",
    "ManageMachines",
    "SetupConnection",
    "MachineInformation",
    "UpdateFirmware",
    "Start",
    "Help",
    "VisitLarkspurCom",
    "CheckForUpdates",
    "None",
    "ContextMenuOpen",
    "ContextMenuClosed",
    "MenuEventSubscribe",
    "About",
    "Rotate45",
    "Rotate10",
    "CounterRotate45",
    "CounterRotate10",
    "Pan",
    "Default",
    "RightKey",
    "LeftKey",
    "DownKey",
    "UpKey",
};

} // namespace

QString AppMenuItemName(AppMenuItem item) {
    const auto index = static_cast<std::int32_t>(item);
    if (index < 0 || index >= AppMenuItemCount)
        return {};
    return QString::fromLatin1(kMenuItemNames[static_cast<std::size_t>(index)]);
}

std::optional<AppMenuItem> ParseAppMenuItem(const QString& name) {
    for (std::size_t i = 0; i < kMenuItemNames.size(); ++i) {
        if (name == QLatin1String(kMenuItemNames[i]))
            return static_cast<AppMenuItem>(i);
    }
    return std::nullopt;
}

} // namespace shell
