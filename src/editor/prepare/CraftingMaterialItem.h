#pragma once
// One row of the material lists: the material's key and name, whether it is
// the chosen one, and (on the project page) its cutting parameters, copied
// from its catalogue entry.
#include "editor/catalogue/MaterialToolSettings.h"
#include "shell/viewmodels/BindableBase.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace editor {

class CraftingMaterialItem : public shell::BindableBase, public MaterialToolSettings {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by view models")
    Q_PROPERTY(QString Key READ Key WRITE SetKey NOTIFY KeyChanged)
    Q_PROPERTY(QString Text READ Text WRITE SetText NOTIFY TextChanged)
    Q_PROPERTY(bool IsSelected READ IsSelected WRITE SetIsSelected NOTIFY IsSelectedChanged)
public:
    using BindableBase::BindableBase;

    const QString& Key() const { return m_key; }
    void SetKey(const QString& value) { SetProperty(m_key, value, &CraftingMaterialItem::KeyChanged); }
    const QString& Text() const { return m_text; }
    void SetText(const QString& value) { SetProperty(m_text, value, &CraftingMaterialItem::TextChanged); }
    bool IsSelected() const { return m_isSelected; }
    void SetIsSelected(bool value) { SetProperty(m_isSelected, value, &CraftingMaterialItem::IsSelectedChanged); }

signals:
    void KeyChanged();
    void TextChanged();
    void IsSelectedChanged();

private:
    QString m_key;
    QString m_text;
    bool m_isSelected = false;
};

// Material items travel in navigation parameters shared, so a result outlives its popup.
using CraftingMaterialItemPtr = std::shared_ptr<CraftingMaterialItem>;

} // namespace editor

Q_DECLARE_METATYPE(editor::CraftingMaterialItemPtr)
