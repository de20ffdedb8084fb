import QtQuick
import Stitchwork.Shell
import Stitchwork.Controls
import Stitchwork.Editor
import Stitchwork.Pages

// The material choice of the material step and the material popup: the family
// drop-down, the framed material list, a divider and the search box, 24 apart.
Item {
    id: filter

    property PrepareProjectViewModel vm
    property string noMatchText
    property string familyTopic
    property string listTopic
    property string searchTopic

    // The row of the family with that key (the drop-down hands back its roles).
    function familyRow(key) {
        const items = filter.vm.MaterialItems;
        for (let row = 0; row < items.count; ++row) {
            if (items.at(row).Key === key)
                return row;
        }
        return -1;
    }

    PickerEx {
        id: families
        objectName: "materialFamilies"
        width: parent.width
        height: 44
        fontSize: 14
        itemsSource: filter.vm?.MaterialItems ?? null
        selectedItem: filter.vm?.SelectedMaterial ?? null
        displayMember: "Text"
        enabled: filter.vm?.CanChangeMaterialType ?? false
        HelpView.topic: filter.familyTopic
        onSelectionChosen: (item) => {
            const row = filter.familyRow(item.Key);
            if (row < 0)
                return;
            filter.vm.SelectedMaterial = filter.vm.MaterialItems.at(row);
            filter.vm.SelectedMaterialChanged();
        }
    }
    PrepareProjectMaterialList {
        id: materials
        objectName: "materialFrame"
        anchors { left: parent.left; right: parent.right; top: families.bottom; bottom: search.top
                  topMargin: 24; bottomMargin: 24 }
        vm: filter.vm
        noMatchText: filter.noMatchText
        listTopic: filter.listTopic
    }
    Column {
        id: search
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        spacing: 24
        AppBox {
            width: parent.width
            styleClass: ["PanelDivider"]
        }
        SearchText {
            objectName: "MaterialSearch"
            width: parent.width
            value: filter.vm?.MaterialSearchText ?? ""
            HelpView.topic: filter.searchTopic
            onValueChanged: {
                if (!filter.vm || filter.vm.MaterialSearchText === value)
                    return;
                filter.vm.MaterialSearchText = value;
                filter.vm.MaterialSearchTextChanged();
            }
        }
    }
}
