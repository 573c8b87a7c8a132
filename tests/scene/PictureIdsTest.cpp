// Every picture a scene names is one the art can draw: a mistyped id would
// otherwise show as a plain rectangle without any error.
#include "scene/MainMenu.h"
#include "scene/Pictures.h"
#include "support/FactoryFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace akk {
namespace {

// The picture ids of every image in the world, active or not, with the
// object's name for the failure message.
std::vector<std::pair<std::string, std::string>> imagePictures(const World& world) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const Image* img : world.FindObjectsOfType<Image>())
        out.emplace_back(img->node().name, img->picture);
    return out;
}

TEST(PictureIds, TheListNamesEachPictureOnce) {
    for (std::size_t i = 0; i < kPictureIds.size(); ++i) {
        EXPECT_FALSE(kPictureIds[i].empty());
        for (std::size_t j = i + 1; j < kPictureIds.size(); ++j)
            EXPECT_NE(kPictureIds[i], kPictureIds[j]);
    }
    EXPECT_TRUE(IsKnownPicture(""));
    EXPECT_TRUE(IsKnownPicture("machine2_floor"));
    EXPECT_FALSE(IsKnownPicture("machine4"));
    EXPECT_FALSE(IsKnownPicture("nav_glosar"));
}

TEST(PictureIds, EveryImageOfTheMainMenuNamesAKnownPicture) {
    World world;
    BuildMainMenuScene(world);
    const auto images = imagePictures(world);
    ASSERT_FALSE(images.empty());
    for (const auto& [name, picture] : images)
        EXPECT_TRUE(IsKnownPicture(picture)) << name << " names the picture \"" << picture << "\"";
}

using FactoryPictureIds = testing::FactoryFixture;

TEST_F(FactoryPictureIds, EveryImageAndSpriteOfTheFactoryNamesAKnownPicture) {
    FaktoryManager& fm = StartNewGame();
    const auto images = imagePictures(world);
    ASSERT_GT(images.size(), 100u);
    for (const auto& [name, picture] : images)
        EXPECT_TRUE(IsKnownPicture(picture)) << name << " names the picture \"" << picture << "\"";
    // Pictures the controller swaps in later.
    std::vector<std::string> sprites = {fm._MaschineBuildSprite, fm._FactorySprite};
    for (const std::string& s : fm._AufstiegSprites)
        sprites.push_back(s);
    for (const std::string& s : sprites) {
        EXPECT_FALSE(s.empty());
        EXPECT_TRUE(IsKnownPicture(s)) << "sprite \"" << s << "\"";
    }
}

} // namespace
} // namespace akk
