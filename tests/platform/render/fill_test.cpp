/*
 * Checks the polygon that FillPolygon::Of builds for a partly filled image, without drawing it.
 * The table gives a fill, the area it should leave and one point on each side of its edge; Area
 * and Covers measure the polygon from its points alone. Both checks are needed, since a fill from
 * the wrong side has the right area.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/render/fill.h"

namespace sudsy {
namespace {

// Shoelace sum over the edges, the modulo closing the last point to the first. The absolute value
// makes winding irrelevant, and no points give 0.
float Area(const FillPolygon& p) {
    float twice = 0.0f;
    for (int i = 0; i < p.count; ++i) {
        const glm::vec2 a = p.points[i];
        const glm::vec2 b = p.points[(i + 1) % p.count];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

// Splits the polygon into a fan of triangles from points[0] and accepts either winding; a point on
// an edge counts as covered. The fan matches the shape only if all of it can be seen from
// points[0], which matters for a three-quarter radial fill with its notch.
bool Covers(const FillPolygon& p, glm::vec2 point) {
    auto cross = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    for (int i = 1; i + 1 < p.count; ++i) {
        const float d1 = cross(p.points[0], p.points[i], point);
        const float d2 = cross(p.points[i], p.points[i + 1], point);
        const float d3 = cross(p.points[i + 1], p.points[0], point);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) {
            return true;
        }
    }
    return false;
}

// Points are in the image's unit square with y down; "clockwise" is as the player sees it.
TEST(FillTest, ShowsThePartTheFillDescribes) {
    struct Case {
        const char* what;
        Fill fill;
        float area;
        glm::vec2 inside;
        // Full fills leave nothing uncovered in the unit square, so their outside points lie
        // beyond it.
        glm::vec2 outside;
    };
    // An eighth clockwise from the top is 45 degrees: the triangle (0.5, 0.5), (0.5, 0), (1, 0),
    // with area 0.125.
    const Case cases[] = {
        {"horizontal from the left", {FillMethod::Horizontal, 0, 0.3f}, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
        {"horizontal from the right", {FillMethod::Horizontal, 1, 0.3f}, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
        {"vertical from the bottom", {FillMethod::Vertical, 0, 0.25f}, 0.25f, {0.5f, 0.9f}, {0.5f, 0.5f}},
        {"vertical from the top", {FillMethod::Vertical, 1, 0.25f}, 0.25f, {0.5f, 0.1f}, {0.5f, 0.5f}},
        {"360 from the bottom, clockwise",
         {FillMethod::Radial360, 0, 0.25f, true},
         0.25f,
         {0.25f, 0.75f},
         {0.75f, 0.75f}},
        {"360 from the top, an eighth", {FillMethod::Radial360, 2, 0.125f, true}, 0.125f, {0.7f, 0.1f}, {0.3f, 0.1f}},
        {"360 from the right, counter-clockwise",
         {FillMethod::Radial360, 1, 0.5f, false},
         0.5f,
         {0.5f, 0.2f},
         {0.5f, 0.8f}},
        {"360 from the left, three quarters",
         {FillMethod::Radial360, 3, 0.75f, true},
         0.75f,
         {0.75f, 0.75f},
         {0.25f, 0.75f}},
        {"180 about the bottom, clockwise", {FillMethod::Radial180, 0, 0.5f, true}, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {"180 about the bottom, counter-clockwise",
         {FillMethod::Radial180, 0, 0.5f, false},
         0.5f,
         {0.75f, 0.5f},
         {0.25f, 0.5f}},
        {"90 about the bottom-left, clockwise",
         {FillMethod::Radial90, 0, 0.5f, true},
         0.5f,
         {0.2f, 0.2f},
         {0.8f, 0.8f}},
        {"90 about the top-right, clockwise", {FillMethod::Radial90, 2, 0.5f, true}, 0.5f, {0.8f, 0.8f}, {0.2f, 0.2f}},
        {"radial, full", {FillMethod::Radial360, 0, 1.0f}, 1.0f, {0.01f, 0.99f}, {2.0f, 2.0f}},
        {"over 1 is full", {FillMethod::Radial180, 1, 3.0f}, 1.0f, {0.99f, 0.01f}, {-1.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        const FillPolygon polygon = FillPolygon::Of(c.fill);
        EXPECT_NEAR(Area(polygon), c.area, 1e-4f) << c.what;
        EXPECT_TRUE(Covers(polygon, c.inside)) << c.what;
        EXPECT_FALSE(Covers(polygon, c.outside)) << c.what;
    }
    // NaN fails every ordered comparison, so a plain "amount <= 0" test would let it through.
    for (const float nothing : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(FillPolygon::Of({FillMethod::Radial360, 0, nothing}).count, 0) << nothing;
        EXPECT_EQ(FillPolygon::Of({FillMethod::Horizontal, 0, nothing}).count, 0) << nothing;
    }
}

} // namespace
} // namespace sudsy
