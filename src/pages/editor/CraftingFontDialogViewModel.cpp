#include "pages/editor/CraftingFontDialogViewModel.h"

#include "editor/lettering/ICraftingFontProvider.h"
#include "shell/II18n.h"

namespace editor {

CraftingFontDialogViewModel::CraftingFontDialogViewModel(shell::INavigationService& navigation,
                                                         shell::ClickHandler& clickHandler,
                                                         std::shared_ptr<ICraftingFontProvider> fontProvider,
                                                         std::shared_ptr<shell::II18n> i18n, QObject* parent)
    : shell::BindableBaseEx(navigation, clickHandler, parent),
      m_fontItemsSource(new ObjectListModel(CraftingFontItem::staticMetaObject, this)) {
    const QString key = QStringLiteral("crafting_font_preview_sample_text");
    const QString fallback = i18n ? i18n->GetString(key) : key;
    // Made once: the list does not change while the dialog lives.
    if (fontProvider) {
        for (CraftingFontPtr& font : fontProvider->GetFonts())
            m_fontItemsSource->append(std::make_shared<CraftingFontItem>(std::move(font), fallback));
    }
}

CraftingFontDialogViewModel::~CraftingFontDialogViewModel() = default;

CraftingFontItem* CraftingFontDialogViewModel::Row(int row) const {
    return qobject_cast<CraftingFontItem*>(m_fontItemsSource->at(row));
}

void CraftingFontDialogViewModel::SetSelectedFontItem(CraftingFontItem* item) {
    if (m_selectedFontItem != item) {
        m_selectedFontItem = item;
        RaisePropertyChanged("SelectedFontItem");
    }
    for (const std::shared_ptr<QObject>& row : m_fontItemsSource->items())
        static_cast<CraftingFontItem*>(row.get())->SetIsSelected(row.get() == item);
}

shell::Command* CraftingFontDialogViewModel::FontItemTappedCmd() {
    return new shell::Command([this](const QVariant& row) { OnFontItemTapped(row); }, {}, this);
}

shell::Command* CraftingFontDialogViewModel::CloseCmd() {
    return new shell::Command([this](const QVariant& how) { OnClose(how); }, {}, this);
}

void CraftingFontDialogViewModel::OnFontItemTapped(const QVariant& row) {
    auto* item = qobject_cast<CraftingFontItem*>(row.value<QObject*>());
    // Only rows of this dialog count.
    if (item && m_fontItemsSource->indexOf(item) < 0)
        item = nullptr;
    SetSelectedFontItem(item);
}

void CraftingFontDialogViewModel::OnClose(const QVariant& how) {
    // A whole number, as QML passes it (an integer or a double).
    const int type = how.typeId();
    if (type != QMetaType::Int && type != QMetaType::LongLong && type != QMetaType::UInt &&
        type != QMetaType::ULongLong && type != QMetaType::Double)
        return;
    const double value = how.toDouble();
    if (value == 0) {
        RequestClose({});
    } else if (value == 1) {
        const CraftingFontPtr font = m_selectedFontItem ? m_selectedFontItem->Font() : nullptr;
        RequestClose({{FontItemKey(), QVariant::fromValue(font)}});
    }
}

void CraftingFontDialogViewModel::OnDialogOpened(const shell::NavigationParameters& parameters) {
    const QVariant passed = parameters.Value(FontItemKey());
    const CraftingFontPtr font =
        passed.metaType() == QMetaType::fromType<CraftingFontPtr>() ? passed.value<CraftingFontPtr>() : nullptr;
    CraftingFontItem* chosen = m_fontItemsSource->rowCount() > 0 ? Row(0) : nullptr;
    for (const std::shared_ptr<QObject>& row : m_fontItemsSource->items()) {
        auto* item = static_cast<CraftingFontItem*>(row.get());
        if (font && item->Font() == font) {
            chosen = item;
            break;
        }
    }
    SetSelectedFontItem(chosen);
    ++m_needsScroll;
    RaisePropertyChanged("NeedsScroll");
}

void CraftingFontDialogViewModel::OnDialogClosed() {
    if (!m_dialogIsFinished) {
        m_dialogIsFinished = true;
        RaisePropertyChanged("DialogIsFinished");
    }
}

} // namespace editor
