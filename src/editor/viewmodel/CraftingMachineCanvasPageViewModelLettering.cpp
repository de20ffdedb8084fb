// The lettering panel's members of the editor view model: the style list as
// QML sees it, the commands and the editor's calls into the panel. The logic
// is CraftingLetteringPanel's.
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include "shell/events/MessageCenter.h"
#include "shell/viewmodels/FireAndForget.h"

#include <utility>

namespace editor {

QVariantList CraftingMachineCanvasPageViewModel::LetteringFontStyles() const {
    QVariantList list;
    for (const CraftingFontStyle& style : m_letteringPanel->LetteringFontStyles)
        list << QVariant::fromValue(style);
    return list;
}

QVariant CraftingMachineCanvasPageViewModel::SelectedFontStyle() const {
    const std::optional<CraftingFontStyle>& style = m_letteringPanel->SelectedFontStyle;
    return style ? QVariant::fromValue(*style) : QVariant();
}

void CraftingMachineCanvasPageViewModel::SetSelectedFontStyle(const QVariant& style) {
    std::optional<CraftingFontStyle> picked;
    if (style.metaType() == QMetaType::fromType<CraftingFontStyle>()) {
        const CraftingFontStyle wanted = style.value<CraftingFontStyle>();
        for (const CraftingFontStyle& item : m_letteringPanel->LetteringFontStyles)
            if (item == wanted)
                picked = item;
    }
    m_letteringPanel->Set(m_letteringPanel->SelectedFontStyle, picked, "SelectedFontStyle");
}

shell::Command* CraftingMachineCanvasPageViewModel::MakeFontButtonCmd() {
    return new shell::Command([this](const QVariant&) { shell::FireAndForgetSafeAsync(OnFontButton()); },
                              [this](const QVariant&) { return !m_letteringPanel->IsFontButtonRunning(); }, this);
}

shell::Command* CraftingMachineCanvasPageViewModel::MakeFontStyleChanged() {
    return MakeCommand([this] { OnFontStyleChanged(); });
}

shell::Command* CraftingMachineCanvasPageViewModel::MakeLetteringAlignmentCommand() {
    return new shell::Command(
        [this](const QVariant& alignment) {
            bool ok = false;
            const int value = alignment.toInt(&ok);
            if (ok && value >= 0 && value <= 2)
                OnLetteringAlignment(static_cast<document::LetteringAlignment>(value));
        },
        {}, this);
}

shell::Command* CraftingMachineCanvasPageViewModel::MakeConvertLetteringToPaths() {
    return MakeCommand([this] { OnConvertLetteringToPaths(); });
}

void CraftingMachineCanvasPageViewModel::FollowTextEditorMessages() {
    if (!m_services.messages)
        return;
    m_services.messages->Subscribe(this, QStringLiteral("EnableTextEditor"), [this](const QVariant&) {
        m_textEditorRequest = SelectedSvgElementCounter();
        emit enableTextEditor();
    });
    m_services.messages->Subscribe(this, QStringLiteral("ScrollToTop"), [this](const QVariant&) { emit scrollToTop(); });
}

bool CraftingMachineCanvasPageViewModel::TakeTextEditorRequest() {
    return std::exchange(m_textEditorRequest, -1) == SelectedSvgElementCounter();
}

void CraftingMachineCanvasPageViewModel::OnAddLettering() { m_letteringPanel->OnAddLettering(); }

} // namespace editor
