#include "core/CollectionExt.h"

#include <gtest/gtest.h>

namespace {

namespace CollectionExt = core::CollectionExt;

TEST(CollectionExt, FindTakesTheFirstExactKey) {
    const QList<std::pair<QString, QString>> pairs = {
        {"Result", "a"}, {"result", "b"}, {"result", "c"}, {"token", ""}};
    EXPECT_EQ(CollectionExt::Find(&pairs, QStringLiteral("result")), QStringLiteral("b"));
    EXPECT_EQ(CollectionExt::Find(&pairs, QStringLiteral("token")), QString());
    EXPECT_EQ(CollectionExt::Find(&pairs, QStringLiteral("resul")), std::nullopt);
    EXPECT_EQ(CollectionExt::Find(nullptr, QStringLiteral("result")), std::nullopt);
}

} // namespace
