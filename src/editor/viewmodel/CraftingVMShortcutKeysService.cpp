#include "editor/viewmodel/CraftingVMShortcutKeysService.h"

#include "shell/IWindowCharListenerService.h"
#include "shell/events/EventAggregator.h"
#include "shell/menu/ShortCutKeyEvent.h"

namespace editor {

namespace {
const QString pageType = QStringLiteral("CraftingMachineCanvasPage");
}

CraftingVMShortcutKeysService::CraftingVMShortcutKeysService(
    std::shared_ptr<shell::EventAggregator> eventAggregator, std::shared_ptr<shell::IWindowCharListenerService> keys)
    : _eventAggregator(std::move(eventAggregator)), _keys(std::move(keys)) {}

CraftingVMShortcutKeysService::~CraftingVMShortcutKeysService() = default;

void CraftingVMShortcutKeysService::ActivateShortcutKeysAndShortCutkeySubscriptions() {
    _active = true;
    if (_keys)
        _keys->StartObserving(pageType);
    if (_shortCutKeyPressedCompletedToken.isValid() || !_eventAggregator)
        return;
    _shortCutKeyPressedCompletedToken = _eventAggregator->GetEvent<shell::ShortCutKeyEvent>().Subscribe(
        [this] { ReactivateShortCutKey(); }, &_alive);
}

void CraftingVMShortcutKeysService::DeActivateShortcutKeysAndShortCutkeySubscriptions() {
    _active = false;
    StopObservingShortcutKeys();
    StopSubscribingOnShortCutKeyEvent();
}

void CraftingVMShortcutKeysService::ReactivateShortCutKey() {
    if (_keys)
        _keys->StartObserving(pageType);
}

void CraftingVMShortcutKeysService::StopObservingShortcutKeys() {
    if (_keys)
        _keys->StopObserving();
}

void CraftingVMShortcutKeysService::StopSubscribingOnShortCutKeyEvent() {
    if (!_shortCutKeyPressedCompletedToken.isValid())
        return;
    if (_eventAggregator)
        _eventAggregator->GetEvent<shell::ShortCutKeyEvent>().Unsubscribe(_shortCutKeyPressedCompletedToken);
    _shortCutKeyPressedCompletedToken = {};
}

} // namespace editor
