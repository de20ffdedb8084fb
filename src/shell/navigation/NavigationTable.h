#pragma once
// Names to QML types and view-model factories: pages, popups, dialogs and
// region views. A row without a factory gives its view no view model; a
// factory builds a new view model per navigation.
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace shell {

class ServiceRegistry;

class NavigationTable {
public:
    enum class Kind { Page, Popup, Dialog, RegionView };
    using ViewModelFactory = std::function<std::unique_ptr<QObject>(ServiceRegistry&)>;

    struct Row {
        Kind kind = Kind::Page;
        QString name;
        QString module;  // QML module URI; empty for the navigation container
        QString type;    // QML type name
        ViewModelFactory makeViewModel;
    };

    static constexpr const char* NavigationContainer = "NavigationPage";

    void page(const QString& name, const QString& module, const QString& type, ViewModelFactory make = {});
    void popup(const QString& name, const QString& module, const QString& type, ViewModelFactory make = {});
    void dialog(const QString& name, const QString& module, const QString& type, ViewModelFactory make = {});
    void regionView(const QString& name, const QString& module, const QString& type, ViewModelFactory make = {});
    // The navigation container ("NavigationPage"): it holds pushed pages.
    void navigationContainer();

    // Pages and popups share one namespace; dialogs and region views have their own.
    const Row* findPage(const QString& name) const;
    const Row* findDialog(const QString& name) const;
    const Row* findRegionView(const QString& name) const;

    // Every row, in registration order.
    const std::vector<Row>& rows() const { return m_rows; }

private:
    void add(Row row);
    const Row* find(const std::map<QString, size_t>& index, const QString& name) const;

    std::vector<Row> m_rows;
    std::map<QString, size_t> m_pages;
    std::map<QString, size_t> m_dialogs;
    std::map<QString, size_t> m_regionViews;
};

} // namespace shell
