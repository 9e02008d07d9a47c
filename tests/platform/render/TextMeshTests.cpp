/*
 * Renders one label into a 128 by 64 picture and checks it by counting pixels: none while it has
 * no text, then white, then red through a colour tag, from the front and from behind.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

TEST(TextMesh, DrawsItsTextInTheWorldInItsColours) {
    RenderFixture fixture({128, 64});
    SceneObject& label = SceneObject::Create("Label");
    label.SetPosition({0, 0, 2});
    TextMesh& text = label.Add<TextMesh>();
    text.SetCharacterSize(1.0f);
    EXPECT_EQ(CountPixels(fixture.Frame(), {255, 255, 255, 255}), 0) << "no text, nothing drawn";

    text.SetText("RUN");
    const Picture white = fixture.Frame();
    // The white count is the yardstick for the red frames, which need only half of it, so small
    // differences along the edges do not matter.
    const int lit = CountPixels(white, {255, 255, 255, 255});
    EXPECT_GT(lit, 100);
    // Half of the 128 pixel width is 64, where an object at x 0 stands.
    EXPECT_NEAR(Centroid(white, {255, 255, 255, 255}, 40).x, 64.0f, 8.0f) << "centred on its object";
    EXPECT_GT(text.Size().x, text.Size().y) << "three letters are wider than tall";

    text.SetText("<color=#FF0000>RUN</color>");
    const Picture red = fixture.Frame();
    EXPECT_EQ(CountPixels(red, {255, 255, 255, 255}), 0);
    EXPECT_GT(CountPixels(red, {255, 0, 0, 255}), lit / 2);

    // Read from behind it shows too: a label is seen from both sides.
    label.SetRotation(Euler(0, 180, 0));
    EXPECT_GT(CountPixels(fixture.Frame(), {255, 0, 0, 255}), lit / 2);
}

}  // namespace
}  // namespace rf
