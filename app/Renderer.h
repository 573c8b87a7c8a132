#pragma once
// Draws the scene model into the window: the 1920 x 1080 canvas scaled to
// fit with letterboxing, images from the picture art, text through SDL_ttf
// with caches so unchanged pictures and texts are not made again each frame,
// and nothing at all in a frame whose visible elements did not change.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <unordered_map>

#include "app/LayoutDump.h"
#include "view/DrawList.h"
#include "view/Viewport.h"
#include "view/World.h"

namespace akk {

// The files of DejaVu Sans, regular and bold (bold may stay empty: the
// regular one stands in). On the desktop fontconfig finds them, on the web
// they come with the page's data. False with a reason when there are none.
bool FindFontFiles(std::string& regular, std::string& bold, std::string& error);

// DejaVu Sans (regular and bold), opened per pixel size.
class Fonts {
public:
    ~Fonts();
    // False with a reason when the font files cannot be found or opened.
    bool Init(std::string& error);
    TTF_Font* Get(int pixelSize, bool bold);

private:
    std::string regular_, bold_;
    std::map<std::pair<int, bool>, TTF_Font*> open_;
};

// Where the canvas lands in the renderer's window as it is now.
Viewport MeasureViewport(SDL_Renderer* r);

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* r, Fonts& fonts);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws the scene (does not present), but only when something visible
    // differs from the last picture drawn or when forced; false when nothing
    // was drawn. Forced, or on a renderer that does not keep its picture, it
    // draws the whole window; otherwise only where the picture changed.
    bool DrawIfChanged(World& world, bool force);
    // Shows what the last DrawIfChanged drew: only the places it drew again
    // when it drew only those.
    void Present();
    // Whether the picture drawn stays in the window between frames, where it
    // can be read back and drawn over in part (SDL's software renderer draws
    // straight into the window's own pixels).
    bool keepsPicture() const { return keeps_; }
    // Whether the last drawing was of the places that changed only.
    bool drewInPart() const { return !whole_; }
    // Makes the pictures and texts the scene shows now, without drawing, for
    // at most about the given time: the frame that shows them then only
    // copies them. True when all of them are ready.
    bool Prepare(World& world, double budgetMs);
    // Lets go of every picture and text made so far (a new scene needs others).
    void ForgetPictures();
    // Where the canvas lands in the window, for what is drawn from now on.
    void SetViewport(const Viewport& view) { view_ = view; }
    // Reads back what was drawn, tightly packed RGB rows.
    bool ReadPixels(int& w, int& h, std::vector<std::uint8_t>& rgb) const;

    // While set, every frame drawn lists what it drew there (cleared first).
    void RecordLayout(LayoutRecorder* recorder) { recorder_ = recorder; }

    std::size_t cachedPictures() const { return pictures_.size(); }
    std::size_t cachedTexts() const { return texts_.size(); }

private:
    struct Cached {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
        SDL_Rect ink{0, 0, 0, 0}; // texts: the inked part of the texture
    };
    struct Style {
        float alpha = 1;
        float darken = 1;
    };
    // Takes the scene's visible elements; true when they changed. Without
    // reach, the items new or changed reach as far as their boxes until the
    // next collection with it.
    bool collect(World& world, bool withReach = true);
    // The pixels an item's drawing can touch.
    PixelRect reachOf(const DrawItem& item);
    // The places to draw again, grown where they cut into what must be drawn whole.
    std::vector<PixelRect> wholeItemPlaces(std::vector<PixelRect> places) const;
    // Draws the items that reach into the region (all of them without one).
    void drawItems(const World& world, const PixelRect* region);
    void drawImage(const DrawItem& img, SDL_FRect dst, Style style, float scale);
    Cached* pictureTexture(const DrawItem& img, SDL_FRect dst, float scale);
    static bool stretched(const DrawItem& img) { return img.zoom > 1.001f; }
    // The size a picture's texture is painted at; false when too large.
    bool pictureSize(const DrawItem& img, SDL_FRect dst, int& w, int& h) const;
    // Solid rounded rectangles as plain fills plus four cached corners: big
    // panels then cost a fill, not a blended picture of their whole size.
    void fillRounded(SDL_FRect dst, Color c, float alpha, int radius);
    void drawSlider(const DrawItem& s, SDL_FRect dst, Style style, float scale);
    // Returns the window rectangle of the ink drawn, empty when nothing was.
    SDL_FRect drawText(const DrawItem& t, SDL_FRect dst, Style style, float scale);
    void record(const World& world, const DrawItem& item, SDL_FRect ink);
    Cached* labelTexture(const DrawItem& t, SDL_FRect dst, Style style, float scale);
    // Where a label's texture lands in its box.
    SDL_FRect textPlace(const DrawItem& t, SDL_FRect dst, const Cached& c);
    Cached* textTexture(const DrawItem& t, Color color, int px, int boxW, int boxH);
    void keepShown();
    void evict();

    SDL_Renderer* r_;
    Fonts& fonts_;
    Viewport view_;
    double time_ = 0;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::string, Cached> pictures_;
    std::unordered_map<std::string, Cached> texts_;
    std::map<int, Cached> discs_; // white discs by radius, for rounded corners
    std::string key_;
    DrawList list_;
    bool unseen_ = true;               // the list changed since the last picture drawn
    bool keeps_ = false;               // the window keeps the picture between frames
    bool whole_ = true;                // the last drawing was of the whole window
    std::vector<SDL_Rect> drawnRects_; // else the places it drew
    LayoutRecorder* recorder_ = nullptr;
};

} // namespace akk
