#pragma once
// The services container: one lazily built instance per interface, built by a
// factory that resolves its own dependencies from the registry. View models
// never see it; the composition root's factories resolve into constructors.
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <typeindex>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace shell {

// Resolving a service that is absent, whose factory failed, or that needs
// itself while it is being built.
class MissingService : public std::runtime_error {
public:
    MissingService(const std::string& service, const std::string& why)
        : std::runtime_error("Service " + service + ": " + why), m_service(service) {}
    const std::string& Service() const { return m_service; }

private:
    std::string m_service;
};

class ServiceRegistry {
public:
    template <class I, class Impl = I>
    void addSingleton(std::type_identity_t<std::function<std::shared_ptr<Impl>(ServiceRegistry&)>> make) {
        Register(typeid(I), [make = std::move(make)](ServiceRegistry& r) -> std::shared_ptr<void> {
            return std::static_pointer_cast<I>(make(r));
        });
    }

    template <class I>
    void addInstance(std::shared_ptr<I> instance) {
        Register(typeid(I), nullptr);
        m_slots[typeid(I)].instance = std::move(instance);
    }

    // Alias resolves to I's instance (one object under two names).
    template <class Alias, class I>
    void addAlias() {
        Register(typeid(Alias), [](ServiceRegistry& r) -> std::shared_ptr<void> {
            return std::static_pointer_cast<Alias>(r.resolve<I>());
        });
    }

    template <class I>
    bool contains() const { return m_slots.count(typeid(I)) != 0; }

    // Throws MissingService naming I.
    template <class I>
    std::shared_ptr<I> resolve() {
        return std::static_pointer_cast<I>(Resolve(typeid(I)));
    }

    // Null when absent or when its factory threw.
    template <class I>
    std::shared_ptr<I> tryResolve() {
        try {
            return resolve<I>();
        } catch (const std::exception&) {
            return nullptr;
        }
    }

    // No registration after start-up.
    void seal() { m_sealed = true; }
    bool isSealed() const { return m_sealed; }

private:
    using Factory = std::function<std::shared_ptr<void>(ServiceRegistry&)>;
    struct Slot {
        Factory make;
        std::shared_ptr<void> instance;
        bool building = false;
        // Why the factory failed; it is not called again.
        std::optional<std::string> failure;
    };

    void Register(std::type_index type, Factory make);
    std::shared_ptr<void> Resolve(std::type_index type);

    std::unordered_map<std::type_index, Slot> m_slots;
    bool m_sealed = false;
};

} // namespace shell
