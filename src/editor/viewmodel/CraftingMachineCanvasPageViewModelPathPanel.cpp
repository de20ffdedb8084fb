// The path panel's members of the editor view model: the lists and chosen
// rows as QML sees them, and the commands. The logic is CraftingPathPanel's.
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

namespace editor {
namespace {

template <class Item>
QVariantList ToVariantList(const std::vector<Item>& items) {
    QVariantList list;
    for (const Item& item : items)
        list << QVariant::fromValue(item);
    return list;
}

template <class Item>
QVariant ChosenRow(const std::vector<Item>& items, const std::optional<std::size_t>& index) {
    return index ? QVariant::fromValue(items[*index]) : QVariant();
}

// The row of the list whose key equals the given row's; none when it is not a row of that kind.
template <class Item, class Key>
std::optional<std::size_t> RowOf(const std::vector<Item>& items, const QVariant& row, Key key) {
    if (row.metaType() != QMetaType::fromType<Item>())
        return std::nullopt;
    const Item wanted = row.value<Item>();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (key(items[i]) == key(wanted))
            return i;
    return std::nullopt;
}

} // namespace

QVariantList CraftingMachineCanvasPageViewModel::CraftingPathItemSource() const {
    return ToVariantList(m_pathPanel->CraftingPathItemSource);
}

QVariantList CraftingMachineCanvasPageViewModel::CraftingPathPenItemSource() const {
    return ToVariantList(m_pathPanel->CraftingPathPenItemSource);
}

QVariantList CraftingMachineCanvasPageViewModel::CraftingGuideColorItemSource() const {
    return ToVariantList(m_pathPanel->CraftingGuideColorItemSource);
}

QVariant CraftingMachineCanvasPageViewModel::SelectedCraftingPathItem() const {
    return ChosenRow(m_pathPanel->CraftingPathItemSource, m_pathPanel->SelectedCraftingPathItem);
}

void CraftingMachineCanvasPageViewModel::SetSelectedCraftingPathItem(const QVariant& item) {
    CraftingPathPanel& panel = *m_pathPanel;
    panel.Set(panel.SelectedCraftingPathItem,
              RowOf(panel.CraftingPathItemSource, item, [](const shell::ui::CraftingPathTypeItem& i) { return i.Key; }),
              "SelectedCraftingPathItem");
}

QVariant CraftingMachineCanvasPageViewModel::SelectedCraftingPathPenItem() const {
    return ChosenRow(m_pathPanel->CraftingPathPenItemSource, m_pathPanel->SelectedCraftingPathPenItem);
}

void CraftingMachineCanvasPageViewModel::SetSelectedCraftingPathPenItem(const QVariant& item) {
    CraftingPathPanel& panel = *m_pathPanel;
    panel.Set(panel.SelectedCraftingPathPenItem,
              RowOf(panel.CraftingPathPenItemSource, item, [](const CraftingPathPenTypeItem& i) { return i.Key; }),
              "SelectedCraftingPathPenItem");
}

QVariant CraftingMachineCanvasPageViewModel::SelectedCraftingPathColourItem() const {
    return ChosenRow(m_pathPanel->CraftingGuideColorItemSource, m_pathPanel->SelectedCraftingPathColourItem);
}

void CraftingMachineCanvasPageViewModel::SetSelectedCraftingPathColourItem(const QVariant& item) {
    CraftingPathPanel& panel = *m_pathPanel;
    panel.Set(panel.SelectedCraftingPathColourItem,
              RowOf(panel.CraftingGuideColorItemSource, item, [](const CraftingPathColorItem& i) { return i.Key; }),
              "SelectedCraftingPathColourItem");
}

shell::Command* CraftingMachineCanvasPageViewModel::MakeCraftingPathTypeChanged() {
    return MakeCommand([this] { m_pathPanel->OnCraftingPathTypeChanged(); });
}

shell::Command* CraftingMachineCanvasPageViewModel::MakeCraftingPathPenChanged() {
    return MakeCommand([this] { m_pathPanel->OnCraftingPathPenChanged(); });
}

shell::Command* CraftingMachineCanvasPageViewModel::MakeCraftingPathNoStrokeCommand() {
    return MakeCommand([this] { m_pathPanel->OnCraftingPathNoStrokeCommand(); });
}

shell::Command* CraftingMachineCanvasPageViewModel::MakeCraftingPathNoFillCommand() {
    return MakeCommand([this] { m_pathPanel->OnCraftingPathNoFillCommand(); });
}

shell::Command* CraftingMachineCanvasPageViewModel::MakeCraftingPathGuideColorChanged() {
    return MakeCommand([this] { m_pathPanel->OnCraftingPathGuideColorChanged(); });
}

shell::Command* CraftingMachineCanvasPageViewModel::MakePathNameCompleted() {
    return MakeCommand([this] { m_pathPanel->OnPathNameCompleted(); });
}

shell::Command* CraftingMachineCanvasPageViewModel::MakeWeldCommand() {
    return MakeCommand([this] { OnWeldSelectedPaths(); });
}

shell::Command* CraftingMachineCanvasPageViewModel::MakeMakeHolesCommand() {
    return MakeCommand([this] { OnCombineSelected(); });
}

shell::Command* CraftingMachineCanvasPageViewModel::MakeBreakOutHolesCommand() {
    return MakeCommand([this] { OnUncombineSelected(); });
}

} // namespace editor
