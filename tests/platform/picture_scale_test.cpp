// Pictures kept at the resolution a window can show.
#include <SDL.h>

#include "Fixture.h"
#include "platform/render/PictureScale.h"
#include "platform/ui/Image.h"

using namespace platform;

namespace {
// Left half opaque white, right half clear black, bottom quarter of the left half red.
SDL_Surface* halfClear(int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    SDL_Rect left{0, 0, size / 2, size};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    SDL_Rect red{0, size * 3 / 4, size / 2, size / 4};
    SDL_FillRect(s, &red, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    return s;
}
}  // namespace

TEST(PictureScale, ShrinksWithoutDarkFringesAtClearEdges) {
    for (float factor : {0.5f, 0.3f, 0.07f}) {
        SDL_Surface* picture = halfClear(200);
        SDL_Surface* small = shrinkPicture(picture, factor);
        ASSERT_NE(small, nullptr);
        EXPECT_EQ(small->w, std::lround(200 * factor));
        EXPECT_EQ(small->h, std::lround(200 * factor));
        int seen = 0;
        for (int y = 0; y < small->h * 3 / 4 - 2; ++y)
            for (int x = 0; x < small->w; ++x) {
                auto* p = static_cast<Uint8*>(small->pixels) + y * small->pitch + x * 4;
                if (p[3] == 0) continue;
                ++seen;
                EXPECT_GE(p[0], 250) << factor << " at " << x << "," << y;
                EXPECT_GE(p[1], 250) << factor << " at " << x << "," << y;
            }
        EXPECT_GT(seen, 0);
        SDL_FreeSurface(small);
        SDL_FreeSurface(picture);
    }
}

// A shrunk texture still covers its picture's rectangle, the right way up.
TEST_F(HeadlessTest, AShrunkPictureDrawsWhereAndAsTheFullOneDoes) {
    app->renderer().setPainting(true);             // reads pixels
    app->textures().setPixelsPerUnitLimit(0.25f);  // a "@2x" picture keeps an eighth
    SDL_Surface* picture = halfClear(400);
    const Sprite& sprite = *app->textures().add("Test", "half@2x", picture);
    SDL_FreeSurface(picture);
    EXPECT_EQ(sprite.width, 400);
    EXPECT_FLOAT_EQ(sprite.texelsX, 0.125f);
    Node& n = canvasNode->addChild("Picture");
    n.addComponent<Image>(sprite).setNativeSize();
    frames(1);
    // 400 x 400 units, one pixel each on this canvas, around the centre.
    unsigned char px[4];
    auto at = [&](int x, int y) {
        EXPECT_TRUE(app->renderer().readPixel(x, y, px));
        return std::array<int, 3>{px[0], px[1], px[2]};
    };
    EXPECT_EQ(at(360 - 100, 640 - 100), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(at(360 - 100, 640 + 180), (std::array<int, 3>{255, 0, 0}))
        << "red stays at the bottom";
    EXPECT_EQ(at(360 + 100, 640), (std::array<int, 3>{0, 0, 0}))
        << "the clear half shows the black ground";
}
