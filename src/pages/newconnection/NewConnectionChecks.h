#pragma once
// Small checks the wizard's page and roads share.
#include <QPointer>
#include <QString>

#include <optional>

namespace pages::newconnection_checks {

// Still there and not closed: a coroutine that resumes after the page went
// must touch nothing.
template <class T>
bool Alive(const QPointer<T>& self) {
    return self && !self->IsClosed();
}

inline bool Blank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

} // namespace pages::newconnection_checks
