// The film strip of the editor: building the entries, filling the strip step
// by step, the highlight, the eye and lock icons, drag and drop with
// reordering, scrolling and showing the strip.
#include "editor/viewmodel/CraftingFilmstripRegion.h"

#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "editor/viewmodel/FilmstripBatchUpdater.h"

#include "document/CraftingElementTypeExtension.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingDocument.h"
#include "document/ICraftingDocumentElementWithChildren.h"
#include "shell/viewmodels/Command.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace editor {

namespace {
Q_LOGGING_CATEGORY(lcFilmStripVm, "stitchwork.filmstrip")
}

using document::ICraftingDocumentElement;
using document::InsertPosition;
namespace CraftingExtensions = document::CraftingExtensions;
namespace Types = document::CraftingElementTypeExtension;

CraftingFilmstripRegion::CraftingFilmstripRegion(CraftingMachineCanvasPageViewModel& page)
    : shell::BindableBase(&page), m_page(page) {}

CraftingFilmstripRegion::~CraftingFilmstripRegion() = default;

// ---- Population ----

void CraftingFilmstripRegion::RetireFilmstripTree() {
    m_filmstripTree = std::make_shared<const int>(0);
}

void CraftingFilmstripRegion::PopulateFilmstripOnly() {
    if (!m_filmstripTreeKept)
        RetireFilmstripTree();
    document::ICraftingDocument* current = m_page.CraftingDocument();
    if (!m_showFilmStrip || !current)
        return;
    auto updater = std::make_shared<FilmstripBatchUpdater>();
    CalculateFilmstripItemsForPopulate(updater->Items, updater->StartItem, *current);
    m_filmStrip->clear();
    updater->Owner = this;
    updater->Counter = ++_filmstripUpdateCounter;
    updater->Tree = m_filmstripTree;
    int leaves = 0;
    for (ICraftingDocumentElement* element : current->Elements())
        leaves += CraftingExtensions::IsLeafNode(element) ? 1 : 0;
    StartSlowFilmstripUpdate(std::move(updater), leaves < FilmstripQuickLeafLimit);
}

void CraftingFilmstripRegion::CalculateFilmstripItemsForPopulate(
    FilmStripItems& list, std::shared_ptr<FilmStripCraftingStartItem>& start,
    document::ICraftingDocument& document) const {
    const std::weak_ptr<const void> tree = m_filmstripTree;
    ICraftingDocumentElement* root = document.RootElement();
    start = std::make_shared<FilmStripCraftingStartItem>();
    start->SetCraftingElement(root, tree);
    list.push_back(start);

    std::unordered_map<const ICraftingDocumentElement*, FilmStripCraftingElement*> entryOf;
    std::vector<FilmStripCraftingElement*> groups;
    int index = 1;
    int sequence = 1;
    for (ICraftingDocumentElement* element : document.Elements()) {
        auto entry = std::make_shared<FilmStripCraftingElement>();
        entry->SetCraftingElement(element, tree);
        entry->SetIndex(index);
        entry->SetSequenceNumber(sequence);
        entry->SetGroupLastSequence(sequence);
        entry->SetElementType(Types::ElementType(element));
        if (Types::IsGroupType(element)) {
            auto header = std::make_shared<FilmStripCraftingHeader>();
            header->SetCraftingElement(element, tree);
            list.push_back(std::move(header));
            groups.push_back(entry.get());
        } else {
            ++sequence;
        }
        entryOf[element] = entry.get();
        list.push_back(std::move(entry));
        ++index;
    }
    auto end = std::make_shared<FilmStripCraftingEndItem>();
    end->SetCraftingElement(root, tree);
    list.push_back(std::move(end));

    // Deeper groups come later in pre-order, so handling them first gives
    // each group the last leaf reached through last children.
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        const auto children = (*group)->CraftingElement()->Children();
        if (children.empty())
            continue;
        const auto last = entryOf.find(children.back().get());
        if (last != entryOf.end())
            (*group)->SetGroupLastSequence(last->second->GroupLastSequence());
    }

    std::unordered_set<const ICraftingDocumentElement*> selected;
    for (ICraftingDocumentElement* element : document.SelectedObjectsAndGroups())
        selected.insert(element);
    std::unordered_set<ICraftingDocumentElement*> expandable;
    for (ICraftingDocumentElement* group : document.ExpandedGroups())
        expandable.insert(group);

    for (const std::shared_ptr<FilmStripCraftingItem>& item : list) {
        ICraftingDocumentElement* element = item->CraftingElement();
        if (selected.contains(element) && !element->IsLocked() && !element->IsHidden())
            item->SetIsSelected(true);
        if (element->Parent() && !Types::IsGroupType(element->Parent()))
            item->SetIsVisible(true);
    }
    for (const std::shared_ptr<FilmStripCraftingItem>& item : list) {
        if (!qobject_cast<FilmStripCraftingElement*>(item.get()))
            continue;
        ICraftingDocumentElement* element = item->CraftingElement();
        if (expandable.contains(element))
            item->SetIsVisible(!Types::IsGroupExpanded(element));
        if (expandable.contains(element->Parent()))
            item->SetIsVisible(Types::IsGroupExpanded(element->Parent()));
    }
}

void CraftingFilmstripRegion::StartSlowFilmstripUpdate(std::shared_ptr<FilmstripBatchUpdater> updater,
                                                       bool startQuickly) {
    auto* timer = new QTimer(this);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(FilmstripStepMs);
    auto ticks = std::make_shared<int>(startQuickly ? 0 : -FilmstripSlowStartTicks);
    timer->callOnTimeout(timer, [timer, updater = std::move(updater), ticks] {
        try {
            if (++*ticks >= 0)
                updater->ProcessOneStep();
        } catch (const std::exception& error) {
            qCWarning(lcFilmStripVm).noquote() << "Film strip step failed:" << error.what();
            updater->Finish();
        }
        if (updater->IsFinished()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

void FilmstripBatchUpdater::ProcessOneStep() {
    if (_finished)
        return;
    CraftingFilmstripRegion* owner = Owner;
    if (!owner || owner->FilmstripUpdateCounter() != Counter || Tree.expired()) {
        Finish();
        return;
    }
    if (_step == 0) {
        owner->StartSpinner(true);
        IsSpinnerStarted = true;
        owner->FilmStrip()->clear();
        owner->IconFilmStripItem()->SetEmptyStartItem(StartItem.get());
        ++_step;
        return;
    }
    const auto position = static_cast<std::size_t>(_step - 1);
    if (position >= Items.size()) {
        Finish();
        return;
    }
    owner->FilmStrip()->append(Items[position]);
    ++_step;
}

void FilmstripBatchUpdater::Finish() {
    if (_finished)
        return;
    if (IsSpinnerStarted) {
        if (CraftingFilmstripRegion* owner = Owner)
            owner->StartSpinner(false);
    }
    _finished = true;
}

void CraftingFilmstripRegion::StartSpinner(bool startNotStop) {
    if (startNotStop)
        ++m_isFilmstripSpinnerVisibleCounter;
    else
        --m_isFilmstripSpinnerVisibleCounter;
    QMetaObject::invokeMethod(
        this, [this] { RaisePropertyChanged("IsFilmstripSpinnerVisible"); }, Qt::QueuedConnection);
}

void CraftingFilmstripRegion::SetFilmStripSource() {
    FilmStripCollection* old = m_filmStrip;
    m_filmStrip = new FilmStripCollection(this);
    emit FilmStripChanged();
    RaisePropertyChanged("FilmStrip");
    if (old)
        old->deleteLater();
}

void CraftingFilmstripRegion::FilmStripItemsHighlightAfterSelectionChange() {
    document::ICraftingDocument* current = m_page.CraftingDocument();
    if (!current)
        return;
    std::unordered_set<const ICraftingDocumentElement*> selected;
    for (ICraftingDocumentElement* element : current->SelectedObjectsAndGroups())
        selected.insert(element);
    for (const std::shared_ptr<FilmStripCraftingItem>& item : m_filmStrip->items()) {
        if (const ICraftingDocumentElement* element = item->CraftingElement())
            item->SetIsSelected(selected.contains(element));
    }
}

// ---- Showing and hiding ----

void CraftingFilmstripRegion::SetShowFilmStrip(bool value) {
    const bool hiding = m_showFilmStrip && !value;
    SetProperty(m_showFilmStrip, value, &CraftingFilmstripRegion::ShowFilmStripChanged);
    RaisePropertyChanged("IsFilmstripSpinnerVisible");
    if (!hiding)
        return;
    // A hidden strip is not kept up to date and is filled anew when shown:
    // its entries go (a big design's are megabytes), and a fill under way
    // stops. A turn later, so the hide's own frame does not wait for it.
    QTimer::singleShot(0, this, [this] {
        if (m_showFilmStrip)
            return;
        ++_filmstripUpdateCounter;
        m_filmStrip->clear();
    });
}

void CraftingFilmstripRegion::OnToggleShowFilmStrip() {
    m_page.Toolbars()->SetSelectedToolbarItem(nullptr);
    SetShowFilmStrip(!m_showFilmStrip);
}

// ---- Eye, lock, taps ----

void CraftingFilmstripRegion::OnHiddenCommand(FilmStripCraftingItem* entry) {
    ICraftingDocumentElement* element = entry ? entry->CraftingElement() : nullptr;
    if (!element)
        return;
    const bool hide = !element->IsHidden();
    if (Types::IsGroupType(element)) {
        for (ICraftingDocumentElement* member : CraftingExtensions::Enumerate(element))
            member->SetIsHidden(hide);
    } else {
        element->SetIsHidden(hide);
        // A group shows while any member does: the others stay hidden.
        if (!hide && Types::IsParentGroupType(element))
            element->Parent()->SetIsHidden(false);
    }
    if (hide && element->ForMultiply())
        m_page.Multiply()->CancelMultiplyIfSelectedMultiplyPanelItemIsActive(element);
    m_page.BumpSelectedSvgElementCounter();
    m_page.BumpSvgElementCounter();
    m_filmstripTreeKept = true;
    m_page.Update_PopulateFilmstrip_SaveKYX();
    m_filmstripTreeKept = false;
    // No undo entry, yet hiding is part of the design.
    m_page.Files()->StoreLocalKYXFileDebounced(true);
}

void CraftingFilmstripRegion::OnLockFilmStripItem(FilmStripCraftingItem* entry) {
    ICraftingDocumentElement* element = entry ? entry->CraftingElement() : nullptr;
    if (!element)
        return;
    entry->SetIsSelected(false);
    m_filmstripTreeKept = true;
    m_page.OnLockCommand(element);
    m_filmstripTreeKept = false;
}

void CraftingFilmstripRegion::OnSelectFilmStripItem(FilmStripCraftingItem* entry) {
    // An entry of a retired tree selects nothing rather than clearing the selection.
    ICraftingDocumentElement* element = entry ? entry->CraftingElement() : nullptr;
    if (!element)
        return;
    // Ctrl adds to the selection as the multiple-selection switch does.
    if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) {
        m_page.Toolbars()->SetSelectedToolbarItem(nullptr);
        m_page.SetSelectedElement(element, true);
        return;
    }
    m_page.OnSelectItemCommand(element);
}

void CraftingFilmstripRegion::OnSelectGroupItemCommand(QObject* item) {
    auto* header = qobject_cast<FilmStripCraftingHeader*>(item);
    ICraftingDocumentElement* group = header ? header->CraftingElement() : nullptr;
    if (!group)
        return;
    if (auto* container = dynamic_cast<document::ICraftingDocumentElementWithChildren*>(group))
        container->SetIsExpanded(!container->IsExpanded());
    const bool expanded = Types::IsGroupExpanded(group);
    for (const std::shared_ptr<FilmStripCraftingItem>& entry : m_filmStrip->items()) {
        if (!qobject_cast<FilmStripCraftingElement*>(entry.get()))
            continue;
        ICraftingDocumentElement* element = entry->CraftingElement();
        if (!element)
            continue;
        if (element == group)
            entry->SetIsVisible(!expanded);
        else if (element->Parent() == group)
            entry->SetIsVisible(expanded);
    }
}

// ---- Drag and drop ----

namespace {

template <class Visit>
void ForEachElementEntry(const FilmStripCollection& strip, Visit visit) {
    for (const std::shared_ptr<FilmStripCraftingItem>& item : strip.items()) {
        if (auto* entry = qobject_cast<FilmStripCraftingElement*>(item.get()))
            visit(*entry);
    }
}

} // namespace

void CraftingFilmstripRegion::OnFilmStripDragStarting(FilmStripCraftingItem* entry) {
    auto* dragged = qobject_cast<FilmStripCraftingElement*>(entry);
    if (!dragged)
        return;
    ForEachElementEntry(*m_filmStrip, [](FilmStripCraftingElement& e) { e.SetIsDragging(false); });
    dragged->SetIsDragging(true);
}

void CraftingFilmstripRegion::OnFilmStripDragOver(FilmStripCraftingItem* entry) {
    if (entry)
        entry->SetIsDragOver(true);
}

void CraftingFilmstripRegion::OnFilmStripDragLeave(FilmStripCraftingItem* entry) {
    if (entry)
        entry->SetIsDragOver(false);
}

void CraftingFilmstripRegion::OnFilmStripDragOverIcon(FilmStripCraftingItem* icon) {
    auto* entry = qobject_cast<FilmStripCraftingIcon*>(icon);
    if (!entry)
        return;
    if (FilmStripCraftingStartItem* start = entry->EmptyStartItem())
        start->SetIsDragOver(true);
    if (StartScrolling)
        shell::FireAndForgetSafeAsync(StartScrolling(false));
}

void CraftingFilmstripRegion::OnFilmStripDragLeaveIcon(FilmStripCraftingItem* icon) {
    auto* entry = qobject_cast<FilmStripCraftingIcon*>(icon);
    if (!entry)
        return;
    if (FilmStripCraftingStartItem* start = entry->EmptyStartItem())
        start->SetIsDragOver(false);
    if (StopScrolling)
        StopScrolling();
}

void CraftingFilmstripRegion::OnScrollRight() {
    if (StartScrolling)
        shell::FireAndForgetSafeAsync(StartScrolling(true));
}

void CraftingFilmstripRegion::OnStopScroll() {
    if (StopScrolling)
        StopScrolling();
}

void CraftingFilmstripRegion::OnFilmStripDragCompleted(FilmStripCraftingItem* entry) {
    if (auto* dragged = qobject_cast<FilmStripCraftingElement*>(entry))
        dragged->SetIsDragging(false);
    if (StopScrolling)
        StopScrolling();
    for (const std::shared_ptr<FilmStripCraftingItem>& item : m_filmStrip->items())
        item->SetIsDragOver(false);
}

void CraftingFilmstripRegion::OnFilmStripDrop(FilmStripCraftingItem* target) {
    if (StopScrolling)
        StopScrolling();
    std::vector<ICraftingDocumentElement*> selected;
    std::vector<ICraftingDocumentElement*> dragged;
    ForEachElementEntry(*m_filmStrip, [&](FilmStripCraftingElement& entry) {
        ICraftingDocumentElement* element = entry.CraftingElement();
        if (!element)
            return;
        if (entry.IsSelected()) {
            if (std::find(selected.begin(), selected.end(), element->Parent()) == selected.end())
                selected.push_back(element);
        } else if (entry.IsDragging()) {
            dragged.push_back(element);
        }
    });
    // Dragging an entry that is not selected moves that entry alone.
    const std::vector<ICraftingDocumentElement*>& moving = dragged.empty() ? selected : dragged;
    ForEachElementEntry(*m_filmStrip, [](FilmStripCraftingElement& entry) { entry.SetIsDragging(false); });
    if (moving.empty() || !target)
        return;
    ICraftingDocumentElement* targetElement = target->CraftingElement();
    InsertPosition position = InsertPosition::start;
    if (auto* icon = qobject_cast<FilmStripCraftingIcon*>(target)) {
        FilmStripCraftingStartItem* start = icon->EmptyStartItem();
        targetElement = start ? start->CraftingElement() : nullptr;
    } else if (qobject_cast<FilmStripCraftingElement*>(target)) {
        position = InsertPosition::after;
    } else if (qobject_cast<FilmStripCraftingHeader*>(target)) {
        position = targetElement && Types::IsGroupExpanded(targetElement) ? InsertPosition::start : InsertPosition::end;
    } else if (qobject_cast<FilmStripCraftingEndItem*>(target)) {
        position = InsertPosition::end;
    }
    if (!targetElement)
        return;
    OnReorderElements(targetElement, moving, position);
}

bool CraftingFilmstripRegion::OnReorderElements(ICraftingDocumentElement* target,
                                                const std::vector<ICraftingDocumentElement*>& elements,
                                                InsertPosition position) {
    document::ICraftingDocument* current = m_page.CraftingDocument();
    if (!current)
        return false;
    std::vector<int> indices;
    int targetIndex = -1;
    int index = 0;
    for (ICraftingDocumentElement* element : current->Elements()) {
        if (std::find(elements.begin(), elements.end(), element) != elements.end())
            indices.push_back(index);
        if (element == target)
            targetIndex = index;
        ++index;
    }
    return m_page.EditDocument([&](document::ICraftingDocument& edited) {
        return edited.ReorderElements(targetIndex, indices, position);
    });
}

// ---- Commands ----

shell::Command* CraftingFilmstripRegion::MakeFilmStripCommand(
    void (CraftingFilmstripRegion::*handler)(FilmStripCraftingItem*)) {
    return new shell::Command(
        [this, handler](const QVariant& entry) {
            (this->*handler)(qobject_cast<FilmStripCraftingItem*>(entry.value<QObject*>()));
        },
        {}, this);
}

shell::Command* CraftingFilmstripRegion::MakeCommand(std::function<void()> run) {
    return new shell::Command([run = std::move(run)](const QVariant&) { run(); }, {}, this);
}

shell::Command* CraftingFilmstripRegion::FilmStripDragStartingCommand() {
    return MakeFilmStripCommand(&CraftingFilmstripRegion::OnFilmStripDragStarting);
}
shell::Command* CraftingFilmstripRegion::FilmStripDragOverCommand() {
    return MakeFilmStripCommand(&CraftingFilmstripRegion::OnFilmStripDragOver);
}
shell::Command* CraftingFilmstripRegion::FilmStripDragLeaveCommand() {
    return MakeFilmStripCommand(&CraftingFilmstripRegion::OnFilmStripDragLeave);
}
shell::Command* CraftingFilmstripRegion::FilmStripDragOverIconCommand() {
    return MakeFilmStripCommand(&CraftingFilmstripRegion::OnFilmStripDragOverIcon);
}
shell::Command* CraftingFilmstripRegion::FilmStripDragLeaveIconCommand() {
    return MakeFilmStripCommand(&CraftingFilmstripRegion::OnFilmStripDragLeaveIcon);
}
shell::Command* CraftingFilmstripRegion::FilmStripDragCompletedCommand() {
    return MakeFilmStripCommand(&CraftingFilmstripRegion::OnFilmStripDragCompleted);
}
shell::Command* CraftingFilmstripRegion::FilmStripDropCommand() {
    return MakeFilmStripCommand(&CraftingFilmstripRegion::OnFilmStripDrop);
}
shell::Command* CraftingFilmstripRegion::HiddenCommand() {
    return MakeFilmStripCommand(&CraftingFilmstripRegion::OnHiddenCommand);
}
shell::Command* CraftingFilmstripRegion::LockCommand() {
    return MakeFilmStripCommand(&CraftingFilmstripRegion::OnLockFilmStripItem);
}
shell::Command* CraftingFilmstripRegion::SelectItemCommand() {
    return MakeFilmStripCommand(&CraftingFilmstripRegion::OnSelectFilmStripItem);
}
shell::Command* CraftingFilmstripRegion::SelectGroupItemCommand() {
    return new shell::Command([this](const QVariant& item) { OnSelectGroupItemCommand(item.value<QObject*>()); },
                              {}, this);
}
shell::Command* CraftingFilmstripRegion::ScrollRightCommand() {
    return MakeCommand([this] { OnScrollRight(); });
}
shell::Command* CraftingFilmstripRegion::StopScrollCommand() {
    return MakeCommand([this] { OnStopScroll(); });
}
shell::Command* CraftingFilmstripRegion::ToggleShowFilmStripCommand() {
    return MakeCommand([this] { OnToggleShowFilmStrip(); });
}

} // namespace editor
