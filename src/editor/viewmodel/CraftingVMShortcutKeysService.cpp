#include "editor/viewmodel/CraftingVMShortcutKeysService.h"

#include "shell/IWindowCharListenerService.h"
#include "shell/events/EventAggregator.h"
#include "shell/menu/ShortCutKeyEvent.h"

#include <utility>

namespace editor {

namespace {
const QString pageType = QStringLiteral("CraftingMachineCanvasPage");
}

CraftingVMShortcutKeysService::CraftingVMShortcutKeysService(
    std::shared_ptr<shell::EventAggregator> eventAggregator, std::shared_ptr<shell::IWindowCharListenerService> keys)
    : _eventAggregator(std::move(eventAggregator)), _keys(std::move(keys)) {}

CraftingVMShortcutKeysService::~CraftingVMShortcutKeysService() = default;

void CraftingVMShortcutKeysService::ActivateShortcutKeysAndShortCutkeySubscriptions() {
    // Without a listener nothing can refuse.
    _active = !_keys || _keys->StartObserving(pageType);
    if (_shortCutKeyPressedCompletedToken.isValid() || !_eventAggregator)
        return;
    _shortCutKeyPressedCompletedToken = _eventAggregator->GetEvent<shell::ShortCutKeyEvent>().Subscribe(
        [this] { ReactivateShortCutKey(); }, &_alive);
}

void CraftingVMShortcutKeysService::DeActivateShortcutKeysAndShortCutkeySubscriptions() {
    StopObservingShortcutKeys();
    StopSubscribingOnShortCutKeyEvent();
}

void CraftingVMShortcutKeysService::ReactivateShortCutKey() {
    if (_keys)
        _active = _keys->StartObserving(pageType);
}

void CraftingVMShortcutKeysService::StopObservingShortcutKeys() {
    // Only what this editor turned on: the listener is the window's, and
    // another editor's page may hold it now.
    if (std::exchange(_active, false) && _keys)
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
