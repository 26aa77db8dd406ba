#pragma once
#include <gtest/gtest.h>

#include <ostream>

#include "content/kit/paint/Picture.h"

namespace engine {

/// How GoogleTest shows a pixel in failure messages.
inline void PrintTo(const Rgba8& p, std::ostream* os) {
    *os << "rgba(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}

}  // namespace engine

namespace paint_test {

using content::kit::paint::Mask;
using content::kit::paint::Shape;

/// Coverage of `shape` over a size x size field of pixels.
inline Mask cover(const Shape& shape, int size = 128) { return content::kit::paint::rasterize(shape, {0, 0, size, size}); }

/// Bytes equal to within `tolerance` per channel.
inline ::testing::AssertionResult nearPixel(engine::Rgba8 actual, engine::Rgba8 expected, int tolerance = 1) {
    auto off = [tolerance](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) || off(actual.a, expected.a))
        return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tolerance
                                             << " of " << ::testing::PrintToString(expected);
    return ::testing::AssertionSuccess();
}

}  // namespace paint_test
