#pragma once
// About how much memory a tree of elements holds, for the undo history's
// byte budget. Data shared by copies (path data, parsed paths, pictures)
// counts to each holder by its share, so a snapshot that shares everything
// with the document costs its element objects and their draw caches.
#include <cstddef>
#include <memory>

namespace document {

class ICraftingDocumentElement;

template <class T>
std::size_t ShareOfBytes(const std::shared_ptr<T>& shared, std::size_t bytes) {
    const long holders = shared.use_count();
    return holders > 0 ? bytes / static_cast<std::size_t>(holders) : 0;
}

std::size_t TreeHeldBytes(const ICraftingDocumentElement& root);

} // namespace document
