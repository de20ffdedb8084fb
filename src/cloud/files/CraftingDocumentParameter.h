#pragma once
// A document travels in the navigation parameter "CraftingDocument" as a
// shared pointer; the one metatype declaration every module includes.
#include <QMetaType>

#include <memory>

namespace document {
class ICraftingDocument;
}

Q_DECLARE_METATYPE(std::shared_ptr<document::ICraftingDocument>)
