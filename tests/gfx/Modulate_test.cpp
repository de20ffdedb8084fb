// The modulate blend of a solid colour: premultiplied channels multiplied
// channel by channel in either premultiplied byte order, transparent pixels
// kept transparent, other pixel kinds refused.
#include "gfx/Bitmap.h"
#include "gfx/Modulate.h"

#include <gtest/gtest.h>

using namespace gfx;

TEST(Modulate, MultipliesPremultipliedChannelsInEitherByteOrder) {
    struct Case {
        const char* what;
        Color pixel; // unpremultiplied, as getPixel reads it
        Color tint;
        Color expected;
    };
    const Case cases[] = {
        {"white takes the tint", 0xFFFFFFFFu, 0xFF204080u, 0xFF204080u},
        {"black stays black", 0xFF000000u, 0xFF204080u, 0xFF000000u},
        {"channels multiply", 0xFF808080u, 0xFFFF8000u, 0xFF804000u},
        {"the tint's alpha scales alpha", 0xFFFFFFFFu, 0x80FF0000u, 0x80FF0000u},
        {"half-covered pixels keep their cover", 0x80FFFFFFu, 0xFF00FF00u, 0x8000FF00u},
        {"transparent stays transparent", 0x00000000u, 0xFF336699u, 0x00000000u},
    };
    for (const ColorType type : {ColorType::RGBA8888Premul, ColorType::ARGB32Premul}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (type == ColorType::ARGB32Premul ? " (ARGB)" : " (RGBA)"));
            Bitmap bitmap = Bitmap::make(3, 2, type);
            bitmap.eraseColor(c.pixel);
            ASSERT_TRUE(modulate(bitmap, c.tint));
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x) {
                    const Color got = bitmap.getPixel(x, y);
                    // Unpremultiplying a half-covered pixel rounds by a step.
                    for (int shift : {24, 16, 8, 0})
                        EXPECT_NEAR(int((got >> shift) & 0xFF), int((c.expected >> shift) & 0xFF), 2)
                            << std::hex << got << " at " << x << "," << y;
                }
        }
    }
}

TEST(Modulate, RefusesPixelsThatAreNotPremultiplied) {
    for (const ColorType type : {ColorType::RGBA8888Unpremul, ColorType::Alpha8, ColorType::RGB888x}) {
        Bitmap bitmap = Bitmap::make(2, 2, type);
        bitmap.eraseColor(0xFFFFFFFFu);
        const Color before = bitmap.getPixel(1, 1);
        EXPECT_FALSE(modulate(bitmap, 0xFF102030u));
        EXPECT_EQ(bitmap.getPixel(1, 1), before);
    }
    Bitmap empty;
    EXPECT_FALSE(modulate(empty, 0xFF102030u));
}
