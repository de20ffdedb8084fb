#pragma once
// Whole-document undo history: two stacks of states that restore a document,
// at most MaxUndoStates together, and no more than MaxUndoBytes of memory
// held beyond the newest state. Raises "UndoAvailable" then "RedoAvailable"
// whenever it changes.
#include "document/PropertyChangeNotifier.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace document {

class UndoRedoManager : public PropertyChangeNotifier {
public:
    struct UndoState {
        std::function<void()> DocumentStateApplier;
        std::optional<std::string> Name;
        // About how much memory the state holds (HeldBytes.h).
        std::size_t Bytes = 0;
    };

    class Stack {
    public:
        void PushOnTop(UndoState undoState) {
            _bytes += undoState.Bytes;
            _list.push_back(std::move(undoState));
        }
        // Only called when the stack is not empty.
        UndoState PopFromTop();
        const UndoState& Top() const { return _list.back(); }
        void TrimOneFromBottom() {
            _bytes -= _list.front().Bytes;
            _list.pop_front();
        }
        void Clear() {
            _list.clear();
            _bytes = 0;
        }
        int Count() const { return static_cast<int>(_list.size()); }
        std::size_t Bytes() const { return _bytes; }

    private:
        std::deque<UndoState> _list; // the top is the end
        std::size_t _bytes = 0;
    };

    // A design of a few thousand elements takes some megabytes a state.
    static constexpr std::size_t DefaultMaxUndoBytes = std::size_t(256) << 20;

    int MaxUndoStates() const { return m_maxUndoStates; }
    // Takes effect at the next AddPreUndo.
    void SetMaxUndoStates(int value) { m_maxUndoStates = value; }
    std::size_t MaxUndoBytes() const { return m_maxUndoBytes; }
    // Takes effect at the next AddPreUndo.
    void SetMaxUndoBytes(std::size_t value) { m_maxUndoBytes = value; }
    std::size_t HeldBytes() const { return _undos.Bytes() + _redos.Bytes(); }
    int NumberOfStates() const { return _undos.Count() + _redos.Count(); }
    int UndoCount() const { return _undos.Count(); }
    int RedoCount() const { return _redos.Count(); }
    bool UndoAvailable() const { return _undos.Count() > 0; }
    bool RedoAvailable() const { return _redos.Count() > 0; }

    // Records the state to return to before an edit; drops the redo history.
    void AddPreUndo(UndoState undoState);
    // revertToCurentState is what the opposite operation will return to.
    bool ApplyUndo(UndoState revertToCurentState);
    bool ApplyRedo(UndoState revertToCurentState);
    void Clear();
    void TrimUndoStates();

private:
    bool applyFrom(Stack& from, Stack& to, UndoState revertToCurentState);
    void raiseAvailability();

    Stack _undos;
    Stack _redos;
    int m_maxUndoStates = 20;
    std::size_t m_maxUndoBytes = DefaultMaxUndoBytes;
};

} // namespace document
