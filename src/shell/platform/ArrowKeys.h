#pragma once
// The arrow keys as menu members: Right, Left, Up and Down publish
// RightClickEvent with RightKey, LeftKey, UpKey and DownKey for the editor.
// An application event filter that never consumes the key; nothing is
// published while an item of the editor's top toolbar is selected, a text
// field has the focus (the arrows then move its cursor, not the design) or
// anything covers the editor.
#include <QObject>

namespace shell {

class ServiceRegistry;

class ArrowKeys final : public QObject {
public:
    // The event aggregator is taken from the registry at each key.
    explicit ArrowKeys(ServiceRegistry& registry) : m_registry(registry) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ServiceRegistry& m_registry;
};

} // namespace shell
