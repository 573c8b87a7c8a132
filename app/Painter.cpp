/*
 * Shapes are drawn from coloured triangles and filled rectangles through an SDL renderer. Curved
 * shapes, polygons and lines are reduced to outlines that fan turns into triangles, while Rect
 * fills directly and Gradient stacks Rect bands. Both routes apply opacity_ and the erase mode, so
 * these settings affect every shape drawn after them.
 */
#include "app/Painter.h"

#include <algorithm>
#include <cmath>

namespace akk {

namespace {
constexpr float kPi = 3.14159265f;

SDL_Color toSdl(Color c) {
    // Clamping keeps the conversion to a byte in range, and adding 0.5 rounds to nearest: 0.5
    // becomes 128.
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

int segmentsFor(float radius) {
    // Larger circles get more corners within fixed limits: radius 20 gives 14, radius 5 the
    // minimum of 6.
    return std::clamp(static_cast<int>(radius * 0.7f), 6, 64);
}
} // namespace

// Up to 1, k darkens by scaling; above 1 it moves the colour towards white, fully reached at 2. A
// channel of 0.6 with k 1.25 becomes 0.7. Alpha is kept.
Color Shade(Color c, float k) {
    if (k <= 1)
        return {c.r * k, c.g * k, c.b * k, c.a};
    const float t = std::min(1.0f, k - 1);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

// While this is on, shapes overwrite pixels with transparent black instead of blending, which cuts
// holes into what was drawn.
void Painter::SetErase(bool erase) {
    erase_ = erase;
}

void Painter::fan(const std::vector<SDL_FPoint>& pts, Color c, bool soft) {
    const int n = static_cast<int>(pts.size());
    if (n < 3)
        return;
    v_.clear();
    idx_.clear();
    c.a *= opacity_;
    SDL_Color col = erase_ ? SDL_Color{0, 0, 0, 0} : toSdl(c);
    // The triangles meet at the average of the points. This fills the outline correctly when every
    // edge can be seen from there, as in a convex shape.
    float cx = 0, cy = 0;
    for (const auto& p : pts) {
        cx += p.x;
        cy += p.y;
    }
    cx /= static_cast<float>(n);
    cy /= static_cast<float>(n);
    v_.push_back({{cx, cy}, col, {0, 0}});
    for (const auto& p : pts)
        v_.push_back({p, col, {0, 0}});
    for (int i = 0; i < n; ++i) {
        idx_.push_back(0);
        idx_.push_back(1 + i);
        // The modulo joins the last point back to the first.
        idx_.push_back(1 + (i + 1) % n);
    }
    // The ring is left out when erasing, where its transparent pixels would overwrite too and
    // widen the hole by a pixel.
    if (soft && !erase_) {
        // A ring one pixel wide that fades out: a cheap soft edge.
        SDL_Color clear = col;
        clear.a = 0;
        for (int i = 0; i < n; ++i) {
            const SDL_FPoint p = pts[static_cast<std::size_t>(i)];
            float dx = p.x - cx, dy = p.y - cy;
            const float len = std::sqrt(dx * dx + dy * dy);
            if (len > 0) {
                dx /= len;
                dy /= len;
            }
            v_.push_back({{p.x + dx, p.y + dy}, clear, {0, 0}});
        }
        for (int i = 0; i < n; ++i) {
            // Vertex 0 is the centre, 1 to n are the outline and n + 1 to 2n the outer ring. With
            // n = 4 and i = 3 this joins 4 and 1 to 8 and 5.
            const int a = 1 + i, b = 1 + (i + 1) % n, oa = 1 + n + i, ob = 1 + n + (i + 1) % n;
            idx_.insert(idx_.end(), {a, b, ob, a, ob, oa});
        }
    }
    SDL_BlendMode old;
    SDL_GetRenderDrawBlendMode(r_, &old);
    // Geometry without a texture uses the renderer's draw blend mode, so it is set here and put
    // back afterwards.
    SDL_SetRenderDrawBlendMode(r_, erase_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r_, nullptr, v_.data(), static_cast<int>(v_.size()), idx_.data(),
                       static_cast<int>(idx_.size()));
    SDL_SetRenderDrawBlendMode(r_, old);
}

void Painter::Rect(float x, float y, float w, float h, Color c) {
    if (w <= 0 || h <= 0)
        return;
    c.a *= opacity_;
    const SDL_Color col = erase_ ? SDL_Color{0, 0, 0, 0} : toSdl(c);
    SDL_SetRenderDrawBlendMode(r_, erase_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, col.a);
    const SDL_FRect rect{x, y, w, h};
    SDL_RenderFillRectF(r_, &rect);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

void Painter::RoundRect(float x, float y, float w, float h, float radius, Color c) {
    // The radius is held to half the shorter side so that corners cannot overlap: 100 by 20 with
    // radius 30 uses 10 and gives a pill.
    radius = std::min({radius, w / 2, h / 2});
    if (radius < 1) {
        Rect(x, y, w, h, c);
        return;
    }
    std::vector<SDL_FPoint> pts;
    const int seg = std::max(3, segmentsFor(radius) / 4);
    // The corners run from top right clockwise on screen, matching start angles that begin at -90
    // degrees and grow by 90. Another order would make the outline cross itself.
    const SDL_FPoint centres[4] = {{x + w - radius, y + radius},
                                   {x + w - radius, y + h - radius},
                                   {x + radius, y + h - radius},
                                   {x + radius, y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -kPi / 2 + static_cast<float>(corner) * kPi / 2;
        // Both ends of each arc are included, so the straight sides arise between one corner's
        // last point and the next one's first.
        for (int i = 0; i <= seg; ++i) {
            const float a = start + static_cast<float>(i) / static_cast<float>(seg) * kPi / 2;
            pts.push_back(
                {centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius});
        }
    }
    fan(pts, c, true);
}

void Painter::Ellipse(float cx, float cy, float rx, float ry, Color c) {
    if (rx <= 0 || ry <= 0)
        return;
    const int seg = segmentsFor(std::max(rx, ry)) + 8;
    std::vector<SDL_FPoint> pts;
    pts.reserve(static_cast<std::size_t>(seg));
    for (int i = 0; i < seg; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(seg) * 2 * kPi;
        pts.push_back({cx + std::cos(a) * rx, cy + std::sin(a) * ry});
    }
    fan(pts, c, true);
}

void Painter::Ring(float cx, float cy, float radius, float thickness, Color c) {
    const int seg = segmentsFor(radius) + 8;
    // A single fan would fill the hole, so the ring is built from four-sided pieces. They have no
    // soft edges, which would show as seams where pieces meet.
    for (int i = 0; i < seg; ++i) {
        const float a0 = static_cast<float>(i) / static_cast<float>(seg) * 2 * kPi;
        const float a1 = static_cast<float>(i + 1) / static_cast<float>(seg) * 2 * kPi;
        const float ri = radius - thickness;
        Poly({{cx + std::cos(a0) * ri, cy + std::sin(a0) * ri},
              {cx + std::cos(a0) * radius, cy + std::sin(a0) * radius},
              {cx + std::cos(a1) * radius, cy + std::sin(a1) * radius},
              {cx + std::cos(a1) * ri, cy + std::sin(a1) * ri}},
             c);
    }
}

void Painter::Poly(const std::vector<SDL_FPoint>& pts, Color c) {
    fan(pts, c, false);
}

void Painter::Line(float x0, float y0, float x1, float y1, float thickness, Color c) {
    float dx = x1 - x0, dy = y1 - y0;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0)
        return;
    const float nx = -dy / len * thickness / 2, ny = dx / len * thickness / 2;
    fan({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, c, true);
}

void Painter::Gradient(float x, float y, float w, float h, Color top, Color bottom) {
    // Bands two pixels high: smooth enough, and plain fills are fast on every renderer.
    // Band edges sit on whole pixels, each band starting where the last one
    // ended: renderers that cut fractional rectangles differently then leave
    // no row unpainted between two bands.
    const int bands = std::max(1, static_cast<int>(h / 2));
    float y0 = std::round(y);
    for (int i = 0; i < bands; ++i) {
        // Dividing by bands - 1 lets the last band reach the bottom colour exactly; a single band
        // takes the top colour.
        const float t = bands > 1 ? static_cast<float>(i) / static_cast<float>(bands - 1) : 0;
        // Each edge is computed from the full height, so rounding errors do not add up. With y 10
        // and h 9, four bands have edges at 10, 12, 15, 17 and 19.
        const float y1 = std::round(y + h * static_cast<float>(i + 1) / static_cast<float>(bands));
        Rect(x, y0, w, y1 - y0, Mix(top, bottom, t));
        y0 = y1;
    }
}

} // namespace akk
