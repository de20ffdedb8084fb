#include "document/UndoRedoManager.h"

namespace document {

UndoRedoManager::UndoState UndoRedoManager::Stack::PopFromTop() {
    UndoState state = std::move(_list.back());
    _list.pop_back();
    _bytes -= state.Bytes;
    return state;
}

void UndoRedoManager::AddPreUndo(UndoState undoState) {
    _redos.Clear();
    _undos.PushOnTop(std::move(undoState));
    TrimUndoStates();
    raiseAvailability();
}

bool UndoRedoManager::ApplyUndo(UndoState revertToCurentState) {
    return applyFrom(_undos, _redos, std::move(revertToCurentState));
}

bool UndoRedoManager::ApplyRedo(UndoState revertToCurentState) {
    return applyFrom(_redos, _undos, std::move(revertToCurentState));
}

bool UndoRedoManager::applyFrom(Stack& from, Stack& to, UndoState revertToCurentState) {
    if (from.Count() == 0) return false;
    const UndoState state = from.PopFromTop();
    if (state.DocumentStateApplier) state.DocumentStateApplier();
    to.PushOnTop(std::move(revertToCurentState));
    raiseAvailability();
    return true;
}

void UndoRedoManager::Clear() {
    _undos.Clear();
    _redos.Clear();
    raiseAvailability();
}

void UndoRedoManager::TrimUndoStates() {
    for (Stack* stack : {&_undos, &_redos}) {
        while (stack->Count() > 0 && NumberOfStates() > m_maxUndoStates) stack->TrimOneFromBottom();
    }
    // The bytes likewise, oldest first, but the newest undo state always
    // stays: the last step can be undone whatever it holds.
    while (HeldBytes() > m_maxUndoBytes && _undos.Count() > 1) _undos.TrimOneFromBottom();
    while (HeldBytes() > m_maxUndoBytes && _redos.Count() > 0 && NumberOfStates() > 1) _redos.TrimOneFromBottom();
}

void UndoRedoManager::raiseAvailability() {
    RaisePropertyChanged("UndoAvailable");
    RaisePropertyChanged("RedoAvailable");
}

} // namespace document
