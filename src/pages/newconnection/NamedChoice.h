#pragma once
// A row of the wizard's lists: the name it shows, written once before it is
// listed, and its selection flag.
#include "shell/viewmodels/BindableBase.h"

#include <QtQml/qqmlregistration.h>

namespace pages {

class NamedChoice : public shell::BindableBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the wizard")
    Q_PROPERTY(QString Name READ Name CONSTANT)
    Q_PROPERTY(bool IsSelected READ IsSelected WRITE SetIsSelected NOTIFY IsSelectedChanged)
public:
    explicit NamedChoice(QString name = {}) : m_name(std::move(name)) {}

    QString Name() const { return m_name; }
    bool IsSelected() const { return m_isSelected; }
    void SetIsSelected(bool value) { SetProperty(m_isSelected, value, &NamedChoice::IsSelectedChanged); }

signals:
    void IsSelectedChanged();

private:
    QString m_name;
    bool m_isSelected = false;
};

} // namespace pages
