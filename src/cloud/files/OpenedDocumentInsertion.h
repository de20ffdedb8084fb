#pragma once
// Adding a second, opened document to the one being edited: shared by the
// file pages' insert mode and the editor's own insertions.
namespace document {
class ICraftingDocument;
}

namespace shell {
class ICraftingLastUsedColors;
}

namespace cloud::OpenedDocumentInsertion {

// One undo entry on target, a fresh copy of its tree, then the opened
// document's top-level elements placed about the opened canvas centre (an
// empty document inserts nothing); the inserted paths' colours count as used.
void HandleInsertKYX(document::ICraftingDocument& target, document::ICraftingDocument& opened,
                     shell::ICraftingLastUsedColors* colours);
// The material colour of every path-like leaf, or of the selected ones only.
void AddPathColors(document::ICraftingDocument& document, bool selectedOnly, shell::ICraftingLastUsedColors* colours);

} // namespace cloud::OpenedDocumentInsertion
