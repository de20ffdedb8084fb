#pragma once
// The left-menu binding contract: the entries a page binds by index and the
// action one of them runs when pressed.
namespace editor {

class ObjectListModel;
class ToolbarItems;

class ITopLeftBarViewModel {
public:
    virtual ~ITopLeftBarViewModel() = default;
    virtual ObjectListModel* TopLeftBarItemSource() const = 0;
    virtual void TopLeftBarSelectedCommand(ToolbarItems* item) = 0;
};

} // namespace editor
