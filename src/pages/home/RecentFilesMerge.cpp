#include "RecentFilesMerge.h"

#include <QSet>

namespace pages {
namespace {

QSet<QString> Keys(const cloud::FileCardCollection& cards) {
    QSet<QString> keys;
    keys.reserve(cards.Count());
    for (int i = 0; i < cards.Count(); ++i)
        keys.insert(cards.At(i)->ComparsionId());
    return keys;
}

// Appends the items whose key is not in shown yet; a key repeated within items counts once.
void AppendNew(cloud::FileCardCollection& target, FileCards items, QSet<QString> shown) {
    for (auto& item : items) {
        if (!item || shown.contains(item->ComparsionId()))
            continue;
        shown.insert(item->ComparsionId());
        target.Add(std::move(item));
    }
}

} // namespace

void UpdateCollection(cloud::FileCardCollection& target, FileCards items) {
    QSet<QString> incoming;
    incoming.reserve(qsizetype(items.size()));
    for (const auto& item : items) {
        if (item)
            incoming.insert(item->ComparsionId());
    }
    for (int i = target.Count() - 1; i >= 0; --i) {
        if (!incoming.contains(target.At(i)->ComparsionId()))
            target.RemoveAt(i);
    }
    AppendNew(target, std::move(items), Keys(target));
}

void AddToCollection(cloud::FileCardCollection& target, FileCards items) {
    AppendNew(target, std::move(items), Keys(target));
}

} // namespace pages
