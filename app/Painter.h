#pragma once
// Filled shapes on an SDL renderer, with a one-pixel soft edge so curves do
// not look jagged. Coordinates are pixels, y down, of the current target.
#include <SDL.h>

#include <initializer_list>
#include <vector>

#include "view/Object.h"

namespace akk {

Color Shade(Color c, float k); // k < 1 darker, k > 1 towards white
Color Mix(Color a, Color b, float t);
Color WithAlpha(Color c, float a);

class Painter {
public:
    explicit Painter(SDL_Renderer* r) : r_(r) {}

    void Rect(float x, float y, float w, float h, Color c);
    void RoundRect(float x, float y, float w, float h, float radius, Color c);
    void Circle(float cx, float cy, float radius, Color c) { Ellipse(cx, cy, radius, radius, c); }
    void Ellipse(float cx, float cy, float rx, float ry, Color c);
    // A ring between two radii.
    void Ring(float cx, float cy, float radius, float thickness, Color c);
    // A convex polygon (points in order, either direction).
    void Poly(const std::vector<SDL_FPoint>& pts, Color c);
    void Poly(std::initializer_list<SDL_FPoint> pts, Color c) { Poly(std::vector<SDL_FPoint>(pts), c); }
    void Line(float x0, float y0, float x1, float y1, float thickness, Color c);
    // Top-to-bottom colour gradient.
    void Gradient(float x, float y, float w, float h, Color top, Color bottom);
    // Writes transparency instead of blending: cuts holes into icons.
    void SetErase(bool erase);
    // Multiplies the opacity of everything drawn from now on.
    void SetOpacity(float opacity) { opacity_ = opacity; }

private:
    void fan(const std::vector<SDL_FPoint>& pts, Color c, bool soft);
    SDL_Renderer* r_;
    bool erase_ = false;
    float opacity_ = 1;
    std::vector<SDL_Vertex> v_;
    std::vector<int> idx_;
};

} // namespace akk
