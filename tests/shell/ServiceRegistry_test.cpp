#include "shell/ioc/ServiceRegistry.h"

#include <gtest/gtest.h>

using shell::MissingService;
using shell::ServiceRegistry;

namespace {

struct IApi {
    virtual ~IApi() = default;
};
struct Api : IApi {};
struct Counter {
    int built = 0;
};
struct Service {};
struct NeedsOther {};
struct Other {};

TEST(ServiceRegistryTest, SingletonsAreBuiltOnFirstResolutionAndOnlyOnce) {
    ServiceRegistry registry;
    int built = 0;
    registry.addSingleton<Service>([&](ServiceRegistry&) {
        ++built;
        return std::make_shared<Service>();
    });
    EXPECT_EQ(built, 0);
    auto first = registry.resolve<Service>();
    auto second = registry.resolve<Service>();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(first, second);
}

TEST(ServiceRegistryTest, AnAliasSharesTheInstanceOfItsTarget) {
    ServiceRegistry registry;
    registry.addSingleton<Api>([](ServiceRegistry&) { return std::make_shared<Api>(); });
    registry.addAlias<IApi, Api>();
    EXPECT_EQ(registry.resolve<IApi>().get(), static_cast<IApi*>(registry.resolve<Api>().get()));
}

TEST(ServiceRegistryTest, AFailingFactoryGivesNoInstance) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<Service>(ServiceRegistry&)> factory;
        const char* why;
    };
    const Case cases[] = {
        {"throws", [](ServiceRegistry&) -> std::shared_ptr<Service> { throw std::runtime_error("no disk"); },
         "its factory failed: no disk"},
        {"guarded, gives null", [](ServiceRegistry&) { return std::shared_ptr<Service>(); },
         "its factory gave no instance"},
    };
    for (const Case& c : cases) {
        ServiceRegistry registry;
        registry.addSingleton<Service>(c.factory);
        EXPECT_EQ(registry.tryResolve<Service>(), nullptr) << c.what;
        try {
            registry.resolve<Service>();
            ADD_FAILURE() << c.what << ": resolved";
        } catch (const MissingService& missing) {
            EXPECT_NE(std::string(missing.what()).find(c.why), std::string::npos) << missing.what();
            EXPECT_NE(missing.Service().find("Service"), std::string::npos) << missing.Service();
        }
    }
}

TEST(ServiceRegistryTest, AnUnregisteredServiceIsNamedWhenMissing) {
    ServiceRegistry registry;
    EXPECT_EQ(registry.tryResolve<Other>(), nullptr);
    try {
        registry.resolve<Other>();
        ADD_FAILURE() << "resolved";
    } catch (const MissingService& missing) {
        EXPECT_NE(std::string(missing.what()).find("Other: not registered"), std::string::npos) << missing.what();
    }
}

TEST(ServiceRegistryTest, ACycleIsNamedInsteadOfRecursingForEver) {
    ServiceRegistry registry;
    registry.addSingleton<NeedsOther>([](ServiceRegistry& r) {
        r.resolve<Other>();
        return std::make_shared<NeedsOther>();
    });
    registry.addSingleton<Other>([](ServiceRegistry& r) {
        r.resolve<NeedsOther>();
        return std::make_shared<Other>();
    });
    try {
        registry.resolve<NeedsOther>();
        ADD_FAILURE() << "resolved";
    } catch (const MissingService& missing) {
        EXPECT_NE(std::string(missing.what()).find("NeedsOther: needs itself while it is being built"),
                  std::string::npos)
            << missing.what();
    }
}

TEST(ServiceRegistryTest, InstancesAreKeptAndNothingRegistersAfterSealing) {
    ServiceRegistry registry;
    auto counter = std::make_shared<Counter>();
    registry.addInstance<Counter>(counter);
    EXPECT_EQ(registry.resolve<Counter>(), counter);
    registry.seal();
    EXPECT_THROW(registry.addInstance<Service>(std::make_shared<Service>()), std::logic_error);
    EXPECT_FALSE(registry.contains<Service>());
}

} // namespace
