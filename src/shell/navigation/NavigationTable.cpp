#include "shell/navigation/NavigationTable.h"

#include <stdexcept>

namespace shell {

void NavigationTable::page(const QString& name, const QString& module, const QString& type, ViewModelFactory make) {
    add({Kind::Page, name, module, type, std::move(make)});
}

void NavigationTable::popup(const QString& name, const QString& module, const QString& type, ViewModelFactory make) {
    add({Kind::Popup, name, module, type, std::move(make)});
}

void NavigationTable::dialog(const QString& name, const QString& module, const QString& type, ViewModelFactory make) {
    add({Kind::Dialog, name, module, type, std::move(make)});
}

void NavigationTable::regionView(const QString& name, const QString& module, const QString& type,
                                 ViewModelFactory make) {
    add({Kind::RegionView, name, module, type, std::move(make)});
}

void NavigationTable::navigationContainer() {
    add({Kind::Page, QString::fromLatin1(NavigationContainer), {}, {}, {}});
}

void NavigationTable::add(Row row) {
    auto& index = row.kind == Kind::Dialog ? m_dialogs : row.kind == Kind::RegionView ? m_regionViews : m_pages;
    if (index.count(row.name))
        throw std::logic_error("Registered twice: " + row.name.toStdString());
    index[row.name] = m_rows.size();
    m_rows.push_back(std::move(row));
}

const NavigationTable::Row* NavigationTable::find(const std::map<QString, size_t>& index, const QString& name) const {
    const auto it = index.find(name);
    return it == index.end() ? nullptr : &m_rows[it->second];
}

const NavigationTable::Row* NavigationTable::findPage(const QString& name) const { return find(m_pages, name); }
const NavigationTable::Row* NavigationTable::findDialog(const QString& name) const { return find(m_dialogs, name); }
const NavigationTable::Row* NavigationTable::findRegionView(const QString& name) const {
    return find(m_regionViews, name);
}

} // namespace shell
