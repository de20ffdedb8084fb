#pragma once
// Insert mode of the editor: set by the editor before it opens a file page so
// that a kyx document picked there is inserted into the open design instead of
// opened as a new project. It lives below the editor so that the file opening
// here reads and clears it; the editor's view model exposes these two members
// under its own name. UI thread only.
#include "cloud/files/CraftingDocumentParameter.h"
#include "document/ICraftingDocument.h"

#include <QString>

namespace cloud {

struct EditorInsertMode {
    static inline bool IsFromCanvasPage = false;
    // The editor's current document while IsFromCanvasPage is set.
    static inline std::shared_ptr<document::ICraftingDocument> CraftingDocuments;
    // The parameter that hands the design just inserted back to the editor,
    // which says what of it shows only as a placeholder.
    static inline const QString InsertedDocumentKey = QStringLiteral("InsertedCraftingDocument");

    static void Clear() {
        IsFromCanvasPage = false;
        CraftingDocuments.reset();
    }
};

} // namespace cloud
