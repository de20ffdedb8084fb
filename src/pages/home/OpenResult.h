#pragma once
// How opening a file from the home page ended.
namespace editor {

enum class OpenResult { ok = 0, error = 1 };

} // namespace editor
