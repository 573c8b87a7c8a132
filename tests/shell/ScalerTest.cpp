// The start-up fit of configured objects to the screen.
#include "shell/Scaler.h"

#include <gtest/gtest.h>

namespace akk {
namespace {

// Checks how Scaler fits objects to the screen on the first frame, measured as world scale. A
// ScreenCase holds a screen size with its ratios to 1920x1080, and the parameterised test puts one
// object in each of the four lists to compare their rules. The later tests cover ratios carried
// from one object to the next, and empty lists.
struct ScreenCase {
    int width, height;
    float uniform; // the smaller of the two ratios
    float rw, rh;
};

class Scaling : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(Scaling, EachListGetsItsRule) {
    const ScreenCase c = GetParam();
    World world;
    // The size has to be set before the frame below, which does the fitting.
    world.services.screenWidth = c.width;
    world.services.screenHeight = c.height;
    Node* root = world.canvas();
    Node& parent = *world.Create("Bar", root);
    // Under this parent a world scale of 0.75 needs a local scale of 0.375.
    parent.localScale = {2, 2, 1}; // world scale is what is fitted, not local scale
    GameObject uniform = world.Create("Uniform", &parent);
    GameObject offset = world.Create("Offset", root);
    GameObject both = world.Create("Both", root);
    GameObject revert = world.Create("Revert", &parent);
    Scaler& s = world.Create("Scaler", root)->AddComponent<Scaler>();
    s._ObjectsToScale = {uniform};
    s._ScaleWithOffsetOBJS = {offset};
    s._ObjectsToScaleBothSides = {both};
    s._RevertScalingObjects = {revert};
    world.Frame(0.0f);

    const Vector3 u = uniform->lossyScale();
    EXPECT_NEAR(u.x, c.uniform, 1e-5f);
    EXPECT_NEAR(u.y, c.uniform, 1e-5f);
    // The offset comes off the smaller ratio: 0.75 - 0.3 = 0.45 on 1440x1080.
    EXPECT_NEAR(offset->lossyScale().x, c.uniform - 0.3f, 1e-5f);
    // Each axis follows its own ratio, with the offset on height only: 2520x1080 gives 1.3125 by
    // 0.7.
    EXPECT_NEAR(both->lossyScale().x, c.rw, 1e-5f);
    EXPECT_NEAR(both->lossyScale().y, c.rh - 0.3f, 1e-5f);
    // Back to world scale 1 on every screen, despite the doubled parent.
    EXPECT_NEAR(revert->lossyScale().x, 1, 1e-5f);
    EXPECT_NEAR(revert->lossyScale().y, 1, 1e-5f);
    EXPECT_NEAR(revert->lossyScale().z, 1, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, Scaling,
                         ::testing::Values(ScreenCase{1920, 1080, 1, 1, 1},         // 16:9
                                           ScreenCase{1440, 1080, 0.75f, 0.75f, 1}, // 4:3: width limits
                                           ScreenCase{2520, 1080, 1, 1.3125f, 1},   // 21:9: height limits
                                           ScreenCase{2400, 1080, 1, 1.25f, 1},
                                           ScreenCase{1920, 1200, 1, 1, 1.1111111f}));

// An object's own scale multiplies into the fit of every later object.
TEST(ScalingCarry, AScaledObjectDoublesTheRatiosAfterIt) {
    World world;
    Node* root = world.canvas();
    GameObject first = world.Create("First", root);
    first->localScale = {2, 2, 1};
    GameObject second = world.Create("Second", root);
    GameObject both = world.Create("Both", root);
    Scaler& s = world.Create("Scaler", root)->AddComponent<Scaler>();
    // Order matters: First must precede Second for its scale to carry over.
    s._ObjectsToScale = {first, second};
    s._ObjectsToScaleBothSides = {both};
    world.Frame(0.0f);
    EXPECT_FLOAT_EQ(first->lossyScale().x, 2);
    // Second's own scale was never set to 2; the value comes from First.
    EXPECT_FLOAT_EQ(second->lossyScale().x, 2);
    EXPECT_FLOAT_EQ(both->lossyScale().x, 2);
    // The doubling applies before the offset: 1 * 2 - 0.3 = 1.7, where the reverse order would
    // give 1.4.
    EXPECT_FLOAT_EQ(both->lossyScale().y, 1.7f);
}

TEST(ScalingCarry, EmptyListsLeaveEverythingAlone) {
    World world;
    GameObject o = world.Create("Untouched", world.canvas());
    // A scale other than 1, so that a reset would be noticed too.
    o->localScale = {3, 3, 1};
    world.Create("Scaler", world.canvas())->AddComponent<Scaler>();
    world.Frame(0.0f);
    EXPECT_EQ(o->localScale, (Vector3{3, 3, 1}));
}

} // namespace
} // namespace akk
