/*
 * Checks what Canvas2D records when it is drawn on: each test issues draws, takes the resulting
 * DrawList and inspects its quads, clips, texts and billboards. Quads refer to the other lists by
 * index, with -1 for no clip or no billboard. Clips and world space are pushed and popped around
 * the draws they affect, so the order of calls decides what a quad carries. The last test runs
 * whole frames through RenderSystem and looks at what the headless backend received.
 */
#include "engine/render/Canvas2D.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "support/WorldTest.h"

namespace {

using engine::Canvas2D;
using engine::DrawList;
using engine::FillMethod;
using engine::QuadStyle;
using engine::Rect;

// Taking the frame also empties the canvas, so everything a test wants to see must be drawn before
// this call.
DrawList Take(Canvas2D& canvas) {
  DrawList frame;
  canvas.TakeInto(frame);
  return frame;
}

// Corner 0 is the bottom-left and corner 2 the top-right; together they fix an unrotated
// rectangle, so the other two are not compared.
void ExpectCorners(const engine::Quad2D& q, glm::vec2 bl, glm::vec2 tr) {
  EXPECT_NEAR(q.corners[0].x, bl.x, 1e-3f);
  EXPECT_NEAR(q.corners[0].y, bl.y, 1e-3f);
  EXPECT_NEAR(q.corners[2].x, tr.x, 1e-3f);
  EXPECT_NEAR(q.corners[2].y, tr.y, 1e-3f);
}

TEST(Canvas2D, QuadsKeepSubmissionOrderAndColour) {
  Canvas2D canvas;
  canvas.DrawQuad({0, 0, 100, 50}, {1, 0, 0, 1});
  canvas.DrawQuad({10, 10, 20, 20}, {0, 1, 0, 1});
  DrawList frame = Take(canvas);
  ASSERT_EQ(frame.quads.size(), 2u);
  ExpectCorners(frame.quads[0], {0, 0}, {100, 50});
  EXPECT_EQ(frame.quads[1].color, glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(frame.quads[0].texture, nullptr);
  EXPECT_EQ(frame.quads[0].billboard, -1);
  EXPECT_TRUE(Take(canvas).quads.empty());  // immediate mode: gone after the frame
}

TEST(Canvas2D, LinearFillsShrinkTheQuadAndItsTextureWindow) {
  Canvas2D canvas;
  auto tex = std::make_shared<engine::Texture>(4, 4, engine::TextureFormat::Rgba8);
  QuadStyle s;
  s.sprite = engine::Sprite::FromTexture(tex);
  const Rect r{100, 100, 200, 40};
  // The third value picks the side the fill grows from: 0 is left or bottom, 1 is right or top. A
  // quarter of the width 200 is 50, so this fill covers x 100..150 and the next one 250..300, with
  // the texture cut in the same proportion.
  s.fill = {FillMethod::Horizontal, 0.25f, 0, true};
  canvas.DrawQuad(r, s);
  s.fill = {FillMethod::Horizontal, 0.25f, 1, true};
  canvas.DrawQuad(r, s);
  s.fill = {FillMethod::Vertical, 0.5f, 0, true};
  canvas.DrawQuad(r, s);
  s.fill = {FillMethod::Vertical, 0.5f, 1, true};
  canvas.DrawQuad(r, s);
  s.fill = {FillMethod::Horizontal, 0.f, 0, true};
  canvas.DrawQuad(r, s);  // nothing to show
  DrawList frame = Take(canvas);
  // Five draws give four quads, because the fill with amount 0 adds none.
  ASSERT_EQ(frame.quads.size(), 4u);
  ExpectCorners(frame.quads[0], {100, 100}, {150, 140});
  EXPECT_NEAR(frame.quads[0].uvs[2].x, 0.25f, 1e-5f);
  ExpectCorners(frame.quads[1], {250, 100}, {300, 140});
  EXPECT_NEAR(frame.quads[1].uvs[0].x, 0.75f, 1e-5f);
  ExpectCorners(frame.quads[2], {100, 100}, {300, 120});
  EXPECT_NEAR(frame.quads[2].uvs[2].y, 0.5f, 1e-5f);  // v counts from the top row: the bottom half is v 0.5..1
  EXPECT_NEAR(frame.quads[2].uvs[0].y, 1.f, 1e-5f);
  // Half of the height 40 is 20, so the top half starts at y = 120, and its lower edge samples the
  // middle of the texture.
  ExpectCorners(frame.quads[3], {100, 120}, {300, 140});
  EXPECT_NEAR(frame.quads[3].uvs[0].y, 0.5f, 1e-5f);
}

TEST(Canvas2D, RadialFillsAreLeftToTheShaderWithTheirStartAndDirection) {
  Canvas2D canvas;
  QuadStyle s;
  // Start 2 comes out as an angle of a quarter turn in radians, and the final false as direction
  // 1. The quad keeps the amount instead of being cut to size.
  s.fill = {FillMethod::Radial360, 0.3f, 2, false};
  canvas.DrawQuad({0, 0, 64, 64}, s);
  s.fill = {FillMethod::Radial360, 1.f, 0, true};
  canvas.DrawQuad({0, 0, 64, 64}, s);
  DrawList frame = Take(canvas);
  ASSERT_EQ(frame.quads.size(), 2u);
  EXPECT_TRUE(frame.quads[0].radial);
  EXPECT_FLOAT_EQ(frame.quads[0].radialAmount, 0.3f);
  EXPECT_NEAR(frame.quads[0].radialStart, 1.5707963f, 1e-5f);  // top
  EXPECT_EQ(frame.quads[0].radialDirection, 1.f);
  EXPECT_FALSE(frame.quads[1].radial);  // full: a plain quad
}

TEST(Canvas2D, RotationTurnsCornersAroundThePivot) {
  Canvas2D canvas;
  QuadStyle s;
  s.rotation = 90.f;
  canvas.DrawQuad({0, 0, 20, 10}, s);  // pivot at its centre (10, 5)
  // Relative to the pivot the corner is (-10, -5). A quarter turn maps (x, y) to (-y, x), which
  // gives (5, -10), and adding the pivot back gives (15, -5).
  DrawList frame = Take(canvas);
  // The bottom-left corner (0, 0) turns a quarter counter-clockwise around (10, 5) to (15, -5).
  EXPECT_NEAR(frame.quads[0].corners[0].x, 15.f, 1e-4f);
  EXPECT_NEAR(frame.quads[0].corners[0].y, -5.f, 1e-4f);
}

TEST(Canvas2D, ClipsNestByIntersectionAndEmptyClipsDropQuads) {
  Canvas2D canvas;
  canvas.PushClip({0, 0, 100, 100});
  // The clip in force is the overlap of both rectangles: x and y from 50 to 100, stored as {50,
  // 50, 50, 50}.
  canvas.PushClip({50, 50, 100, 100});
  // This quad lies outside the clip in force but is still recorded. Only an empty clip drops
  // quads; otherwise the quad just carries its clip index.
  canvas.DrawQuad({0, 0, 10, 10}, glm::vec4(1.f));
  canvas.PopClip();
  canvas.PushClip({200, 200, 10, 10});  // outside the outer clip
  canvas.DrawQuad({0, 0, 10, 10}, glm::vec4(1.f));
  canvas.PopClip();
  canvas.PopClip();
  canvas.DrawQuad({0, 0, 10, 10}, glm::vec4(1.f));
  DrawList frame = Take(canvas);
  // The first and last draws remain. The last one comes after the stack is back to empty, hence
  // its clip of -1.
  ASSERT_EQ(frame.quads.size(), 2u);
  ASSERT_GE(frame.quads[0].clip, 0);
  EXPECT_EQ(frame.clips[static_cast<size_t>(frame.quads[0].clip)], (Rect{50, 50, 50, 50}));
  EXPECT_EQ(frame.quads[1].clip, -1);
}

TEST(Canvas2D, TextBecomesGlyphQuadsInsideItsRectangleAndIsRecorded) {
  Canvas2D canvas;
  engine::TextStyle style;
  style.size = 24.f;
  style.color = {1, 1, 0, 1};
  const Rect box{100, 200, 300, 50};
  // The two escaped bytes are one UTF-8 letter and must give one quad. The space and the colour
  // tags give none, yet the recorded text keeps the tags as written.
  canvas.DrawText("Wi <color=#FF0000>\xD0\x96</color>", box, style);
  DrawList frame = Take(canvas);
  ASSERT_EQ(frame.texts.size(), 1u);
  EXPECT_EQ(frame.texts[0].text, "Wi <color=#FF0000>\xD0\x96</color>");
  ASSERT_EQ(frame.quads.size(), 3u);  // W, i, Zhe
  for (const auto& q : frame.quads) {
    // Index into frame.texts, which ties each glyph to the text it came from.
    EXPECT_EQ(q.text, 0);
    EXPECT_EQ(q.texture, canvas.atlas().texture());
    EXPECT_GE(q.corners[0].x, box.x);
    EXPECT_LE(q.corners[2].x, box.xMax());
    EXPECT_LE(q.corners[2].y, box.yMax() + 0.5f);
    EXPECT_GE(q.corners[0].y, box.y);
  }
  EXPECT_LT(frame.quads[0].corners[0].x, frame.quads[1].corners[0].x);
  EXPECT_EQ(frame.quads[0].color, glm::vec4(1, 1, 0, 1));
  // The tag's colour replaces the style's yellow for the glyph inside it.
  EXPECT_EQ(frame.quads[2].color, glm::vec4(1, 0, 0, 1));
}

TEST(Canvas2D, WorldSpaceDrawsGoIntoABillboardAroundItsAnchor) {
  Canvas2D canvas;
  canvas.PushClip({0, 0, 1, 1});  // ignored in world space
  canvas.PushWorldSpace({1, 2, 3}, 0.01f, 4);
  // Coordinates in world space are relative to the anchor, so this rectangle, from -50 to 50 and
  // -5 to 5, is centred on it.
  canvas.DrawQuad({-50, -5, 100, 10}, glm::vec4(1.f));
  canvas.PopWorldSpace();
  canvas.PopClip();
  engine::TextStyle style;
  canvas.DrawWorldText("5", {0, 3, 0}, style, 0.02f);
  DrawList frame = Take(canvas);
  ASSERT_EQ(frame.billboards.size(), 2u);
  EXPECT_EQ(frame.billboards[0].anchor, glm::vec3(1, 2, 3));
  EXPECT_EQ(frame.billboards[0].layer, 4);
  ASSERT_GE(frame.quads.size(), 2u);
  EXPECT_EQ(frame.quads[0].billboard, 0);
  EXPECT_EQ(frame.quads[0].clip, -1);
  // The world text is centred on its anchor.
  const auto& glyph = frame.quads[1];
  EXPECT_EQ(glyph.billboard, 1);
  // The tolerances leave room for a glyph whose visible box is not exactly centred in its line.
  EXPECT_NEAR((glyph.corners[0].x + glyph.corners[2].x) * 0.5f, 0.f, 3.f);
  EXPECT_NEAR((glyph.corners[0].y + glyph.corners[2].y) * 0.5f, 0.f, 6.f);
}

class Canvas2DInWorld : public WorldTest {};

TEST_F(Canvas2DInWorld, TheFramesTextsReachTheBackendAndHeadlessRunsNeverRasterise) {
  auto& rs = world->system<engine::RenderSystem>();
  rs.canvas().DrawText("Score 10", {0, 0, 200, 40}, {});
  rs.canvas().DrawQuad({0, 0, 5, 5}, glm::vec4(1.f));
  Frames(1);
  // Only the text is listed here; the plain quad shows up in the quad count below, along with the
  // glyphs of the seven visible characters.
  EXPECT_EQ(rs.headless()->texts(), std::vector<std::string>{"Score 10"});
  EXPECT_GT(rs.headless()->lastFrame().quads.size(), 5u);
  // Glyphs were laid out, yet the atlas pixels must all still be zero: layout has to work without
  // drawing glyph images.
  const auto& px = rs.canvas().atlas().texture()->pixels();
  EXPECT_TRUE(std::all_of(px.begin(), px.end(), [](auto v) { return v == 0; }));
  // Nothing is drawn before this second frame, so a text that still appears would have leaked from
  // the first.
  Frames(1);
  EXPECT_TRUE(rs.headless()->texts().empty());
}

}  // namespace
