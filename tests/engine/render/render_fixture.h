/*
 * Takes tests from a world of objects to measured pixels. A test fills the world through
 * MakeCamera and MakeShape, Render builds its draw list and rasterises it with the block font, and
 * FindInk reports where a colour landed.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "block_font.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/raster.h"
#include "engine/render/render_pass.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/ui.h"
#include "support/test_environment.h"

namespace rendertest {

using namespace engine;

/// A world on a small screen, so rasterised frames stay cheap; helpers make a camera and shapes.
class RenderTest : public testsupport::EnvironmentTest {
protected:
    // With the default camera size of 5, ten units span the 180 px height, so one unit is 18 px.
    RenderTest() { Screen::SetResolution(320, 180); }

    World world;
    BlockFont font;

    Camera* MakeCamera(Vector3 position, float size = 5, const std::string& tag = "MainCamera") {
        GameObject* go = world.CreateObject("Camera");
        go->SetTag(tag);
        go->transform().localPosition = position;
        auto* camera = go->AddComponent<Camera>();
        camera->orthographicSize = size;
        camera->backgroundColor = Color::black();
        return camera;
    }

    ShapeRenderer* MakeShape(const std::string& name, ShapeKind kind, Vector3 position,
                             Vector2 size, Color color, int order = 0) {
        GameObject* go = world.CreateObject(name);
        go->transform().localPosition = position;
        auto* r = go->AddComponent<ShapeRenderer>();
        r->shape = kind;
        r->size = size;
        r->color = color;
        r->sortingOrder = order;
        return r;
    }

    PixelBuffer Render() {
        // Starts empty; Draw gives it the list's size.
        PixelBuffer buffer;
        SoftwareRasterizer(&font).Draw(RenderPass::Build(world), buffer);
        return buffer;
    }
};

inline void SetProjection(World& world, Projection projection) {
    world.CreateObject("RenderSettings")->AddComponent<RenderSettings>()->projection = projection;
}

/// Pixels of `buffer` equal to `c`, with their mean position in engine screen coordinates.
struct Ink {
    int count = 0;
    Vector2 mean;
    // The limits start inside out so the first match sets them. Without a match they stay that
    // way, so check count before using them.
    float xMin = 1e9f, xMax = -1e9f, yMin = 1e9f, yMax = -1e9f;
};

inline Ink FindInk(const PixelBuffer& buffer, Color32 c, int tolerance = 0) {
    Ink ink;
    double sx = 0, sy = 0;
    for (int row = 0; row < buffer.height(); ++row)
        for (int x = 0; x < buffer.width(); ++x) {
            Color32 p = buffer.At(x, row);
            // The tolerance applies to each colour channel separately, and alpha is not compared.
            if (std::abs(p.r - c.r) > tolerance || std::abs(p.g - c.g) > tolerance ||
                std::abs(p.b - c.b) > tolerance)
                continue;
            // Limits and mean use pixel centres, so a run of n pixels has xMax - xMin = n - 1; add
            // 1 for its width.
            float ex = x + 0.5f, ey = static_cast<float>(buffer.height() - row) - 0.5f;
            ++ink.count;
            sx += ex;
            sy += ey;
            ink.xMin = std::min(ink.xMin, ex);
            ink.xMax = std::max(ink.xMax, ex);
            ink.yMin = std::min(ink.yMin, ey);
            ink.yMax = std::max(ink.yMax, ey);
        }
    if (ink.count > 0)
        ink.mean = {static_cast<float>(sx / ink.count), static_cast<float>(sy / ink.count)};
    return ink;
}

}  // namespace rendertest
