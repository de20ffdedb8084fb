#pragma once
// One row of the mat lists: the mat, its name and size in millimetres, and
// whether it is the chosen one.
#include "cutter/machines/CraftingMachineSize.h"
#include "editor/catalogue/CraftingMatItem.h"
#include "shell/viewmodels/BindableBase.h"

#include <QtQml/qqmlregistration.h>

namespace editor {

class CraftingProjectMatItem : public shell::BindableBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by view models")
    Q_PROPERTY(QString MatIcon READ MatIcon WRITE SetMatIcon NOTIFY MatIconChanged)
    Q_PROPERTY(QString Text READ Text CONSTANT)
    Q_PROPERTY(QString MetricText READ MetricText CONSTANT)
    Q_PROPERTY(bool IsSelected READ IsSelected WRITE SetIsSelected NOTIFY IsSelectedChanged)
public:
    CraftingProjectMatItem(const QString& key, float height, float width, const QString& matIcon,
                           const QString& matImage, const QString& text, const QString& metricText,
                           QObject* parent = nullptr);

    const CraftingMatItem& CraftingMat() const { return m_craftingMat; }
    const QString& MatIcon() const { return m_matIcon; }
    void SetMatIcon(const QString& value) { SetProperty(m_matIcon, value, &CraftingProjectMatItem::MatIconChanged); }
    const QString& Text() const { return m_text; }
    const QString& MetricText() const { return m_metricText; }
    bool IsSelected() const { return m_isSelected; }
    void SetIsSelected(bool value) { SetProperty(m_isSelected, value, &CraftingProjectMatItem::IsSelectedChanged); }

    // Only the mat's width counts: up to 12 inches on a 12-inch machine, up to
    // 24 on a 24-inch one, anything on an unknown one, nothing on the rest.
    bool FitsMachineSize(cutter::CraftingMachineSize machineSize) const;

signals:
    void MatIconChanged();
    void IsSelectedChanged();

private:
    const CraftingMatItem m_craftingMat;
    QString m_matIcon;
    QString m_text;
    QString m_metricText;
    bool m_isSelected = false;
};

} // namespace editor
