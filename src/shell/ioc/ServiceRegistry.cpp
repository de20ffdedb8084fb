#include "shell/ioc/ServiceRegistry.h"

#include <cxxabi.h>

namespace shell {
namespace {

std::string TypeName(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

} // namespace

void ServiceRegistry::Register(std::type_index type, Factory make) {
    if (m_sealed)
        throw std::logic_error("Registration after start-up: " + TypeName(type));
    Slot& slot = m_slots[type];
    slot = Slot{std::move(make), nullptr, false, std::nullopt};
}

std::shared_ptr<void> ServiceRegistry::Resolve(std::type_index type) {
    auto it = m_slots.find(type);
    if (it == m_slots.end())
        throw MissingService(TypeName(type), "not registered");
    if (it->second.instance)
        return it->second.instance;
    if (it->second.failure)
        throw MissingService(TypeName(type), *it->second.failure);
    if (!it->second.make)
        throw MissingService(TypeName(type), "its factory gave no instance");
    if (it->second.building)
        throw MissingService(TypeName(type), "needs itself while it is being built");
    it->second.building = true;
    std::shared_ptr<void> instance;
    try {
        // The factory may register nothing but may resolve others: the map may
        // not rehash (no insertion), so `it` stays valid.
        instance = it->second.make(*this);
    } catch (const std::exception& error) {
        it->second.building = false;
        it->second.failure = std::string("its factory failed: ") + error.what();
        throw MissingService(TypeName(type), *it->second.failure);
    }
    it->second.building = false;
    if (!instance) {
        it->second.failure = "its factory gave no instance";
        throw MissingService(TypeName(type), *it->second.failure);
    }
    it->second.instance = instance;
    return instance;
}

} // namespace shell
