#pragma once
// The editor's film strip: every edit rebuilds the entries and appends them
// one per 50 ms tick; a document of 8 or more leaves waits a second first, so
// a burst of edits fills the strip once. A hidden strip is not kept up to date.
// Edits go through the page's edit pipeline; the page's edit tail calls
// PopulateFilmstripOnly.
#include "document/CraftingEnumerations.h"
#include "editor/filmstrip/FilmStripCollection.h"
#include "editor/filmstrip/FilmStripCraftingEntries.h"
#include "shell/viewmodels/BindableBase.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace document {
class ICraftingDocument;
class ICraftingDocumentElement;
}
namespace shell {
class Command;
}

namespace editor {

class CraftingMachineCanvasPageViewModel;
class FilmstripBatchUpdater;

class CraftingFilmstripRegion : public shell::BindableBase {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(editor::FilmStripCollection* FilmStrip READ FilmStrip NOTIFY FilmStripChanged)
    Q_PROPERTY(editor::FilmStripCraftingIcon* IconFilmStripItem READ IconFilmStripItem CONSTANT)
    Q_PROPERTY(bool ShowFilmStrip READ ShowFilmStrip WRITE SetShowFilmStrip NOTIFY ShowFilmStripChanged)
    Q_PROPERTY(bool IsFilmstripSpinnerVisible READ IsFilmstripSpinnerVisible NOTIFY IsFilmstripSpinnerVisibleChanged)
    Q_PROPERTY(shell::Command* FilmStripDragStarting READ FilmStripDragStartingCommand CONSTANT)
    Q_PROPERTY(shell::Command* FilmStripDragOver READ FilmStripDragOverCommand CONSTANT)
    Q_PROPERTY(shell::Command* FilmStripDragLeave READ FilmStripDragLeaveCommand CONSTANT)
    Q_PROPERTY(shell::Command* FilmStripDragOverIcon READ FilmStripDragOverIconCommand CONSTANT)
    Q_PROPERTY(shell::Command* FilmStripDragLeaveIcon READ FilmStripDragLeaveIconCommand CONSTANT)
    Q_PROPERTY(shell::Command* FilmStripDragCompleted READ FilmStripDragCompletedCommand CONSTANT)
    Q_PROPERTY(shell::Command* FilmStripDrop READ FilmStripDropCommand CONSTANT)
    Q_PROPERTY(shell::Command* HiddenCommand READ HiddenCommand CONSTANT)
    Q_PROPERTY(shell::Command* LockCommand READ LockCommand CONSTANT)
    Q_PROPERTY(shell::Command* ScrollRightCommand READ ScrollRightCommand CONSTANT)
    Q_PROPERTY(shell::Command* StopScrollCommand READ StopScrollCommand CONSTANT)
    Q_PROPERTY(shell::Command* ToggleShowFilmStrip READ ToggleShowFilmStripCommand CONSTANT)
    Q_PROPERTY(shell::Command* SelectItemCommand READ SelectItemCommand CONSTANT)
    Q_PROPERTY(shell::Command* SelectGroupItemCommand READ SelectGroupItemCommand CONSTANT)

public:
    using FilmStripItems = std::vector<std::shared_ptr<FilmStripCraftingItem>>;
    // Period of a population step and the ticks a large document waits.
    static constexpr int FilmstripStepMs = 50;
    static constexpr int FilmstripSlowStartTicks = 20;
    static constexpr int FilmstripQuickLeafLimit = 8;

    explicit CraftingFilmstripRegion(CraftingMachineCanvasPageViewModel& page);
    ~CraftingFilmstripRegion() override;

    FilmStripCollection* FilmStrip() const { return m_filmStrip; }
    FilmStripCraftingIcon* IconFilmStripItem() const { return m_iconFilmStripItem.get(); }
    bool ShowFilmStrip() const { return m_showFilmStrip; }
    // Stores the value, then always raises "IsFilmstripSpinnerVisible".
    void SetShowFilmStrip(bool value);
    bool IsFilmstripSpinnerVisible() const { return m_isFilmstripSpinnerVisibleCounter.load() > 0 && m_showFilmStrip; }
    int FilmstripUpdateCounter() const { return _filmstripUpdateCounter; }

    // Also the strip's own fill once shown: no edit, so no autosave.
    Q_INVOKABLE void PopulateFilmstripOnly();
    // Entries made before an edit replaced the tree answer no element after it.
    void RetireFilmstripTree();
    // The entries for the document, start placeholder first; `start` gets it.
    void CalculateFilmstripItemsForPopulate(FilmStripItems& list, std::shared_ptr<FilmStripCraftingStartItem>& start,
                                            document::ICraftingDocument& document) const;
    void StartSlowFilmstripUpdate(std::shared_ptr<FilmstripBatchUpdater> updater, bool startQuickly);
    Q_INVOKABLE void FilmStripItemsHighlightAfterSelectionChange();
    // One undo entry; false when the document refused (nothing recorded).
    bool OnReorderElements(document::ICraftingDocumentElement* target,
                           const std::vector<document::ICraftingDocumentElement*>& elements,
                           document::InsertPosition position);
    Q_INVOKABLE void OnFilmStripDragStarting(editor::FilmStripCraftingItem* entry);
    Q_INVOKABLE void OnFilmStripDragOver(editor::FilmStripCraftingItem* entry);
    Q_INVOKABLE void OnFilmStripDragLeave(editor::FilmStripCraftingItem* entry);
    Q_INVOKABLE void OnFilmStripDragOverIcon(editor::FilmStripCraftingItem* icon);
    Q_INVOKABLE void OnFilmStripDragLeaveIcon(editor::FilmStripCraftingItem* icon);
    Q_INVOKABLE void OnFilmStripDragCompleted(editor::FilmStripCraftingItem* entry);
    Q_INVOKABLE void OnFilmStripDrop(editor::FilmStripCraftingItem* target);
    // The eye icon: no undo entry.
    Q_INVOKABLE void OnHiddenCommand(editor::FilmStripCraftingItem* entry);
    // The lock icon: clears the entry's highlight, then the element's lock toggle.
    Q_INVOKABLE void OnLockFilmStripItem(editor::FilmStripCraftingItem* entry);
    // A tapped cell and a tapped group header.
    Q_INVOKABLE void OnSelectFilmStripItem(editor::FilmStripCraftingItem* entry);
    Q_INVOKABLE void OnSelectGroupItemCommand(QObject* item);
    Q_INVOKABLE void OnScrollRight();
    Q_INVOKABLE void OnStopScroll();
    Q_INVOKABLE void OnToggleShowFilmStrip();
    void StartSpinner(bool startNotStop);
    void SetFilmStripSource();
    // Set by the strip view: true scrolls towards the end of the strip.
    std::function<QCoro::Task<>(bool)> StartScrolling;
    std::function<void()> StopScrolling;
    shell::Command* FilmStripDragStartingCommand();
    shell::Command* FilmStripDragOverCommand();
    shell::Command* FilmStripDragLeaveCommand();
    shell::Command* FilmStripDragOverIconCommand();
    shell::Command* FilmStripDragLeaveIconCommand();
    shell::Command* FilmStripDragCompletedCommand();
    shell::Command* FilmStripDropCommand();
    shell::Command* HiddenCommand();
    shell::Command* LockCommand();
    shell::Command* ScrollRightCommand();
    shell::Command* StopScrollCommand();
    shell::Command* ToggleShowFilmStripCommand();
    shell::Command* SelectItemCommand();
    shell::Command* SelectGroupItemCommand();

signals:
    void FilmStripChanged();
    void ShowFilmStripChanged();
    void IsFilmstripSpinnerVisibleChanged();

private:
    shell::Command* MakeFilmStripCommand(void (CraftingFilmstripRegion::*handler)(FilmStripCraftingItem*));
    shell::Command* MakeCommand(std::function<void()> run);
    CraftingMachineCanvasPageViewModel& m_page;
    QPointer<FilmStripCollection> m_filmStrip{new FilmStripCollection(this)};
    std::unique_ptr<FilmStripCraftingIcon> m_iconFilmStripItem{std::make_unique<FilmStripCraftingIcon>()};
    bool m_showFilmStrip = false;
    int _filmstripUpdateCounter = 0;
    std::atomic<int> m_isFilmstripSpinnerVisibleCounter{0};
    std::shared_ptr<const int> m_filmstripTree{std::make_shared<const int>(0)};
    // Set while the eye and lock icons run the tail: they change flags, not the tree.
    bool m_filmstripTreeKept = false;
};

} // namespace editor
