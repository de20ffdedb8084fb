#include "EditorStandIn.h"

#include "shell/menu/MenuItemHelper.h"

#include <stdexcept>

namespace testpages {

using M = shell::AppMenuItem;

void EditorStandIn::initializeMenus() {
    // The page's menu callback: the chosen text as page name and item, key code -1.
    auto callback = [this](const QString& text) { HandleMenuItemEvent(text, -1, text, QString()); };
    m_menus->InitializeFile(callback, FileMenuEnabledActions());
    m_menus->InitializeEdit(callback, EditMenuEnabledActions());
    m_menus->InitializeObject(callback, ObjectMenuEnabledActions());
    m_menus->InitializeView(callback);
    m_menus->InitializeOutput(callback, OutputMenuEnabledActions());
    m_menus->InitializeHelp(callback);
}

void EditorStandIn::display(const QString& menu, QQuickItem* label) {
    if (menu == QLatin1String("File"))
        m_menus->DisplayFile(label, FileMenuEnabledActions());
    else if (menu == QLatin1String("Edit"))
        m_menus->DisplayEdit(label, EditMenuEnabledActions());
    else if (menu == QLatin1String("Object"))
        m_menus->DisplayObject(label, ObjectMenuEnabledActions());
    else if (menu == QLatin1String("View"))
        m_menus->DisplayView(label);
    else if (menu == QLatin1String("Output"))
        m_menus->DisplayOutput(label, OutputMenuEnabledActions());
    else if (menu == QLatin1String("Help"))
        m_menus->DisplayHelp(label);
}

EditorStandIn::EnabledStates EditorStandIn::FileMenuEnabledActions() {
    return {{M::Save, elements > 0}, {M::SaveAs, elements > 0}};
}

EditorStandIn::EnabledStates EditorStandIn::EditMenuEnabledActions() {
    return {{M::Undo, undo},           {M::Redo, redo},        {M::Cut, selection}, {M::Copy, selection},
            {M::Duplicate, selection}, {M::Delete, selection}, {M::Paste, paste}};
}

EditorStandIn::EnabledStates EditorStandIn::ObjectMenuEnabledActions() {
    EnabledStates states{{M::Group, group},         {M::Ungroup, ungroup},         {M::Attach, attach},
                         {M::Detach, detach},       {M::Weld, canWeld},            {M::MakeHoles, makeHoles},
                         {M::BreakOutHoles, breakOutHoles}};
    for (M member : {M::Hide, M::Lock, M::MoveToFront, M::MoveForward, M::MoveBackward, M::MoveToBack, M::AddBorder})
        states[member] = selection;
    for (int align = static_cast<int>(M::HorizontalAlignLeft); align <= static_cast<int>(M::VerticallyDistribute);
         ++align)
        states[static_cast<M>(align)] = canAlign;
    return states;
}

EditorStandIn::EnabledStates EditorStandIn::OutputMenuEnabledActions() {
    const bool saved = m_machines && !m_machines->Machines().empty();
    return {{M::SetupConnection, !saved},
            {M::MachineInformation, saved},
            {M::UpdateFirmware, saved},
            {M::Start, startEnabled && saved}};
}

void EditorStandIn::HandleMenuItemEvents(const QString&, std::int32_t keyCode, const QString& chosenItem,
                                         const QString&) {
    if (fails)
        throw std::runtime_error("the editor could not carry the action out");
    actions.push_back(keyCode != -1 ? shell::MenuItemHelper::GetUserSelectedAction(keyCode)
                                    : shell::ParseAppMenuItem(chosenItem).value_or(M::None));
}

void EditorStandIn::HandleMenuItemEvent(const QString& pageName, std::int32_t keyCode, const QString& chosenItem,
                                        const QString& strokeKey) {
    if (onCall)
        onCall();
    pageCalls.push_back({pageName, keyCode, chosenItem});
    if (m_lastAccepted && m_lastAccepted->elapsed() <= 200)
        return;
    m_lastAccepted.emplace();
    m_lastAccepted->start();
    HandleMenuItemEvents(pageName, keyCode, chosenItem, strokeKey);
}

} // namespace testpages
