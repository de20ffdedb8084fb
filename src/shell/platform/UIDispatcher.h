#pragma once
// Runs work on the UI thread (the application's main thread).
#include <functional>

namespace shell::UIDispatcher {

// Inline when called on the UI thread or before the application exists;
// otherwise queued to the UI thread, returning once it has run there.
void Execute(const std::function<void()>& action);

} // namespace shell::UIDispatcher
