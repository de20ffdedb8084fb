#include "core/tree/ITreeNode.h"

namespace core::tree {

NodeSequence::iterator::iterator(ITreeNode* start, WalkKind kind) : m_kind(kind) {
    if (!start)
        return;
    switch (kind) {
    case WalkKind::Subtree:
        m_current = start;
        return;
    case WalkKind::Ancestors:
        m_current = start->ParentNode();
        return;
    case WalkKind::ChildNodes:
    case WalkKind::Descendants:
        Enter(start);
        Step();
        return;
    }
}

void NodeSequence::iterator::Enter(const ITreeNode* node) {
    const ChildListBase& list = node->ChildList();
    m_frames.push_back({&list, 0, list.Version()});
}

NodeSequence::iterator& NodeSequence::iterator::operator++() {
    if (m_kind == WalkKind::Ancestors) {
        m_current = m_current ? m_current->ParentNode() : nullptr;
        return *this;
    }
    if (m_kind != WalkKind::ChildNodes && m_current)
        Enter(m_current);
    Step();
    return *this;
}

void NodeSequence::iterator::Step() {
    while (!m_frames.empty()) {
        Frame& frame = m_frames.back();
        if (frame.list->Version() != frame.version)
            throw CollectionModifiedError();
        if (frame.next < frame.list->Count()) {
            m_current = frame.list->NodeAt(frame.next++);
            return;
        }
        m_frames.pop_back();
    }
    m_current = nullptr;
}

} // namespace core::tree
