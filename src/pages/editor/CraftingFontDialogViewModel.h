#pragma once
// The font dialog: a row with a preview for every font offered for lettering,
// the font the caller passed marked, and the tapped font handed back on OK.
// Fonts keep their identity: the answer is the very object GetFonts gave.
#include "pages/editor/CraftingFontItem.h"
#include "editor/prepare/ObjectListModel.h"
#include "shell/dialogs/IDialogAware.h"
#include "shell/viewmodels/BindableBaseEx.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace shell {
class II18n;
}

namespace editor {

class ICraftingFontProvider;

class CraftingFontDialogViewModel : public shell::BindableBaseEx, public shell::IDialogAware {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the dialog service")
    Q_PROPERTY(editor::ObjectListModel* FontItemsSource READ FontItemsSource CONSTANT)
    Q_PROPERTY(editor::CraftingFontItem* SelectedFontItem READ SelectedFontItem WRITE SetSelectedFontItem NOTIFY
                   SelectedFontItemChanged)
    Q_PROPERTY(int NeedsScroll READ NeedsScroll NOTIFY NeedsScrollChanged)
    Q_PROPERTY(bool DialogIsFinished READ DialogIsFinished NOTIFY DialogIsFinishedChanged)
    Q_PROPERTY(QString FontItemKey READ FontItemKey CONSTANT)
    Q_PROPERTY(shell::Command* FontItemTappedCmd READ FontItemTappedCmd CONSTANT)
    Q_PROPERTY(shell::Command* CloseCmd READ CloseCmd CONSTANT)
public:
    static constexpr const char* FontItemKeyName = "FontItemKey";

    CraftingFontDialogViewModel(shell::INavigationService& navigation, shell::ClickHandler& clickHandler,
                                std::shared_ptr<ICraftingFontProvider> fontProvider,
                                std::shared_ptr<shell::II18n> i18n, QObject* parent = nullptr);
    ~CraftingFontDialogViewModel() override;

    ObjectListModel* FontItemsSource() const { return m_fontItemsSource; }
    CraftingFontItem* Row(int row) const;
    CraftingFontItem* SelectedFontItem() const { return m_selectedFontItem; }
    // Marks exactly that row (none for null) as selected.
    void SetSelectedFontItem(CraftingFontItem* item);
    int NeedsScroll() const { return m_needsScroll; }
    bool DialogIsFinished() const { return m_dialogIsFinished; }
    static QString FontItemKey() { return QString::fromLatin1(FontItemKeyName); }

    // A new command object on every read.
    shell::Command* FontItemTappedCmd();
    shell::Command* CloseCmd();
    void OnFontItemTapped(const QVariant& row);
    // 0 closes without an answer, 1 with the selected row's font; anything else does nothing.
    void OnClose(const QVariant& how);

    void OnDialogOpened(const shell::NavigationParameters& parameters) override;
    bool CanCloseDialog() override { return true; }
    void OnDialogClosed() override;

signals:
    void SelectedFontItemChanged();
    void NeedsScrollChanged();
    void DialogIsFinishedChanged();

private:
    ObjectListModel* m_fontItemsSource;
    QPointer<CraftingFontItem> m_selectedFontItem;
    int m_needsScroll = 0;
    bool m_dialogIsFinished = false;
};

} // namespace editor
