#pragma once
// Designs with named elements for the film strip, and ways to read its entries.
#include "EditorTestSupport.h"

#include "document/CraftingElementTypeExtension.h"
#include "editor/filmstrip/FilmStripCollection.h"
#include "editor/filmstrip/FilmStripCraftingEntries.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace {

inline std::string Leaf(const char* name, int x = 10) {
    const std::string extra = std::string("name=\"") + name + "\"";
    const std::string d = "M" + std::to_string(x) + " 10 L" + std::to_string(x + 20) + " 10 L" +
                          std::to_string(x + 20) + " 30 Z";
    return Path("cut", d.c_str(), extra.c_str());
}

inline std::string Group(const char* name, const std::string& members, bool attached = false) {
    return std::string("<g name=\"") + name + "\" attached=\"" + (attached ? "true" : "false") + "\">" + members +
           "</g>";
}

// A, G [P, S (attached) [Q, R], W, S2 [Y]], H (attached) [U, V], T: nine leaves.
inline std::string NestedDesign() {
    return Leaf("A") +
           Group("G", Leaf("P", 40) + Group("S", Leaf("Q", 70) + Leaf("R", 100), true) + Leaf("W", 130) +
                          Group("S2", Leaf("Y", 160))) +
           Group("H", Leaf("U", 190) + Leaf("V", 220), true) + Leaf("T", 250);
}

inline QString NameOf(const document::ICraftingDocumentElement* element) {
    if (!element)
        return QStringLiteral("-");
    if (!element->Parent())
        return QStringLiteral("root");
    return QString::fromStdString(element->Name().value_or("?"));
}

// An entry as a word: "start", "end", "icon", "<G>" for a header, the name for a cell.
inline QString Describe(const editor::FilmStripCraftingItem& item) {
    if (qobject_cast<const editor::FilmStripCraftingStartItem*>(&item))
        return QStringLiteral("start");
    if (qobject_cast<const editor::FilmStripCraftingEndItem*>(&item))
        return QStringLiteral("end");
    if (qobject_cast<const editor::FilmStripCraftingIcon*>(&item))
        return QStringLiteral("icon");
    if (qobject_cast<const editor::FilmStripCraftingHeader*>(&item))
        return QStringLiteral("<%1>").arg(NameOf(item.CraftingElement()));
    return NameOf(item.CraftingElement());
}

// The element tree as text: "A G[P Q] C".
inline QString TreeText(const document::ICraftingDocumentElement& parent) {
    QStringList words;
    for (const auto& child : parent.Children()) {
        QString word = NameOf(child.get());
        if (!child->Children().empty() || document::CraftingElementTypeExtension::IsGroupType(child.get()))
            word += QStringLiteral("[%1]").arg(TreeText(*child));
        words << word;
    }
    return words.join(QLatin1Char(' '));
}

inline document::ICraftingDocumentElement* Named(document::ICraftingDocument& doc, const char* name) {
    for (document::ICraftingDocumentElement* element : doc.Elements())
        if (element->Name() == std::optional<std::string>(name))
            return element;
    return nullptr;
}

// Entries freshly built for the view model's document.
inline editor::CraftingFilmstripRegion::FilmStripItems Entries(
    editor::CraftingMachineCanvasPageViewModel& vm) {
    editor::CraftingFilmstripRegion::FilmStripItems list;
    std::shared_ptr<editor::FilmStripCraftingStartItem> start;
    vm.Filmstrip()->CalculateFilmstripItemsForPopulate(list, start, *vm.CraftingDocument());
    return list;
}

template <class T = editor::FilmStripCraftingItem>
T* Find(const editor::CraftingFilmstripRegion::FilmStripItems& list, const QString& word) {
    for (const auto& item : list)
        if (Describe(*item) == word)
            return qobject_cast<T*>(item.get());
    return nullptr;
}

inline QStringList Words(const editor::CraftingFilmstripRegion::FilmStripItems& list,
                         bool (*keep)(const editor::FilmStripCraftingItem&) = nullptr) {
    QStringList words;
    for (const auto& item : list)
        if (!keep || keep(*item))
            words << Describe(*item);
    return words;
}

} // namespace
