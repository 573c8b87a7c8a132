#include "app/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "app/Art.h"
#include "app/Painter.h"
#include "app/TextWrap.h"
#include "core/GameTexts.h"

namespace akk {

namespace {

// Drawing into a texture of the renderer's own, cleared first to one colour
// (alpha 0: transparent); the renderer draws where it drew before once this
// ends.
class DrawingInto {
public:
    DrawingInto(SDL_Renderer* r, SDL_Texture* target, SDL_Color clear) : r_(r), old_(SDL_GetRenderTarget(r)) {
        SDL_SetRenderTarget(r_, target);
        SDL_SetRenderDrawColor(r_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(r_);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    }
    ~DrawingInto() { SDL_SetRenderTarget(r_, old_); }
    DrawingInto(const DrawingInto&) = delete;
    DrawingInto& operator=(const DrawingInto&) = delete;

private:
    SDL_Renderer* r_;
    SDL_Texture* old_;
};

const Color kSliderFill{0.96f, 0.62f, 0.16f, 1};

Uint8 byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Lines rendered one below the other into one surface, aligned as the label says.
SDL_Surface* renderLines(TTF_Font* font, const std::vector<std::string>& lines, SDL_Color ink,
                         TextAlign align, int lineH) {
    std::vector<SDL_Surface*> parts;
    int width = 1;
    for (const std::string& line : lines) {
        SDL_Surface* part = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), ink);
        parts.push_back(part);
        if (part)
            width = std::max(width, part->w);
    }
    const int height = std::max(1, lineH * static_cast<int>(lines.size()));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out)
        SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, ink.r, ink.g, ink.b, 0));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SDL_Surface* part = parts[i];
        if (!part)
            continue;
        if (out) {
            SDL_Rect at{0, lineH * static_cast<int>(i), part->w, part->h};
            if (align == TextAlign::Center)
                at.x = (width - part->w) / 2;
            else if (align == TextAlign::Right)
                at.x = width - part->w;
            SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(part, nullptr, out, &at);
        }
        SDL_FreeSurface(part);
    }
    return out;
}

// The part of a rendered text that holds ink: rows and columns with any opacity.
SDL_Rect inkOf(SDL_Surface* s) {
    if (!s || s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0)
        return {0, 0, s ? s->w : 0, s ? s->h : 0};
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    const Uint32 amask = s->format->Amask;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] & amask) >> s->format->Ashift > 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    SDL_UnlockSurface(s);
    if (x1 < 0)
        return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

} // namespace

Fonts::~Fonts() {
    for (auto& [k, f] : open_)
        TTF_CloseFont(f);
}

bool Fonts::Init(std::string& error) {
    if (!FindFontFiles(regular_, bold_, error))
        return false;
    if (bold_.empty())
        bold_ = regular_;
    if (!Get(32, false)) {
        error = std::string(texts::kFontWontOpen[0]) + regular_ + std::string(texts::kFontWontOpen[1]) +
                TTF_GetError();
        return false;
    }
    return true;
}

TTF_Font* Fonts::Get(int px, bool bold) {
    px = std::clamp(px, 4, 400);
    const auto key = std::make_pair(px, bold);
    if (auto it = open_.find(key); it != open_.end())
        return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? bold_ : regular_).c_str(), px);
    if (f)
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    open_[key] = f;
    return f;
}

SceneRenderer::SceneRenderer(SDL_Renderer* r, Fonts& fonts) : r_(r), fonts_(fonts) {
    SDL_RendererInfo info{};
    keeps_ = SDL_GetRendererInfo(r_, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0 &&
             SDL_RenderGetWindow(r_) != nullptr;
}

SceneRenderer::~SceneRenderer() {
    for (auto& [k, c] : discs_)
        SDL_DestroyTexture(c.tex);
    for (auto& [k, c] : pictures_)
        SDL_DestroyTexture(c.tex);
    for (auto& [k, c] : texts_)
        SDL_DestroyTexture(c.tex);
}

Viewport MeasureViewport(SDL_Renderer* r) {
    int outW = 0, outH = 0, winW = 0, winH = 0;
    SDL_GetRendererOutputSize(r, &outW, &outH);
    if (SDL_Window* win = SDL_RenderGetWindow(r))
        SDL_GetWindowSize(win, &winW, &winH);
    return Viewport::Fit(outW, outH, winW, winH);
}

bool SceneRenderer::collect(World& world, bool withReach) {
    time_ = world.time();
    return list_.Collect(
        world, view_,
        [this](const DrawItem& item) {
            if (!IsAnimatedPicture(item.picture))
                return 0;
            const double t = time_ - std::floor(time_);
            return static_cast<int>(t * kAnimationPhases) % kAnimationPhases;
        },
        withReach ? DrawList::ReachFn([this](const DrawItem& item) { return reachOf(item); })
                  : DrawList::ReachFn());
}

PixelRect SceneRenderer::reachOf(const DrawItem& item) {
    // Pictures and fills keep to their box, give or take the rounding of its edges.
    PixelRect r = PixelsOf(item.x - 2, item.y - 2, item.w + 4, item.h + 4);
    if (item.hasSlider) {
        // The knob stands out of the bar by most of its height, with a soft edge.
        const float m = item.h * 0.75f + 2;
        r = Union(r, PixelsOf(item.x - m, item.y - m, item.w + 2 * m, item.h + 2 * m));
    }
    const SDL_FRect dst{item.x, item.y, item.w, item.h};
    if (item.hasText) {
        // A text that does not fit its box at the smallest size stands out of it.
        if (Cached* c = labelTexture(item, dst, Style{item.textAlpha, item.darken}, item.scale)) {
            c->lastUsed = frame_ + 1;
            const SDL_FRect out = textPlace(item, dst, *c);
            r = Union(r, PixelsOf(out.x - 1, out.y - 1, out.w + 2, out.h + 2));
        }
    }
    return r;
}

bool SceneRenderer::DrawIfChanged(World& world, bool force) {
    // Changes seen while preparing count too: they have not been drawn yet.
    unseen_ = collect(world) || unseen_;
    if (!unseen_ && !force)
        return false;
    unseen_ = false;
    // A picture the window keeps is drawn again only where it changed; a
    // layout list is of a picture drawn in full.
    whole_ = force || !keeps_ || recorder_ || list_.wholeDirty();
    drawnRects_.clear();
    if (!whole_) {
        for (const PixelRect& d : wholeItemPlaces(list_.dirty()))
            drawnRects_.push_back({d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0});
        if (drawnRects_.empty()) {
            list_.MarkDrawn();
            return false; // the change lies outside the window
        }
    }
    ++frame_;
    if (recorder_)
        recorder_->Clear();
    // Letterbox bars in a dark neutral, the canvas itself is drawn by the scene.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, 18, 20, 24, 255);
    if (whole_) {
        SDL_RenderClear(r_);
        drawItems(world, nullptr);
    } else {
        // Each place is drawn afresh from the bottom up: the bars' colour,
        // then every item reaching into it in drawing order, cut to the place,
        // so what covers something there still covers it.
        for (const SDL_Rect& clip : drawnRects_) {
            SDL_RenderSetClipRect(r_, &clip);
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r_, 18, 20, 24, 255);
            SDL_RenderFillRect(r_, &clip);
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
            const PixelRect region{clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
            drawItems(world, &region);
        }
        SDL_RenderSetClipRect(r_, nullptr);
    }
    list_.MarkDrawn();
    if (frame_ % 120 == 0) {
        keepShown();
        evict();
    }
    return true;
}

void SceneRenderer::keepShown() {
    // What the window shows counts as used even where it was not drawn again
    // lately: its pictures and texts stay ready for the next time it is.
    for (const DrawItem& item : list_.items()) {
        const SDL_FRect dst{item.x, item.y, item.w, item.h};
        if (item.hasImage && item.imageColor.a * item.alpha > 0.003f)
            if (Cached* c = pictureTexture(item, dst, item.scale))
                c->lastUsed = frame_;
        if (item.hasText)
            if (Cached* c = labelTexture(item, dst, Style{item.textAlpha, item.darken}, item.scale))
                c->lastUsed = frame_;
    }
}

std::vector<PixelRect> SceneRenderer::wholeItemPlaces(std::vector<PixelRect> places) const {
    // A stretched picture or a slider's shapes come out a little differently
    // when cut at the edge of a place, so a place that takes in part of one
    // grows to take in all of it (as far as it lies in the window).
    const PixelRect window{0, 0, view_.width, view_.height};
    const std::vector<DrawItem>& items = list_.items();
    for (bool grown = true; grown;) {
        grown = false;
        for (PixelRect& place : places) {
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (!(items[i].hasImage && stretched(items[i])) && !items[i].hasSlider)
                    continue;
                const PixelRect& r = list_.reach(i);
                const PixelRect inside{std::max(r.x0, window.x0), std::max(r.y0, window.y0),
                                       std::min(r.x1, window.x1), std::min(r.y1, window.y1)};
                if (place.Intersects(inside) && !place.Contains(inside)) {
                    place = Union(place, inside);
                    grown = true;
                }
            }
        }
    }
    return places;
}

void SceneRenderer::Present() {
    if (whole_ || !keeps_) {
        SDL_RenderPresent(r_);
        return;
    }
    // Only the places drawn again go to the window system.
    SDL_RenderFlush(r_);
    SDL_UpdateWindowSurfaceRects(SDL_RenderGetWindow(r_), drawnRects_.data(),
                                 static_cast<int>(drawnRects_.size()));
}

void SceneRenderer::drawItems(const World& world, const PixelRect* region) {
    const std::vector<DrawItem>& items = list_.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (region && !list_.reach(i).Intersects(*region))
            continue;
        const SDL_FRect dst{item.x, item.y, item.w, item.h};
        const Style own{item.alpha, item.darken};
        if (item.hasImage)
            drawImage(item, dst, own, item.scale);
        if (item.hasSlider)
            drawSlider(item, dst, own, item.scale);
        const SDL_FRect ink =
            item.hasText ? drawText(item, dst, Style{item.textAlpha, item.darken}, item.scale) : SDL_FRect{};
        if (recorder_)
            record(world, item, ink);
    }
}

bool SceneRenderer::Prepare(World& world, double budgetMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // The texts' reach is learnt from their textures, which are made here
    // within the time given, not all at once while collecting.
    unseen_ = collect(world, false) || unseen_;
    const std::uint64_t stamp = frame_ + 1; // as used by the frame that will draw them
    for (const DrawItem& item : list_.items()) {
        if (std::chrono::duration<double, std::milli>(Clock::now() - start).count() >= budgetMs)
            return false;
        const SDL_FRect dst{item.x, item.y, item.w, item.h};
        if (item.hasImage)
            if (Cached* c = pictureTexture(item, dst, item.scale))
                c->lastUsed = stamp;
        if (item.hasText)
            if (Cached* c = labelTexture(item, dst, Style{item.textAlpha, item.darken}, item.scale))
                c->lastUsed = stamp;
    }
    return true;
}

void SceneRenderer::ForgetPictures() {
    for (auto* cache : {&pictures_, &texts_}) {
        for (auto& [key, c] : *cache)
            SDL_DestroyTexture(c.tex);
        cache->clear();
    }
    unseen_ = true;
}

bool SceneRenderer::pictureSize(const DrawItem& img, SDL_FRect dst, int& w, int& h) const {
    w = std::max(1, static_cast<int>(std::lround(dst.w)));
    h = std::max(1, static_cast<int>(std::lround(dst.h)));
    // A zoomed picture is painted at one of a few sizes and stretched onto the
    // screen, so a pinch does not paint a new texture every frame, and none is
    // larger than the screen.
    if (stretched(img)) {
        float step = 4;
        for (float s : {1.25f, 1.5f, 2.0f, 2.5f, 3.0f})
            if (s >= img.zoom - 0.001f) {
                step = s;
                break;
            }
        const float k = step / img.zoom;
        w = std::clamp(static_cast<int>(std::lround(dst.w * k)), 1, std::max(1, view_.width));
        h = std::clamp(static_cast<int>(std::lround(dst.h * k)), 1, std::max(1, view_.height));
    }
    return w <= 8192 && h <= 8192;
}

SceneRenderer::Cached* SceneRenderer::pictureTexture(const DrawItem& img, SDL_FRect dst, float scale) {
    int w = 0, h = 0;
    if (img.picture.empty() || img.picture == "card" || !pictureSize(img, dst, w, h))
        return nullptr;
    const bool working = img.working && IsAnimatedPicture(img.picture);
    const int phase = working ? img.step : 0;
    // The corners as the texture is painted (smaller or larger when stretched).
    const int radius = stretched(img)
                           ? static_cast<int>(std::lround(img.cornerRadius * scale * static_cast<float>(w) /
                                                          std::max(1.0f, dst.w)))
                           : static_cast<int>(std::lround(img.cornerRadius * scale));
    key_.clear();
    key_ += img.picture;
    key_ += '|';
    key_ += std::to_string(w);
    key_ += 'x';
    key_ += std::to_string(h);
    key_ += '|';
    // The tint's own opacity is drawn into the picture; the copy then only
    // fades with the panel groups, which is usually not at all (the fast copy).
    key_ += std::to_string((byte(img.imageColor.a) << 24) | (byte(img.imageColor.r) << 16) |
                           (byte(img.imageColor.g) << 8) | byte(img.imageColor.b));
    key_ += '|';
    key_ += std::to_string(radius);
    if (working) {
        key_ += "|w";
        key_ += std::to_string(phase);
    }
    Cached& c = pictures_[key_];
    if (!c.tex) {
        c.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!c.tex) {
            pictures_.erase(key_);
            return nullptr;
        }
        c.w = w;
        c.h = h;
        SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
        const DrawingInto into(r_, c.tex, {0, 0, 0, 0});
        Painter p(r_);
        p.SetOpacity(img.imageColor.a);
        ArtContext ctx;
        ctx.w = static_cast<float>(w);
        ctx.h = static_cast<float>(h);
        ctx.tint = img.imageColor;
        ctx.radius = static_cast<float>(radius);
        ctx.working = working;
        ctx.phase = static_cast<float>(phase) / kAnimationPhases;
        DrawPicture(p, img.picture, ctx);
    }
    return &c;
}

void SceneRenderer::drawImage(const DrawItem& img, SDL_FRect dst, Style style, float scale) {
    const float alpha = img.imageColor.a * style.alpha;
    if (alpha <= 0.003f)
        return;
    int w = 0, h = 0;
    if (!pictureSize(img, dst, w, h))
        return;
    const int radius = static_cast<int>(std::lround(img.cornerRadius * scale));
    const Color tint = Shade(img.imageColor, style.darken);
    if (img.picture.empty()) {
        fillRounded(dst, tint, alpha, radius);
        return;
    }
    if (img.picture == "card") {
        // The card's own art: a soft shadow along the bottom edge, the card above it.
        const float drop = std::max(2.0f, std::round(6 * scale));
        const float band = static_cast<float>(2 * radius) + drop;
        fillRounded({dst.x, dst.y + dst.h - band, dst.w, band}, Color{0, 0, 0, 1}, 0.18f * alpha, radius);
        fillRounded({dst.x, dst.y, dst.w, dst.h - drop}, tint, alpha, radius);
        return;
    }
    Cached* c = pictureTexture(img, dst, scale);
    if (!c)
        return;
    c->lastUsed = frame_;
    const Uint8 d = byte(style.darken);
    SDL_SetTextureColorMod(c->tex, d, d, d); // 255 unless pressed: the fast copy
    SDL_SetTextureAlphaMod(c->tex, byte(style.alpha));
    // Backdrops cover everything below them: copied without blending.
    const bool opaque = alpha >= 0.999f && (img.picture == "hall" || img.picture == "menu_backdrop");
    SDL_SetTextureBlendMode(c->tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const bool stretch = stretched(img);
    const SDL_FRect snapped{std::round(dst.x), std::round(dst.y), stretch ? dst.w : static_cast<float>(c->w),
                            stretch ? dst.h : static_cast<float>(c->h)};
    SDL_RenderCopyF(r_, c->tex, nullptr, &snapped);
}

void SceneRenderer::fillRounded(SDL_FRect d, Color c, float alpha, int radius) {
    const float x = std::round(d.x), y = std::round(d.y);
    const float w = std::round(d.x + d.w) - x, h = std::round(d.y + d.h) - y;
    if (w <= 0 || h <= 0 || alpha <= 0.003f)
        return;
    const int r = std::clamp(radius, 0, static_cast<int>(std::min(w, h) / 2));
    SDL_SetRenderDrawBlendMode(r_, alpha >= 0.999f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, byte(c.r), byte(c.g), byte(c.b), byte(alpha));
    const float rf = static_cast<float>(r);
    if (r < 2 && alpha < 0.999f && w * h > 65536) {
        // A large see-through layer (the dimming behind panels): an opaque
        // picture copied at reduced opacity takes the renderer's fast path.
        // A band of it is made once and copied down the layer: one colour
        // everywhere, so the bands join seamlessly, at a fraction of the memory.
        constexpr int kBandRows = 32;
        const int band = std::min(kBandRows, static_cast<int>(h));
        key_ = "#veil|" + std::to_string(static_cast<int>(w)) + "x" + std::to_string(band) + "|" +
               std::to_string((byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b));
        Cached& v = pictures_[key_];
        if (!v.tex) {
            v.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                      static_cast<int>(w), band);
            v.w = static_cast<int>(w);
            v.h = band;
            if (v.tex) {
                { const DrawingInto into(r_, v.tex, {byte(c.r), byte(c.g), byte(c.b), 255}); }
                SDL_SetTextureBlendMode(v.tex, SDL_BLENDMODE_BLEND);
            }
        }
        if (v.tex) {
            v.lastUsed = frame_;
            SDL_SetTextureAlphaMod(v.tex, byte(alpha));
            for (float top = y; top < y + h; top += static_cast<float>(band)) {
                const float rows = std::min(static_cast<float>(band), y + h - top);
                const SDL_Rect src{0, 0, v.w, static_cast<int>(rows)};
                const SDL_FRect part{x, top, w, rows};
                SDL_RenderCopyF(r_, v.tex, &src, &part);
            }
            return;
        }
        pictures_.erase(key_);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r_, byte(c.r), byte(c.g), byte(c.b), byte(alpha));
    }
    if (r < 2) {
        const SDL_FRect all{x, y, w, h};
        SDL_RenderFillRectF(r_, &all);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        return;
    }
    const SDL_FRect body[3] = {
        {x + rf, y, w - 2 * rf, h}, {x, y + rf, rf, h - 2 * rf}, {x + w - rf, y + rf, rf, h - 2 * rf}};
    SDL_RenderFillRectsF(r_, body, 3);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    Cached& disc = discs_[r];
    if (!disc.tex) {
        disc.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 2 * r, 2 * r);
        if (!disc.tex) {
            discs_.erase(r);
            return;
        }
        disc.w = disc.h = 2 * r;
        {
            const DrawingInto into(r_, disc.tex, {255, 255, 255, 0});
            Painter(r_).Circle(rf, rf, rf - 0.5f, Color{1, 1, 1, 1});
        }
        SDL_SetTextureBlendMode(disc.tex, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureColorMod(disc.tex, byte(c.r), byte(c.g), byte(c.b));
    SDL_SetTextureAlphaMod(disc.tex, byte(alpha));
    const SDL_Rect src[4] = {{0, 0, r, r}, {r, 0, r, r}, {0, r, r, r}, {r, r, r, r}};
    const SDL_FRect dstc[4] = {
        {x, y, rf, rf}, {x + w - rf, y, rf, rf}, {x, y + h - rf, rf, rf}, {x + w - rf, y + h - rf, rf, rf}};
    for (int i = 0; i < 4; ++i)
        SDL_RenderCopyF(r_, disc.tex, &src[i], &dstc[i]);
}

void SceneRenderer::drawSlider(const DrawItem& s, SDL_FRect dst, Style style, float scale) {
    Painter p(r_);
    const float k = s.sliderPosition;
    const float radius = std::min(dst.h / 2, 14 * scale);
    Color fill = Shade(kSliderFill, style.darken);
    fill.a = style.alpha;
    if (k > 0)
        p.RoundRect(dst.x, dst.y, std::max(dst.w * k, 2 * radius), dst.h, radius, fill);
    if (s.sliderInteractable) {
        Color knob{1, 1, 1, style.alpha};
        p.Circle(dst.x + dst.w * k, dst.y + dst.h / 2, dst.h * 0.75f, Color{0, 0, 0, 0.2f * style.alpha});
        p.Circle(dst.x + dst.w * k, dst.y + dst.h / 2, dst.h * 0.7f, knob);
    }
}

SceneRenderer::Cached* SceneRenderer::textTexture(const DrawItem& t, Color color, int px, int boxW,
                                                  int boxH) {
    // Rendered in its colour: copying without colour modulation is much
    // faster on the software renderer.
    const SDL_Color ink{byte(color.r), byte(color.g), byte(color.b), 255};
    key_.clear();
    key_ += t.text;
    key_ += '\x1f';
    key_ += std::to_string((ink.r << 16) | (ink.g << 8) | ink.b);
    key_ += '|';
    key_ += std::to_string(px);
    key_ += t.bold ? 'b' : 'r';
    key_ += std::to_string(static_cast<int>(t.align));
    key_ += '|';
    key_ += std::to_string(boxW);
    key_ += 'x';
    key_ += std::to_string(boxH);
    auto it = texts_.find(key_);
    if (it != texts_.end())
        return &it->second;

    // Fit the text into its box: one-line boxes shrink the text to the width,
    // taller boxes wrap and shrink until the lines fit the height.
    SDL_Surface* surf = nullptr;
    const int minPx = std::max(6, px * 55 / 100);
    for (int size = px;; size = std::max(minPx, size * 92 / 100)) {
        TTF_Font* font = fonts_.Get(size, t.bold);
        if (!font)
            break;
        const int lineH = TTF_FontLineSkip(font);
        const bool oneLine = boxH < 2 * lineH && t.text.find('\n') == std::string::npos;
        int tw = 0, th = 0;
        TTF_SizeUTF8(font, t.text.c_str(), &tw, &th);
        if (oneLine) {
            if (tw <= boxW || size == minPx) {
                surf = TTF_RenderUTF8_Blended(font, t.text.c_str(), ink);
                break;
            }
        } else {
            // Broken at words (long compounds hyphenated); a size whose lines
            // do not fit the width or the height gives way to a smaller one.
            std::vector<std::string> lines;
            const bool wide = !WrapText(
                t.text, std::max(1, boxW),
                [font](const std::string& line) {
                    int lw = 0, lh = 0;
                    TTF_SizeUTF8(font, line.c_str(), &lw, &lh);
                    return lw;
                },
                lines);
            const int height = lineH * static_cast<int>(lines.size());
            if ((!wide && height <= boxH + lineH / 3) || size == minPx) {
                surf = renderLines(font, lines, ink, t.align, lineH);
                break;
            }
        }
        if (size == minPx)
            break;
    }
    if (!surf)
        return nullptr;
    Cached c;
    c.ink = inkOf(surf);
    c.tex = SDL_CreateTextureFromSurface(r_, surf);
    c.w = surf->w;
    c.h = surf->h;
    SDL_FreeSurface(surf);
    if (!c.tex)
        return nullptr;
    SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
    return &(texts_[key_] = c);
}

SceneRenderer::Cached* SceneRenderer::labelTexture(const DrawItem& t, SDL_FRect dst, Style style,
                                                   float scale) {
    const float alpha = t.textColor.a * style.alpha;
    if (t.text.empty() || alpha <= 0.003f)
        return nullptr;
    const int px = std::max(4, static_cast<int>(std::lround(t.fontSize * scale)));
    const int boxW = std::max(1, static_cast<int>(std::lround(dst.w)));
    const int boxH = std::max(1, static_cast<int>(std::lround(dst.h)));
    return textTexture(t, Shade(t.textColor, style.darken), px, boxW, boxH);
}

SDL_FRect SceneRenderer::textPlace(const DrawItem& t, SDL_FRect dst, const Cached& c) {
    const int px = std::max(4, static_cast<int>(std::lround(t.fontSize * t.scale)));
    float x = dst.x;
    if (t.align == TextAlign::Center)
        x = dst.x + (dst.w - static_cast<float>(c.w)) / 2;
    else if (t.align == TextAlign::Right)
        x = dst.x + dst.w - static_cast<float>(c.w);
    // One line sits in the middle of its box; a wrapped block starts at the
    // top, unless it is centred text.
    float y = dst.y + (dst.h - static_cast<float>(c.h)) / 2;
    TTF_Font* font = fonts_.Get(px, t.bold);
    const bool multiLine = font && c.h > TTF_FontLineSkip(font) * 3 / 2;
    if (multiLine && t.align != TextAlign::Center)
        y = dst.y;
    return {std::round(x), std::round(y), static_cast<float>(c.w), static_cast<float>(c.h)};
}

SDL_FRect SceneRenderer::drawText(const DrawItem& t, SDL_FRect dst, Style style, float scale) {
    Cached* c = labelTexture(t, dst, style, scale);
    if (!c)
        return {0, 0, 0, 0};
    c->lastUsed = frame_;
    const float alpha = t.textColor.a * style.alpha;
    SDL_SetTextureAlphaMod(c->tex, byte(alpha));
    const SDL_FRect out = textPlace(t, dst, *c);
    SDL_RenderCopyF(r_, c->tex, nullptr, &out);
    return {out.x + static_cast<float>(c->ink.x), out.y + static_cast<float>(c->ink.y),
            static_cast<float>(c->ink.w), static_cast<float>(c->ink.h)};
}

void SceneRenderer::record(const World& world, const DrawItem& item, SDL_FRect ink) {
    if (!item.node)
        return;
    if (item.hasImage || item.hasSlider) {
        // A slider without a picture of its own still paints its bar.
        DrawnBox& b = recorder_->Add(DrawnBox::Kind::Image, world, *item.node);
        b.alpha = item.hasImage ? item.alpha * item.imageColor.a : item.alpha;
        b.picture = item.hasImage ? item.picture : "slider";
    }
    // A button, after its picture: what a tap there reaches.
    if (const auto* button = item.node->GetComponent<Button>()) {
        DrawnBox& b = recorder_->Add(DrawnBox::Kind::Button, world, *item.node);
        b.alpha = item.alpha;
        b.interactable = button->interactable;
    }
    if (item.hasText && ink.w > 0 && ink.h > 0) {
        DrawnBox& b = recorder_->Add(DrawnBox::Kind::Text, world, *item.node);
        b.alpha = item.textAlpha * item.textColor.a;
        b.text = item.text;
        // Window pixels back to the canvas (y up).
        const Vec2 bottomLeft = view_.PixelsToCanvas({ink.x, ink.y + ink.h});
        const Vec2 topRight = view_.PixelsToCanvas({ink.x + ink.w, ink.y});
        b.box = {bottomLeft.x, bottomLeft.y, topRight.x, topRight.y};
    }
}

void SceneRenderer::evict() {
    // Pictures and texts not drawn for ten seconds go; they are made again when needed.
    auto sweep = [&](std::unordered_map<std::string, Cached>& m) {
        for (auto it = m.begin(); it != m.end();) {
            if (frame_ - it->second.lastUsed > 600) {
                SDL_DestroyTexture(it->second.tex);
                it = m.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweep(pictures_);
    sweep(texts_);
}

bool SceneRenderer::ReadPixels(int& w, int& h, std::vector<std::uint8_t>& rgb) const {
    if (SDL_GetRendererOutputSize(r_, &w, &h) != 0)
        return false;
    rgb.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3, 0);
    return SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), w * 3) == 0;
}

} // namespace akk
