#pragma once
// The application's navigation table without some of its rows, so a test can
// put stand-ins (recording pages, stand-in layouts) under those names.
#include "app/AppNavigationTable.h"
#include "shell/navigation/NavigationTable.h"

#include <QStringList>

namespace {

inline shell::NavigationTable AppTableWithout(const QStringList& names) {
    using Kind = shell::NavigationTable::Kind;
    const shell::NavigationTable application = app::MakeNavigationTable();
    shell::NavigationTable table;
    for (const shell::NavigationTable::Row& row : application.rows()) {
        if (row.module.isEmpty())
            table.navigationContainer();
        else if (names.contains(row.name))
            continue;
        else if (row.kind == Kind::Page)
            table.page(row.name, row.module, row.type, row.makeViewModel);
        else if (row.kind == Kind::Popup)
            table.popup(row.name, row.module, row.type, row.makeViewModel);
        else if (row.kind == Kind::RegionView)
            table.regionView(row.name, row.module, row.type, row.makeViewModel);
        else
            table.dialog(row.name, row.module, row.type, row.makeViewModel);
    }
    return table;
}

} // namespace
