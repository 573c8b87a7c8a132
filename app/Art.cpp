/*
 * Draws the game's pictures from basic shapes, so a picture needs only a size, a tint and an id.
 * DrawPicture forces the tint opaque, looks the id up in kArt and calls that entry's function,
 * which layers shapes from back to front over the area from (0, 0) to (c.w, c.h). One-colour
 * glyphs have a second table, kGlyphs, which icon() searches for plain icons as well as for those
 * inside badges and module tiles. Erase mode is state kept in the Painter, so code that switches
 * it on to cut a hole switches it off again before drawing on. Time enters only through phase and
 * working, which the "_animated" machines read.
 */
#include "app/Art.h"

#include "scene/Palette.h"
#include "scene/Pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace akk {

namespace {

constexpr float kPi = 3.14159265f;

// Colour parts run from 0 to 1, the last one being opacity. These are the fixed colours; whatever
// should follow the caller's choice is derived from the tint with Shade or Mix.
const Color kWhite{1, 1, 1, 1};
const Color kInk{0.12f, 0.14f, 0.18f, 1};
const Color kSteel{0.55f, 0.60f, 0.66f, 1};
const Color kSteelDark{0.30f, 0.34f, 0.40f, 1};
const Color kScreen{0.10f, 0.16f, 0.22f, 1};
// Besides lighting lamps, this colours the cells on the belt and the formation cells charged above
// 0.8, so changing it recolours those too.
const Color kLampOn{0.35f, 0.90f, 0.40f, 1};
const Color kLampIdle{0.95f, 0.70f, 0.20f, 1};
const Color kSkin{0.96f, 0.80f, 0.66f, 1};
const Color kHair{0.36f, 0.22f, 0.14f, 1};
const Color kOverall{0.22f, 0.36f, 0.62f, 1};
const Color kAccent = scenekit::kPalette.accent;
// Black at 18 % opacity. It is drawn before the shape that casts it, so the shape hides its middle
// and just the offset edge shows.
const Color kShadow{0, 0, 0, 0.18f};

// The plain spread between the strongest and weakest colour part, not divided by brightness as in
// HSV. White and greys give 0, kOverall gives 0.62 - 0.22 = 0.40. Coin, worker and module pictures
// compare it with a threshold to tell a real colour from a neutral tint.
float saturation(Color c) {
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    return mx - mn;
}

// --- shapes used by several pictures ---

void star(Painter& p, float cx, float cy, float r, Color c) {
    // Even indices are the five tips at radius r, odd ones the notches at 0.45 r, 36 degrees
    // apart. The angle starts at -90 degrees because y grows downwards, which puts the first tip
    // at the top.
    std::array<SDL_FPoint, 10> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        const float rr = i % 2 == 0 ? r : r * 0.45f;
        pts[static_cast<std::size_t>(i)] = {cx + std::cos(a) * rr, cy + std::sin(a) * rr};
    }
    // The star's outline is concave, so it is built from convex parts: the pentagon of the five
    // notches here, then one triangle for each tip.
    std::vector<SDL_FPoint> inner;
    for (int i = 1; i < 10; i += 2)
        inner.push_back(pts[static_cast<std::size_t>(i)]);
    p.Poly(inner, c);
    // A tip joins the notches on both sides of it. For i = 0 the left one is (0 + 9) % 10 = 9; the
    // right one needs no wrap, as i stops at 8.
    for (int i = 0; i < 10; i += 2)
        p.Poly({pts[static_cast<std::size_t>((i + 9) % 10)], pts[static_cast<std::size_t>(i)],
                pts[static_cast<std::size_t>(i + 1)]},
               c);
}

void bolt(Painter& p, float cx, float cy, float s, Color c) {
    // Two slanted wedges make the lightning bolt.
    p.Poly({{cx + 0.10f * s, cy - 0.50f * s},
            {cx - 0.32f * s, cy + 0.08f * s},
            {cx + 0.02f * s, cy + 0.08f * s}},
           c);
    // Each wedge is a bent four-sided shape split into two triangles along a shared edge. The
    // second wedge is the first turned by 180 degrees about (cx, cy), so a changed corner needs
    // its mirrored partner changed as well. The bolt is s high and 0.64 s wide.
    p.Poly({{cx + 0.10f * s, cy - 0.50f * s},
            {cx + 0.02f * s, cy + 0.08f * s},
            {cx + 0.12f * s, cy - 0.06f * s}},
           c);
    p.Poly({{cx - 0.10f * s, cy + 0.50f * s},
            {cx + 0.32f * s, cy - 0.08f * s},
            {cx - 0.02f * s, cy - 0.08f * s}},
           c);
    p.Poly({{cx - 0.10f * s, cy + 0.50f * s},
            {cx - 0.02f * s, cy - 0.08f * s},
            {cx - 0.12f * s, cy + 0.06f * s}},
           c);
}

// A battery standing in the box (x, y, w, h) with a dark window that is filled from the bottom up
// to charge. A charge outside 0 to 1 is clamped.
void battery(Painter& p, float x, float y, float w, float h, Color body, float charge, Color fill) {
    const float cap = h * 0.12f;
    // The terminal is 2 units taller than its share of the height and is drawn before the body,
    // which covers the overlap and leaves no gap between them.
    p.RoundRect(x + w * 0.32f, y, w * 0.36f, cap + 2, cap * 0.4f, Shade(body, 0.7f));
    p.RoundRect(x, y + cap, w, h - cap, w * 0.18f, body);
    // The inset comes from the width alone, so the window's border is equally thick on all four
    // sides. With w = 56 and h = 100 the cap is 12, the inset 7.84 and the window 100 - 12 - 15.68
    // = 72.32 high.
    const float inset = w * 0.14f;
    const float innerH = h - cap - 2 * inset;
    p.RoundRect(x + inset, y + cap + inset, w - 2 * inset, innerH, w * 0.08f, kScreen);
    const float fh = innerH * std::clamp(charge, 0.0f, 1.0f);
    // An empty cell, or a level of no more than one unit, draws no fill. The top edge is moved
    // down by innerH - fh so that the level rises from the window's floor.
    if (fh > 1)
        p.RoundRect(x + inset, y + cap + inset + innerH - fh, w - 2 * inset, fh, w * 0.08f, fill);
}

// A disc with eight teeth 45 degrees apart, turned by angle in radians. With cutHole the hub is
// erased instead of painted, which suits the one-colour glyphs.
void gearShape(Painter& p, float cx, float cy, float r, float angle, Color c, bool cutHole) {
    p.Circle(cx, cy, r * 0.72f, c);
    for (int i = 0; i < 8; ++i) {
        const float a = angle + static_cast<float>(i) * kPi / 4;
        // (ca, sa) points outwards along the tooth and (cb, sb) across it, so the four corners
        // make a bar 0.34 r wide at any angle. It starts at 0.6 r, inside the disc of 0.72 r, so
        // no seam shows at its foot.
        const float ca = std::cos(a), sa = std::sin(a), cb = std::cos(a + kPi / 2),
                    sb = std::sin(a + kPi / 2);
        const float t = r * 0.17f;
        p.Poly({{cx + ca * r * 0.6f + cb * t, cy + sa * r * 0.6f + sb * t},
                {cx + ca * r + cb * t, cy + sa * r + sb * t},
                {cx + ca * r - cb * t, cy + sa * r - sb * t},
                {cx + ca * r * 0.6f - cb * t, cy + sa * r * 0.6f - sb * t}},
               c);
    }
    if (cutHole) {
        // The Painter keeps erase mode until told otherwise; without the reset below, the next
        // shape would cut instead of paint.
        p.SetErase(true);
        p.Circle(cx, cy, r * 0.28f, c);
        p.SetErase(false);
    }
}

// A square box of side s; with cut, a slot across its middle is erased so the lid line can be seen
// in a single colour.
void crate(Painter& p, float x, float y, float s, Color c, bool cut) {
    p.RoundRect(x, y, s, s, s * 0.12f, c);
    if (cut) {
        p.SetErase(true);
        p.Rect(x + s * 0.15f, y + s * 0.45f, s * 0.7f, s * 0.1f, c);
        p.SetErase(false);
    }
}

// --- icons: one colour (the tint) with holes; each glyph fills the square (x, y, s) ---

void glyphGear(Painter& p, float x, float y, float s, Color c) {
    const float cx = x + s / 2, cy = y + s / 2;
    gearShape(p, cx, cy, s * 0.42f, 0.2f, c, true);
}

void glyphNavContracts(Painter& p, float x, float y, float s, Color c) {
    p.RoundRect(x + s * 0.18f, y + s * 0.14f, s * 0.64f, s * 0.78f, s * 0.08f, c);
    // Text lines and a notch for the clip are cut first, then the clip is painted into the notch.
    // It is 0.24 s wide in a notch of 0.32 s, which leaves a 0.04 s gap on each side; painted
    // before the cut it would be partly erased.
    p.SetErase(true);
    for (int i = 0; i < 3; ++i)
        p.Rect(x + s * 0.30f, y + s * (0.40f + 0.15f * static_cast<float>(i)), s * 0.40f, s * 0.06f, c);
    p.Rect(x + s * 0.34f, y + s * 0.10f, s * 0.32f, s * 0.16f, c);
    p.SetErase(false);
    p.RoundRect(x + s * 0.38f, y + s * 0.06f, s * 0.24f, s * 0.14f, s * 0.04f, c);
}

void glyphNavRunningContracts(Painter& p, float x, float y, float s, Color c) {
    const float cx = x + s / 2, cy = y + s / 2;
    // The dial's centre lies 0.06 s below the middle of the square to make room for the button on
    // top. Ring, hands and hub all use that shifted centre and have to move together.
    p.Ring(cx, cy + s * 0.06f, s * 0.36f, s * 0.08f, c);
    p.Rect(cx - s * 0.07f, y + s * 0.04f, s * 0.14f, s * 0.12f, c);
    p.Line(cx, cy + s * 0.06f, cx, cy - s * 0.18f, s * 0.07f, c);
    p.Line(cx, cy + s * 0.06f, cx + s * 0.16f, cy + s * 0.12f, s * 0.07f, c);
    p.Circle(cx, cy + s * 0.06f, s * 0.05f, c);
}

void glyphNavBuild(Painter& p, float x, float y, float s, Color c) {
    // Hammer and spanner crossed.
    p.Line(x + s * 0.22f, y + s * 0.86f, x + s * 0.62f, y + s * 0.40f, s * 0.11f, c);
    p.Poly({{x + s * 0.44f, y + s * 0.18f},
            {x + s * 0.62f, y + s * 0.06f},
            {x + s * 0.92f, y + s * 0.40f},
            {x + s * 0.76f, y + s * 0.54f}},
           c);
    p.Line(x + s * 0.80f, y + s * 0.86f, x + s * 0.36f, y + s * 0.36f, s * 0.10f, c);
    p.Circle(x + s * 0.30f, y + s * 0.28f, s * 0.15f, c);
    // Opens the spanner's jaw. The cut reaches no further right than 0.30 s while the hammer head
    // starts at 0.44 s, so the tool drawn earlier stays whole.
    p.SetErase(true);
    p.Poly({{x + s * 0.14f, y + s * 0.18f},
            {x + s * 0.26f, y + s * 0.30f},
            {x + s * 0.30f, y + s * 0.26f},
            {x + s * 0.20f, y + s * 0.10f}},
           c);
    p.SetErase(false);
}

void glyphSwapFactory(Painter& p, float x, float y, float s, Color c) {
    // Back to the hall: a factory with a saw-tooth roof.
    const float base = y + s * 0.86f;
    p.Rect(x + s * 0.08f, y + s * 0.50f, s * 0.84f, base - (y + s * 0.50f), c);
    // Three roof teeth of 0.28 s each make 0.84 s, exactly the width of the wall under them.
    // Changing their number means changing their width too.
    for (int i = 0; i < 3; ++i) {
        const float x0 = x + s * 0.08f + static_cast<float>(i) * s * 0.28f;
        p.Poly({{x0, y + s * 0.50f}, {x0 + s * 0.28f, y + s * 0.32f}, {x0 + s * 0.28f, y + s * 0.50f}}, c);
    }
    p.Rect(x + s * 0.74f, y + s * 0.12f, s * 0.12f, s * 0.30f, c);
    p.SetErase(true);
    for (int i = 0; i < 3; ++i)
        p.Rect(x + s * (0.18f + 0.24f * static_cast<float>(i)), y + s * 0.60f, s * 0.12f, s * 0.12f, c);
    p.SetErase(false);
}

void glyphNavWorkers(Painter& p, float x, float y, float s, Color c) {
    const float cx = x + s / 2;
    p.Circle(cx, y + s * 0.32f, s * 0.17f, c);
    // With a corner radius of half its height the body becomes a pill. It starts at 0.56 s, just
    // under the head's lower edge at 0.49 s; the gap keeps the two apart although they share one
    // colour.
    p.RoundRect(x + s * 0.20f, y + s * 0.56f, s * 0.60f, s * 0.36f, s * 0.18f, c);
    p.Ellipse(cx, y + s * 0.22f, s * 0.22f, s * 0.12f, c);
    p.Rect(x + s * 0.22f, y + s * 0.24f, s * 0.56f, s * 0.05f, c);
}

void glyphNavMaterials(Painter& p, float x, float y, float s, Color c) {
    // The boxes share a colour and are told apart by the gaps: 0.04 s between the lower two and
    // 0.02 s under the upper one, which is centred above them.
    crate(p, x + s * 0.06f, y + s * 0.50f, s * 0.42f, c, true);
    crate(p, x + s * 0.52f, y + s * 0.50f, s * 0.42f, c, true);
    crate(p, x + s * 0.29f, y + s * 0.06f, s * 0.42f, c, true);
}

void glyphNavMes(Painter& p, float x, float y, float s, Color c) {
    p.RoundRect(x + s * 0.06f, y + s * 0.10f, s * 0.88f, s * 0.62f, s * 0.07f, c);
    p.Rect(x + s * 0.44f, y + s * 0.72f, s * 0.12f, s * 0.12f, c);
    p.RoundRect(x + s * 0.26f, y + s * 0.82f, s * 0.48f, s * 0.08f, s * 0.03f, c);
    // The screen is emptied before the bars are drawn because both have the same colour. The bars
    // stand at 0.60 s and the tallest is 0.40 x 0.75 = 0.30 s, so they stay inside the opening
    // from 0.18 s to 0.64 s.
    p.SetErase(true);
    p.Rect(x + s * 0.14f, y + s * 0.18f, s * 0.72f, s * 0.46f, c);
    p.SetErase(false);
    const std::array<float, 4> bars = {0.35f, 0.55f, 0.45f, 0.75f};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const float bh = s * 0.40f * bars[i];
        p.Rect(x + s * (0.20f + 0.16f * static_cast<float>(i)), y + s * 0.60f - bh, s * 0.10f, bh, c);
    }
}

void glyphNavGlossary(Painter& p, float x, float y, float s, Color c) {
    // The two pages mirror each other about the middle, with the gap from 0.47 s to 0.53 s as the
    // spine.
    p.Poly({{x + s * 0.06f, y + s * 0.20f},
            {x + s * 0.47f, y + s * 0.28f},
            {x + s * 0.47f, y + s * 0.88f},
            {x + s * 0.06f, y + s * 0.78f}},
           c);
    p.Poly({{x + s * 0.53f, y + s * 0.28f},
            {x + s * 0.94f, y + s * 0.20f},
            {x + s * 0.94f, y + s * 0.78f},
            {x + s * 0.53f, y + s * 0.88f}},
           c);
    p.SetErase(true);
    for (int i = 0; i < 3; ++i) {
        // The text lines fall by 0.04 s towards the spine on both sides, which gives them the
        // slant of the open pages.
        const float ly = y + s * (0.40f + 0.13f * static_cast<float>(i));
        p.Line(x + s * 0.15f, ly, x + s * 0.40f, ly + s * 0.04f, s * 0.04f, c);
        p.Line(x + s * 0.60f, ly + s * 0.04f, x + s * 0.85f, ly, s * 0.04f, c);
    }
    p.SetErase(false);
}

void glyphClose(Painter& p, float x, float y, float s, Color c) {
    p.Line(x + s * 0.22f, y + s * 0.22f, x + s * 0.78f, y + s * 0.78f, s * 0.12f, c);
    p.Line(x + s * 0.78f, y + s * 0.22f, x + s * 0.22f, y + s * 0.78f, s * 0.12f, c);
}

void glyphTrash(Painter& p, float x, float y, float s, Color c) {
    p.RoundRect(x + s * 0.22f, y + s * 0.28f, s * 0.56f, s * 0.64f, s * 0.06f, c);
    p.Rect(x + s * 0.14f, y + s * 0.16f, s * 0.72f, s * 0.08f, c);
    p.Rect(x + s * 0.40f, y + s * 0.08f, s * 0.20f, s * 0.08f, c);
    // Three slots 0.06 s wide with 0.08 s between them. The lid ends at 0.24 s and the bin starts
    // at 0.28 s, so the lid appears lifted off.
    p.SetErase(true);
    for (int i = 0; i < 3; ++i)
        p.Rect(x + s * (0.32f + 0.14f * static_cast<float>(i)), y + s * 0.38f, s * 0.06f, s * 0.44f, c);
    p.SetErase(false);
}

void glyphGauge(Painter& p, float x, float y, float s, Color c) {
    const float cx = x + s / 2, cy = y + s / 2;
    p.Ring(cx, cy + s * 0.12f, s * 0.40f, s * 0.09f, c);
    // Turns the ring into an arch by wiping what lies below 0.66 s. The strip runs on to 1.16 s,
    // because a ring of radius 0.40 s about 0.62 s reaches slightly past the square. The hub
    // crosses the cutting line, so needle and hub come after the wipe.
    p.SetErase(true);
    p.Rect(x, cy + s * 0.16f, s, s * 0.5f, c);
    p.SetErase(false);
    p.Line(cx, cy + s * 0.12f, cx + s * 0.22f, cy - s * 0.12f, s * 0.08f, c);
    p.Circle(cx, cy + s * 0.12f, s * 0.08f, c);
}

void glyphWrench(Painter& p, float x, float y, float s, Color c) {
    p.Line(x + s * 0.24f, y + s * 0.80f, x + s * 0.62f, y + s * 0.40f, s * 0.14f, c);
    p.Circle(x + s * 0.68f, y + s * 0.32f, s * 0.22f, c);
    // A wedge cut out of the round head, pointing up and right in line with the handle, makes the
    // open jaw.
    p.SetErase(true);
    p.Poly({{x + s * 0.70f, y + s * 0.30f}, {x + s * 0.80f, y + s * 0.04f}, {x + s * 0.98f, y + s * 0.22f}},
           c);
    p.SetErase(false);
}

void glyphCalendar(Painter& p, float x, float y, float s, Color c) {
    p.RoundRect(x + s * 0.12f, y + s * 0.18f, s * 0.76f, s * 0.70f, s * 0.08f, c);
    // Six day boxes, two rows of three, are cut out of the sheet. The two binder rings follow once
    // erase mode is off and stick out 0.08 s above the sheet's top edge.
    p.SetErase(true);
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 3; ++k)
            p.Rect(x + s * (0.22f + 0.20f * static_cast<float>(k)),
                   y + s * (0.42f + 0.20f * static_cast<float>(r)), s * 0.14f, s * 0.12f, c);
    p.SetErase(false);
    p.Rect(x + s * 0.28f, y + s * 0.10f, s * 0.08f, s * 0.16f, c);
    p.Rect(x + s * 0.64f, y + s * 0.10f, s * 0.08f, s * 0.16f, c);
}

void glyphCheck(Painter& p, float x, float y, float s, Color c) {
    // The strokes overlap around (0.41 s, 0.77 s), so the corner of the tick is filled instead of
    // showing a notch.
    p.Line(x + s * 0.16f, y + s * 0.52f, x + s * 0.42f, y + s * 0.76f, s * 0.14f, c);
    p.Line(x + s * 0.40f, y + s * 0.78f, x + s * 0.86f, y + s * 0.24f, s * 0.14f, c);
}

// One glyph name with the function that draws it. Several names may share a function: the gear
// also serves as info_machines_glyph.
struct Glyph {
    std::string_view name;
    // Arguments are painter, left, top, side length and colour. The pointer is called without a
    // null check, so the array size has to equal the number of rows, otherwise the spare rows
    // would hold null.
    void (*draw)(Painter&, float, float, float, Color);
};
// The icon pictures and the glyphs inside badges and module tiles.
constexpr std::array<Glyph, 19> kGlyphs = {{
    {"gear", glyphGear},
    {"info_machines_glyph", glyphGear},
    {"nav_auftraege", glyphNavContracts},
    {"nav_aktiv", glyphNavRunningContracts},
    {"nav_bauen", glyphNavBuild},
    {"swap_build", glyphNavBuild},
    {"swap_factory", glyphSwapFactory},
    {"nav_mitarbeiter", glyphNavWorkers},
    {"info_workers_glyph", glyphNavWorkers},
    {"nav_rohstoffe", glyphNavMaterials},
    {"info_materials_glyph", glyphNavMaterials},
    {"nav_mes", glyphNavMes},
    {"nav_glossar", glyphNavGlossary},
    {"close", glyphClose},
    {"trash", glyphTrash},
    {"gauge", glyphGauge},
    {"wrench", glyphWrench},
    {"calendar", glyphCalendar},
    {"check", glyphCheck},
}};

// Draws the glyph called id in the square (x, y, s), or a plain disc if no row has that name, so a
// mistyped name shows up as a dot and not as an error. The *_glyph names, gauge, wrench and
// calendar have no picture id of their own and are reached only from badges and module tiles.
void icon(Painter& p, const std::string& id, float x, float y, float s, Color c) {
    for (const Glyph& g : kGlyphs)
        if (g.name == id) {
            g.draw(p, x, y, s, c);
            return;
        }
    const float cx = x + s / 2, cy = y + s / 2;
    p.Circle(cx, cy, s * 0.3f, c);
}

// --- machines ---

// Front view of a machine of type 1 to 3, as on the cards and in the hall.
void machineFront(Painter& p, int type, float x, float y, float w, float h, Color c, float phase,
                  bool working, bool header) {
    // Corner radii, lamps and line widths scale with the shorter side, so they keep their
    // proportions on wide and on tall machines alike. Positions scale with width and height
    // separately.
    const float u = std::min(w, h);
    // With header the top 22 % stays empty for the name plate that machinePicture draws, and the
    // machine is squeezed into the rest. Both places have to agree on that share.
    const float headerH = header ? h * 0.22f : 0;
    const float bodyTop = y + headerH;
    const float bodyH = h - headerH;
    const float plinth = bodyH * 0.10f;
    // Shadow, plinth, housing.
    p.RoundRect(x + w * 0.04f, y + h - plinth * 0.9f, w * 0.92f, plinth * 0.9f, plinth * 0.4f, kSteelDark);
    const float hx = x + w * 0.06f, hw = w * 0.88f, hy = bodyTop + bodyH * 0.06f,
                hh = bodyH * 0.84f - plinth * 0.3f;
    // Blinks twice while phase goes from 0 to 1: phase 0.1 gives 0.2 and the bright 1.0, phase 0.3
    // gives 0.6 and the dim 0.55. The 0 of an idle machine is never used as a brightness, since
    // idle lamps take a fixed colour.
    const float lamp = working ? (std::fmod(phase * 2, 1.0f) < 0.5f ? 1.0f : 0.55f) : 0.0f;

    if (type == 1) {
        // Assembly: a cabinet with a robot arm setting cells on a belt.
        const float beltY = hy + hh * 0.72f;
        p.RoundRect(hx, hy + hh * 0.20f, hw * 0.38f, hh * 0.80f, u * 0.05f, c);
        p.RoundRect(hx + hw * 0.06f, hy + hh * 0.30f, hw * 0.26f, hh * 0.22f, u * 0.03f, kScreen);
        // The progress bar grows from 30 % to its full 0.20 hw as phase runs to 1, which still
        // ends inside the screen. Idle machines keep the 30 %.
        p.Rect(hx + hw * 0.09f, hy + hh * 0.36f, hw * 0.20f * (working ? 0.3f + 0.7f * phase : 0.3f),
               hh * 0.04f, kLampOn);
        p.Circle(hx + hw * 0.12f, hy + hh * 0.66f, u * 0.045f,
                 working ? Shade(kLampOn, lamp + 0.45f) : kLampIdle);
        // Belt with rollers and cells.
        p.RoundRect(hx + hw * 0.36f, beltY, hw * 0.64f, hh * 0.14f, hh * 0.07f, kSteelDark);
        for (int i = 0; i < 5; ++i)
            p.Circle(hx + hw * (0.42f + 0.13f * static_cast<float>(i)), beltY + hh * 0.07f, hh * 0.045f,
                     kSteel);
        // Over one cycle each cell moves exactly one spacing of 0.16 hw, so it ends where its
        // right neighbour began and the belt seems to run on when phase starts again at 0. Change
        // the shift and the spacing together.
        const float shift = working ? phase * hw * 0.16f : 0;
        for (int i = 0; i < 3; ++i) {
            const float bx = hx + hw * 0.42f + static_cast<float>(i) * hw * 0.16f + shift;
            // Drops a cell about to pass the belt's end. The last one starts with its right edge
            // at 0.82 hw and gets to 0.98 hw just as the cycle closes.
            if (bx + hw * 0.08f < hx + hw * 0.98f)
                battery(p, bx, beltY - hh * 0.20f, hw * 0.08f, hh * 0.20f, Shade(c, 1.35f), 0.8f, kLampOn);
        }
        // Robot arm.
        const float bx = hx + hw * 0.70f, by = hy + hh * 0.22f;
        // A whole sine wave per cycle, so the arm is at the same place at phase 0 and 1 and does
        // not jump. At rest it holds a slight fixed tilt.
        const float swing = working ? std::sin(phase * 2 * kPi) * 0.45f : 0.15f;
        const float a1 = -kPi / 2 - 0.5f + swing, l1 = hh * 0.34f;
        // The elbow (ex, ey) follows from the shoulder, angle a1 and length l1; the hand (tx, ty)
        // then follows from the elbow in the same way. Moving the shoulder therefore carries the
        // whole arm along.
        const float ex = bx + std::cos(a1) * l1, ey = by + hh * 0.16f + std::sin(a1) * l1;
        // Taking 0.8 of the swing back leaves the forearm turning by just 0.2 of it. At swing 0
        // its angle is -1.57 - 0.5 + 1.9 = -0.17 radians, so it stays nearly level while the upper
        // arm rocks.
        const float a2 = a1 + 1.9f - swing * 0.8f, l2 = hh * 0.30f;
        const float tx = ex + std::cos(a2) * l2, ty = ey + std::sin(a2) * l2;
        p.RoundRect(bx - hw * 0.07f, by + hh * 0.10f, hw * 0.14f, hh * 0.10f, u * 0.02f, Shade(c, 0.7f));
        p.Line(bx, by + hh * 0.16f, ex, ey, u * 0.07f, Shade(c, 1.2f));
        p.Line(ex, ey, tx, ty, u * 0.055f, Shade(c, 1.2f));
        // The joints come after the arm segments to cover the ends where the lines meet.
        p.Circle(ex, ey, u * 0.045f, kSteelDark);
        p.Circle(bx, by + hh * 0.16f, u * 0.05f, kSteelDark);
        p.Line(tx - u * 0.04f, ty, tx + u * 0.04f, ty, u * 0.03f, kSteelDark);
    } else if (type == 2) {
        // Coating: electrode foil runs between two turning rollers.
        p.RoundRect(hx, hy + hh * 0.10f, hw, hh * 0.90f, u * 0.06f, c);
        p.RoundRect(hx + hw * 0.04f, hy + hh * 0.18f, hw * 0.92f, hh * 0.52f, u * 0.04f, Shade(c, 0.55f));
        const float ry = hy + hh * 0.44f, rr = hh * 0.19f;
        const float foilY = ry + rr * 0.05f;
        p.Rect(hx + hw * 0.02f, foilY - hh * 0.025f, hw * 0.96f, hh * 0.05f, Color{0.78f, 0.74f, 0.62f, 1});
        // One full turn per cycle, so the rollers look the same at phase 0 and 1.
        const float turn = working ? phase * 2 * kPi : 0;
        for (int k = 0; k < 2; ++k) {
            const float rx = hx + hw * (k == 0 ? 0.32f : 0.68f);
            p.Circle(rx, ry, rr, kSteel);
            p.Ring(rx, ry, rr, rr * 0.18f, kSteelDark);
            for (int s = 0; s < 3; ++s) {
                // The second roller turns the other way. The three spokes sit 120 degrees apart
                // and are what makes the turning visible on a plain disc.
                const float a = turn * (k == 0 ? 1.0f : -1.0f) + static_cast<float>(s) * 2 * kPi / 3;
                p.Line(rx, ry, rx + std::cos(a) * rr * 0.8f, ry + std::sin(a) * rr * 0.8f, rr * 0.16f,
                       kSteelDark);
            }
            p.Circle(rx, ry, rr * 0.18f, Shade(c, 1.3f));
        }
        // Coated stripes leaving on the right while it works.
        if (working)
            for (int i = 0; i < 3; ++i) {
                // The stripes are one step apart and wrap after three, moving from 0.80 hw towards
                // 0.98 hw. At phase 0.5 stripe 2 has 1.5 + 2 = 3.5, wrapped to 0.5, and sits at
                // 0.83 hw. After a full cycle each is back at its start.
                const float sx =
                    hx + hw * (0.80f + 0.06f * std::fmod(phase * 3 + static_cast<float>(i), 3.0f));
                p.Rect(sx, foilY - hh * 0.025f, hw * 0.03f, hh * 0.05f, kInk);
            }
        p.Rect(hx + hw * 0.10f, hy + hh * 0.78f, hw * 0.50f, hh * 0.05f, Shade(c, 0.75f));
        p.Circle(hx + hw * 0.84f, hy + hh * 0.82f, u * 0.045f,
                 working ? Shade(kLampOn, lamp + 0.45f) : kLampIdle);
    } else {
        // Formation: a charging cabinet, its cells fill while it works.
        p.RoundRect(hx + hw * 0.04f, hy, hw * 0.92f, hh, u * 0.06f, c);
        // The dark bay goes on before the cells, so that their lighter bodies stand out against
        // the cabinet.
        p.RoundRect(hx + hw * 0.10f, hy + hh * 0.08f, hw * 0.80f, hh * 0.62f, u * 0.04f, Shade(c, 0.5f));
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 4; ++k) {
                // Counts the cells row by row from 0 to 7; it staggers their charge so that they
                // do not all fill in step.
                const int i = r * 4 + k;
                // Neighbouring cells are 0.13 of a cycle apart and start again from empty once
                // full: at phase 0.2 cell 7 has 0.2 + 0.91 = 1.11, shown as 0.11. Idle cells
                // repeat 0.2, 0.3 and 0.4, below the 0.8 at which the fill changes colour.
                const float charge = working ? std::fmod(phase + static_cast<float>(i) * 0.13f, 1.0f)
                                             : 0.2f + 0.1f * static_cast<float>(i % 3);
                battery(p, hx + hw * (0.15f + 0.185f * static_cast<float>(k)),
                        hy + hh * (0.12f + 0.29f * static_cast<float>(r)), hw * 0.13f, hh * 0.25f,
                        Shade(c, 1.4f), charge, charge > 0.8f ? kLampOn : kLampIdle);
            }
        bolt(p, hx + hw * 0.24f, hy + hh * 0.84f, hh * 0.22f,
             working ? Shade(kAccent, 1.0f + 0.4f * lamp) : Shade(c, 1.4f));
        p.Rect(hx + hw * 0.40f, hy + hh * 0.80f, hw * 0.40f, hh * 0.06f, Shade(c, 0.7f));
        p.Circle(hx + hw * 0.86f, hy + hh * 0.83f, u * 0.045f,
                 working ? Shade(kLampOn, lamp + 0.45f) : kLampIdle);
    }
}

// Top view of a placed machine on the tile floor (5 x 3 tiles).
void machineTop(Painter& p, int type, float w, float h, Color c) {
    // Shadow, side and top face are stacked with margins in fixed units, the top face ending 4
    // units above the side's lower edge to give the block some height. The sizes subtract up to 12
    // from w and 14 from h, so both have to be larger than that. Type 3 is the else branch.
    const float u = std::min(w, h);
    p.RoundRect(2, 4, w - 4, h - 4, u * 0.1f, kShadow);
    p.RoundRect(2, 2, w - 4, h - 6, u * 0.1f, Shade(c, 0.75f));
    p.RoundRect(6, 6, w - 12, h - 14, u * 0.08f, c);
    if (type == 1) {
        p.Rect(w * 0.40f, h * 0.56f, w * 0.54f, h * 0.22f, kSteelDark);
        for (int i = 0; i < 4; ++i)
            p.Rect(w * (0.44f + 0.12f * static_cast<float>(i)), h * 0.60f, w * 0.05f, h * 0.14f,
                   Shade(c, 1.35f));
        p.Circle(w * 0.24f, h * 0.42f, u * 0.24f, kSteelDark);
        p.Circle(w * 0.24f, h * 0.42f, u * 0.13f, Shade(c, 1.25f));
        p.Line(w * 0.24f, h * 0.42f, w * 0.56f, h * 0.30f, u * 0.09f, Shade(c, 1.25f));
    } else if (type == 2) {
        p.Rect(w * 0.06f, h * 0.44f, w * 0.88f, h * 0.12f, Color{0.78f, 0.74f, 0.62f, 1});
        for (int k = 0; k < 2; ++k)
            p.RoundRect(w * (k == 0 ? 0.24f : 0.58f), h * 0.18f, w * 0.16f, h * 0.64f, u * 0.06f, kSteel);
    } else {
        // Ten cells in two rows of five, against eight in the front view.
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 5; ++k)
                p.RoundRect(w * (0.10f + 0.165f * static_cast<float>(k)),
                            h * (0.18f + 0.34f * static_cast<float>(r)), w * 0.12f, h * 0.26f, u * 0.04f,
                            Shade(c, 1.4f));
    }
}

// Reads the type from the eighth character and ignores what follows, so "machine2",
// "machine2_floor" and "machine2_animated" all give 2. Anything else gives 0. The length is tested
// first, which keeps id[7] within the string.
int machineType(const std::string& id) {
    if (id.size() >= 8 && id.compare(0, 7, "machine") == 0 && id[7] >= '1' && id[7] <= '3')
        return id[7] - '0';
    return 0;
}

void workerFigure(Painter& p, float w, float h, Color helmet) {
    // The figure keeps its proportions and stands on the lower edge. In a box of 50 x 100, s is
    // min(100, 80) = 80 and the head starts 20 below the top; in a wide box the height sets the
    // size.
    const float s = std::min(h, w * 1.6f);
    const float cx = w / 2, top = h - s;
    p.Ellipse(cx, h - s * 0.03f, s * 0.24f, s * 0.04f, kShadow);
    // Legs, body in overalls, arms, head with helmet.
    p.RoundRect(cx - s * 0.16f, top + s * 0.68f, s * 0.13f, s * 0.30f, s * 0.05f, Shade(kOverall, 0.7f));
    p.RoundRect(cx + s * 0.03f, top + s * 0.68f, s * 0.13f, s * 0.30f, s * 0.05f, Shade(kOverall, 0.7f));
    p.RoundRect(cx - s * 0.22f, top + s * 0.34f, s * 0.44f, s * 0.40f, s * 0.12f, kOverall);
    p.Rect(cx - s * 0.12f, top + s * 0.40f, s * 0.24f, s * 0.05f, kAccent);
    // The head is drawn before the helmet and its brim, which have to cover the upper part of the
    // face.
    p.Circle(cx, top + s * 0.22f, s * 0.14f, kSkin);
    p.Ellipse(cx, top + s * 0.15f, s * 0.17f, s * 0.11f, helmet);
    p.Rect(cx - s * 0.21f, top + s * 0.16f, s * 0.42f, s * 0.04f, Shade(helmet, 0.8f));
}

void manager(Painter& p, float w, float h, Color c) {
    p.RoundRect(0, 0, w, h, std::min(w, h) * 0.08f, Shade(c, 1.55f));
    // Every measure of the figure comes from the height. It reaches 0.27 s to the right for the
    // clipboard, so the picture should be at least about half as wide as it is high. The blazer
    // runs down to the lower edge as in a portrait.
    const float s = h * 0.92f, cx = w / 2, top = h - s;
    // Hair behind, blazer, blouse, face, hair fringe, clipboard.
    p.Ellipse(cx, top + s * 0.20f, s * 0.15f, s * 0.17f, kHair);
    p.RoundRect(cx - s * 0.26f, top + s * 0.40f, s * 0.52f, s * 0.60f, s * 0.12f, c);
    p.Poly({{cx - s * 0.08f, top + s * 0.40f}, {cx + s * 0.08f, top + s * 0.40f}, {cx, top + s * 0.58f}},
           kWhite);
    p.Rect(cx - s * 0.05f, top + s * 0.33f, s * 0.10f, s * 0.08f, kSkin);
    p.Circle(cx, top + s * 0.24f, s * 0.12f, kSkin);
    // The fringe is painted after the face and the back hair before it, so the face sits between
    // the two.
    p.Ellipse(cx, top + s * 0.15f, s * 0.13f, s * 0.06f, kHair);
    p.Circle(cx - s * 0.045f, top + s * 0.24f, s * 0.012f, kInk);
    p.Circle(cx + s * 0.045f, top + s * 0.24f, s * 0.012f, kInk);
    p.Line(cx - s * 0.03f, top + s * 0.30f, cx + s * 0.03f, top + s * 0.30f, s * 0.01f,
           Color{0.75f, 0.35f, 0.35f, 1});
    p.RoundRect(cx + s * 0.05f, top + s * 0.56f, s * 0.22f, s * 0.28f, s * 0.02f,
                Color{0.55f, 0.40f, 0.25f, 1});
    p.Rect(cx + s * 0.07f, top + s * 0.59f, s * 0.18f, s * 0.23f, kWhite);
    for (int i = 0; i < 3; ++i)
        p.Rect(cx + s * 0.09f, top + s * (0.63f + 0.05f * static_cast<float>(i)), s * 0.13f, s * 0.015f,
               kSteel);
    // The hand comes last so that it appears to hold the clipboard.
    p.RoundRect(cx + s * 0.02f, top + s * 0.68f, s * 0.10f, s * 0.08f, s * 0.03f, kSkin);
}

void coin(Painter& p, float w, float h, Color c) {
    const float r = std::min(w, h) / 2 - 1, cx = w / 2, cy = h / 2;
    // A neutral tint such as white (spread 0) would give a colourless coin, so it is replaced by
    // the accent colour; a clearly coloured tint is kept.
    const Color gold = saturation(c) > 0.2f ? c : kAccent;
    // The dark disc lies a little lower than the face and shows as the coin's thickness under it.
    p.Circle(cx, cy + r * 0.06f, r * 0.98f, Shade(gold, 0.6f));
    p.Circle(cx, cy, r * 0.94f, Shade(gold, 0.85f));
    p.Circle(cx, cy, r * 0.76f, gold);
    p.Ring(cx, cy, r * 0.76f, r * 0.06f, Shade(gold, 0.7f));
    bolt(p, cx, cy, r * 1.0f, Shade(gold, 1.45f));
    p.Ellipse(cx - r * 0.35f, cy - r * 0.45f, r * 0.18f, r * 0.09f, Color{1, 1, 1, 0.55f});
}

void hall(Painter& p, float w, float h, Color c) {
    // Wall with windows at the top, concrete floor with joints below, a
    // yellow walkway line along the front.
    const float wall = h * 0.18f;
    p.Gradient(0, 0, w, wall, Shade(c, 0.78f), Shade(c, 0.88f));
    // The windows start at 0.10 w, to the right of the door that ends at 0.065 w, and the last one
    // ends at 0.98 w.
    for (int i = 0; i < 16; ++i) {
        const float wx = w * (0.10f + 0.056f * static_cast<float>(i));
        p.RoundRect(wx, wall * 0.68f, w * 0.04f, wall * 0.24f, 4, Color{0.62f, 0.76f, 0.86f, 1});
    }
    p.Rect(0, wall - 8, w, 8, Shade(c, 0.65f));
    p.Gradient(0, wall, w, h - wall, Shade(c, 1.06f), Shade(c, 0.96f));
    // The joints start at 1 and stop before the last division, so none lies on the outer edge of
    // the floor.
    for (int i = 1; i < 12; ++i)
        p.Rect(w * static_cast<float>(i) / 12, wall, 2, h - wall, WithAlpha(Shade(c, 0.85f), 0.6f));
    for (int i = 1; i < 6; ++i)
        p.Rect(0, wall + (h - wall) * static_cast<float>(i) / 6, w, 2, WithAlpha(Shade(c, 0.85f), 0.6f));
    p.Rect(0, h * 0.82f, w, h * 0.012f, Color{0.95f, 0.78f, 0.20f, 1});
    // The hall door on the left, where the workers come in.
    p.Rect(w * 0.015f, wall * 0.55f, w * 0.05f, wall * 0.45f + h * 0.08f, Shade(c, 0.55f));
    // The door reaches 0.08 h down onto the floor and has to follow the floor gradient, which
    // would hide its foot. Its six slats are spaced by the hall's height, not by the door's.
    for (int i = 0; i < 6; ++i)
        p.Rect(w * 0.015f, wall * 0.60f + h * 0.02f * static_cast<float>(i), w * 0.05f, 3, Shade(c, 0.45f));
}

// Sky down to 75 % of the height and ground below, with buildings standing on that line in one
// darker shade of the tint.
void menuBackdrop(Painter& p, float w, float h, Color c) {
    p.Gradient(0, 0, w, h * 0.75f, Shade(c, 0.6f), Shade(c, 1.25f));
    p.Rect(0, h * 0.75f, w, h * 0.25f, Shade(c, 0.55f));
    // A factory skyline along the horizon.
    const float base = h * 0.75f;
    const Color sil = Shade(c, 0.45f);
    for (int i = 0; i < 10; ++i) {
        const float x0 = w * 0.1f * static_cast<float>(i);
        // (i * 7) % 3 is the same as i % 3, so the roofs repeat heights of 0.10, 0.15 and 0.20 h.
        // The chimneys, drawn where i % 3 is 1, belong to the middle height.
        const float top = base - h * (0.10f + 0.05f * static_cast<float>((i * 7) % 3));
        // One extra unit of width lets neighbouring buildings overlap, so rounding cannot open a
        // bright slit between them.
        p.Rect(x0, top, w * 0.1f + 1, base - top, sil);
        p.Poly({{x0, top}, {x0 + w * 0.1f, top - h * 0.05f}, {x0 + w * 0.1f, top}}, sil);
        if (i % 3 == 1)
            p.Rect(x0 + w * 0.06f, top - h * 0.16f, w * 0.018f, h * 0.16f, sil);
        for (int k = 0; k < 3; ++k)
            p.Rect(x0 + w * (0.015f + 0.028f * static_cast<float>(k)), top + h * 0.03f, w * 0.014f,
                   h * 0.022f, Color{0.98f, 0.82f, 0.40f, 0.75f});
    }
    // Multiples of the golden ratio's and the square root of two's fractional parts scatter the
    // dots evenly without a random generator, so they stay put from one drawing to the next. Dot 1
    // lies at 0.618 w and 0.414 x 0.45 = 0.186 h. Their centres stay above 0.45 h, higher than the
    // roof peaks at 0.50 h.
    for (int i = 0; i < 40; ++i) {
        const float sx = std::fmod(static_cast<float>(i) * 0.618034f, 1.0f) * w;
        const float sy = std::fmod(static_cast<float>(i) * 0.414214f, 1.0f) * h * 0.45f;
        p.Circle(sx, sy, 1.5f + static_cast<float>(i % 3), Color{1, 1, 1, 0.35f});
    }
}

void dashedOutline(Painter& p, float w, float h, Color c) {
    // Dashes and gaps are equally long and start half a dash in from the corner. At 200 x 100 a
    // dash is 10, so the top edge gets ten of them, from 5 to 195, and the sides get five. Line
    // thickness never goes below 3 units, to stay visible on small places.
    const float t = std::max(3.0f, std::min(w, h) * 0.025f), dash = std::min(w, h) * 0.10f;
    p.RoundRect(0, 0, w, h, std::min(w, h) * 0.1f, WithAlpha(c, 0.25f));
    for (float x = dash * 0.5f; x < w - dash * 0.5f; x += dash * 2) {
        p.Rect(x, 0, dash, t, c);
        p.Rect(x, h - t, dash, t, c);
    }
    for (float y = dash * 0.5f; y < h - dash * 0.5f; y += dash * 2) {
        p.Rect(0, y, t, dash, c);
        p.Rect(w - t, y, t, dash, c);
    }
    // The plus sign in the middle, its bars twice as thick as the outline.
    const float s = std::min(w, h) * 0.22f;
    p.Rect(w / 2 - s / 2, h / 2 - t, s, 2 * t, c);
    p.Rect(w / 2 - t, h / 2 - s / 2, 2 * t, s, c);
}

// --- raw materials: a light disc with the material's own object in its colour ---

void materialBadge(Painter& p, float w, float h, Color c) {
    // One unit is left free around the disc. The tint is lightened and mixed with white so that an
    // object in the tint itself can still be seen on it; the darker ring closes the edge.
    const float r = std::min(w, h) / 2 - 1;
    p.Circle(w / 2, h / 2 + r * 0.05f, r, kShadow);
    p.Circle(w / 2, h / 2, r * 0.97f, Mix(Shade(c, 1.6f), kWhite, 0.35f));
    p.Ring(w / 2, h / 2, r * 0.97f, std::max(1.5f, r * 0.06f), Shade(c, 0.8f));
}

// Lithium: a light metal ingot with the charge it stores.
void lithium(Painter& p, float x, float y, float s, Color c) {
    // Three heights shape the block: the top face widens from top to front, the front face goes
    // down to bottom, and a darker strip gives it a base.
    const float top = y + s * 0.30f, front = y + s * 0.46f, bottom = y + s * 0.78f;
    p.Poly({{x + s * 0.26f, top}, {x + s * 0.74f, top}, {x + s * 0.90f, front}, {x + s * 0.10f, front}},
           Shade(c, 1.25f));
    p.Rect(x + s * 0.10f, front, s * 0.80f, bottom - front, c);
    p.Rect(x + s * 0.10f, bottom - s * 0.06f, s * 0.80f, s * 0.06f, Shade(c, 0.7f));
    bolt(p, x + s * 0.50f, y + s * 0.62f, s * 0.34f, kAccent);
}

// Graphite: the honeycomb of its carbon layers.
void graphite(Painter& p, float x, float y, float s, Color c) {
    // Corners start at 30 degrees and follow every 60, so each hexagon has a point at the top and
    // at the bottom and upright sides left and right.
    auto hexagon = [&](float cx, float cy, float r, Color col) {
        std::vector<SDL_FPoint> pts;
        for (int i = 0; i < 6; ++i) {
            const float a = kPi / 6 + static_cast<float>(i) * kPi / 3;
            pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
        }
        p.Poly(pts, col);
    };
    // Hexagons with radius r touch at a distance of 1.732 r sideways and 1.5 r between rows. The
    // slightly larger 1.75 and 1.52 leave a thin line between the cells; smaller values would make
    // them overlap.
    const float r = s * 0.19f, dx = r * 1.75f, dy = r * 1.52f;
    const std::array<std::pair<float, float>, 3> cells = {{{0.5f * s - dx / 2, 0.5f * s - dy / 2},
                                                           {0.5f * s + dx / 2, 0.5f * s - dy / 2},
                                                           {0.5f * s, 0.5f * s + dy / 2}}};
    for (const auto& [cx, cy] : cells) {
        hexagon(x + cx, y + cy, r, c);
        hexagon(x + cx, y + cy, r * 0.55f, Shade(c, 1.35f));
    }
}

// Aluminium: a roll of foil with its end pulled out.
void aluminium(Painter& p, float x, float y, float s, Color c) {
    const Color dark = Shade(c, 0.62f);
    // The loose sheet is drawn first so that the roll lies on its upper edge. The two ellipses
    // then round off the ends of the rectangle, the left one with the dark core.
    p.Poly({{x + s * 0.30f, y + s * 0.56f},
            {x + s * 0.86f, y + s * 0.66f},
            {x + s * 0.80f, y + s * 0.84f},
            {x + s * 0.24f, y + s * 0.74f}},
           Shade(c, 1.2f));
    p.Rect(x + s * 0.24f, y + s * 0.26f, s * 0.44f, s * 0.40f, c);
    p.Ellipse(x + s * 0.68f, y + s * 0.46f, s * 0.10f, s * 0.20f, Shade(c, 0.85f));
    p.Ellipse(x + s * 0.24f, y + s * 0.46f, s * 0.10f, s * 0.20f, Shade(c, 1.3f));
    p.Ellipse(x + s * 0.24f, y + s * 0.46f, s * 0.04f, s * 0.08f, dark);
    for (int i = 0; i < 3; ++i)
        p.Rect(x + s * (0.32f + 0.11f * static_cast<float>(i)), y + s * 0.30f, s * 0.03f, s * 0.32f,
               WithAlpha(kWhite, 0.6f));
}

// Plastic: a heap of round granules.
void plastic(Painter& p, float x, float y, float s, Color c) {
    // Centres as fractions of s. Neighbours in a row are 0.22 s apart while a bead is 0.24 s wide,
    // so they overlap slightly and later entries lie in front of earlier ones.
    const std::array<std::array<float, 2>, 7> beads = {{{0.28f, 0.70f},
                                                        {0.50f, 0.72f},
                                                        {0.72f, 0.70f},
                                                        {0.39f, 0.52f},
                                                        {0.61f, 0.52f},
                                                        {0.50f, 0.34f},
                                                        {0.80f, 0.52f}}};
    const float r = s * 0.12f;
    for (const auto& b : beads) {
        p.Circle(x + s * b[0], y + s * b[1], r, Shade(c, 0.75f));
        // A darker disc, a smaller one moved up and left, and a small highlight further the same
        // way make the bead look lit from the upper left.
        p.Circle(x + s * b[0] - r * 0.12f, y + s * b[1] - r * 0.12f, r * 0.82f, c);
        p.Circle(x + s * b[0] - r * 0.35f, y + s * b[1] - r * 0.35f, r * 0.22f, WithAlpha(kWhite, 0.7f));
    }
}

void drawMaterial(Painter& p, const std::string& id, float w, float h, Color c) {
    using Draw = void (*)(Painter&, float, float, float, Color);
    // Plastic is the fallback, and it is how "mat_kunstoff" gets its picture. A new material added
    // to kArt alone would be drawn as plastic until it has a branch here.
    const Draw draw = id == "mat_lithium"     ? lithium
                      : id == "mat_graphit"   ? graphite
                      : id == "mat_aluminium" ? aluminium
                                              : plastic;
    materialBadge(p, w, h, c);
    // The object gets a centred square of 86 % of the shorter side, which holds it inside the
    // round badge.
    const float s = std::min(w, h) * 0.86f;
    draw(p, (w - s) / 2, (h - s) / 2, s, c);
}

// A thick frame around what is chosen, open in the middle.
void outline(Painter& p, float w, float h, float radius, Color c) {
    // The frame is 5 % of the shorter side but at least 4 units: 6 at 200 x 120, 4 at 60 x 60.
    const float t = std::max(4.0f, std::min(w, h) * 0.05f);
    p.RoundRect(0, 0, w, h, radius, c);
    p.SetErase(true);
    // The inner radius is smaller by the frame's thickness, so the frame is equally wide around
    // the corners: radius 20 with t = 6 leaves 14. It stops at 0 when the frame is thicker than
    // the radius.
    p.RoundRect(t, t, w - 2 * t, h - 2 * t, std::max(0.0f, radius - t), c);
    p.SetErase(false);
}

// Used for a module whose tint is neutral. The entries belong by position to those of
// kModuleGlyphs, and both are indexed by the digit in the module's id.
const std::array<Color, 5> kModuleColors = {Color{0.26f, 0.50f, 0.80f, 1}, Color{0.85f, 0.35f, 0.30f, 1},
                                            Color{0.40f, 0.62f, 0.35f, 1}, Color{0.55f, 0.40f, 0.75f, 1},
                                            Color{0.90f, 0.60f, 0.18f, 1}};
const std::array<const char*, 5> kModuleGlyphs = {"nav_auftraege", "gauge", "wrench", "calendar", "check"};

// --- the pictures by id ---

// Draws one picture over (0, 0, c.w, c.h); `tint` is the image's colour, opaque.
using PictureDraw = void (*)(Painter& p, const std::string& id, const ArtContext& c, Color tint);

void machinePicture(Painter& p, const std::string& id, const ArtContext& c, Color tint) {
    const float w = c.w, h = c.h;
    const int type = machineType(id);
    // The ending selects the view: "_floor" the top view, "_animated" the live machine with its
    // name plate, no ending the still card. The length tests keep the subtraction from wrapping
    // below zero.
    if (id.size() > 6 && id.compare(id.size() - 6, 6, "_floor") == 0) {
        machineTop(p, type, w, h, tint);
    } else if (id.size() > 9 && id.compare(id.size() - 9, 9, "_animated") == 0) {
        // The hall machine: a dark name plate on top, the working machine below.
        p.RoundRect(0, 0, w, h, c.radius, Shade(tint, 0.45f));
        // The light panel is inset by 3 units so that the dark base shows as a frame; the name
        // plate then covers the panel's top 22 %.
        p.RoundRect(3, 3, w - 6, h - 6, c.radius * 0.8f, Mix(Shade(tint, 1.7f), kWhite, 0.3f));
        p.RoundRect(0, 0, w, h * 0.22f, c.radius, Shade(tint, 0.45f));
        machineFront(p, type, w * 0.04f, 0, w * 0.92f, h * 0.98f, tint, c.phase, c.working, true);
    } else {
        p.RoundRect(0, 0, w, h, c.radius, Mix(Shade(tint, 1.7f), kWhite, 0.3f));
        // The card passes phase 0 and not working whatever the context says, so it looks the same
        // at any time.
        machineFront(p, type, w * 0.05f, h * 0.05f, w * 0.9f, h * 0.9f, tint, 0, false, false);
    }
}

void materialPicture(Painter& p, const std::string& id, const ArtContext& c, Color tint) {
    drawMaterial(p, id, c.w, c.h, tint);
}

void coinPicture(Painter& p, const std::string&, const ArtContext& c, Color tint) {
    coin(p, c.w, c.h, tint);
}

void outlinePicture(Painter& p, const std::string&, const ArtContext& c, Color tint) {
    outline(p, c.w, c.h, c.radius, tint);
}

void starPicture(Painter& p, const std::string&, const ArtContext& c, Color tint) {
    const float w = c.w, h = c.h, u = std::min(w, h);
    // Three stars of falling size and rising brightness, each a little higher than the last, give
    // a raised look with the shade at the bottom.
    star(p, w / 2, h / 2 + u * 0.03f, u * 0.5f, Shade(tint, 0.7f));
    star(p, w / 2, h / 2, u * 0.46f, tint);
    star(p, w / 2, h / 2 - u * 0.02f, u * 0.30f, Shade(tint, 1.25f));
}

void workerPicture(Painter& p, const std::string&, const ArtContext& c, Color tint) {
    // The tint has two meanings here. A neutral one such as (0.9, 0.9, 0.85), spread 0.05, colours
    // the card and the helmet is yellow; a strong one colours the helmet and no card is drawn.
    if (saturation(tint) < 0.2f) {
        // A slot on the machine view: the figure on a light card.
        p.RoundRect(0, 0, c.w, c.h, c.radius, tint);
        // workerFigure stands on the lower edge of the height it gets, so passing 92 % leaves a
        // margin under the feet.
        workerFigure(p, c.w, c.h * 0.92f, Color{0.95f, 0.80f, 0.30f, 1});
    } else {
        workerFigure(p, c.w, c.h, tint);
    }
}

void managerPicture(Painter& p, const std::string&, const ArtContext& c, Color tint) {
    manager(p, c.w, c.h, tint);
}

void cardPicture(Painter& p, const std::string&, const ArtContext& c, Color tint) {
    // The card is 6 units shorter than its area, and that strip is where the shadow shows. Content
    // placed on the card has to allow for it.
    p.RoundRect(0, 6, c.w, c.h - 6, c.radius, kShadow);
    p.RoundRect(0, 0, c.w, c.h - 6, c.radius, tint);
}

void lockPicture(Painter& p, const std::string&, const ArtContext& c, Color tint) {
    // A padlock at the left end of a plain plate.
    const float h = c.h;
    p.RoundRect(0, 0, c.w, h, c.radius, tint);
    // Size and position come from the height alone, so the lock stays at the left however wide the
    // plate is. For h = 100 it is 42 wide, starts at x = 22 and its body begins at y = 43.7.
    const float s = h * 0.42f, x = h * 0.22f, y = (h - s) / 2 + s * 0.35f;
    // The ring's centre is on the body's upper edge; the body is drawn over its lower half and
    // leaves the shackle. The keyhole is painted in the plate's tint and so looks cut through.
    p.Ring(x + s / 2, y, s * 0.34f, s * 0.10f, kWhite);
    p.RoundRect(x, y, s, s * 0.75f, s * 0.12f, kWhite);
    p.Circle(x + s / 2, y + s * 0.35f, s * 0.09f, tint);
}

void bubblePicture(Painter& p, const std::string&, const ArtContext& c, Color tint) {
    // The speech bubble's body with a border that stands out on white
    // cards too; its tail is a picture of its own beside it.
    const float w = c.w, h = c.h, u = std::min(w, h);
    const float edge = std::max(2.0f, u * 0.012f);
    p.RoundRect(0, 6, w, h - 6, c.radius, kShadow);
    // The border uses the same 0.62 shade as the tail's, which lets the two pictures meet without
    // a visible change of colour.
    p.RoundRect(0, 0, w, h - 6, c.radius, Shade(tint, 0.62f));
    p.RoundRect(edge, edge, w - 2 * edge, h - 6 - 2 * edge, std::max(0.0f, c.radius - edge), tint);
}

void bubbleTailPicture(Painter& p, const std::string&, const ArtContext& c, Color tint) {
    // Points right, at the speaker; its left side joins the bubble's border.
    const float w = c.w, h = c.h;
    const float edge = std::max(2.0f, h * 0.04f);
    p.Poly({{0, 0}, {w, h * 0.55f}, {0, h}}, Shade(tint, 0.62f));
    // The inner triangle is set back at the top, bottom and tip but starts at x = 0, so no border
    // line separates the tail from the bubble.
    p.Poly({{0, edge * 1.6f}, {w - edge * 2.2f, h * 0.55f}, {0, h - edge * 1.6f}}, tint);
}

void entryPicture(Painter& p, const std::string&, const ArtContext& c, Color tint) {
    const float w = c.w, h = c.h;
    p.RoundRect(0, 0, w, h, c.radius, tint);
    // The accent bar gets its rounded left corners from a shape twice as wide as needed, whose
    // right half the next line paints over in the tint. Radius 10 gives accent from 0 to 20 and a
    // visible bar of 10; a radius under 7 still gives a bar of 7.
    p.RoundRect(0, 0, std::max(c.radius * 2, 14.0f), h, c.radius, scenekit::kPalette.accent);
    p.Rect(std::max(c.radius, 7.0f), 0, std::max(c.radius, 7.0f), h, tint);
}

void sliderPicture(Painter& p, const std::string&, const ArtContext& c, Color tint) {
    const float w = c.w, h = c.h;
    p.RoundRect(0, 0, w, h, c.radius, tint);
    // A darker band along the upper quarter, at least 2 units high, makes the track look sunken.
    p.RoundRect(2, 2, w - 4, std::max(2.0f, h * 0.25f), c.radius, Shade(tint, 0.8f));
}

void hallPicture(Painter& p, const std::string&, const ArtContext& c, Color tint) {
    hall(p, c.w, c.h, tint);
}

void menuBackdropPicture(Painter& p, const std::string&, const ArtContext& c, Color tint) {
    menuBackdrop(p, c.w, c.h, tint);
}

void floorPicture(Painter& p, const std::string&, const ArtContext& c, Color tint) {
    const float w = c.w, h = c.h;
    // The rim extends 12 units beyond the picture's area on every side, unlike the pictures that
    // stay within it, so whatever shows the floor has to leave that room.
    p.RoundRect(-12, -12, w + 24, h + 24, c.radius, Shade(tint, 0.7f));
    p.RoundRect(0, 0, w, h, c.radius, tint);
}

void tilePicture(Painter& p, const std::string&, const ArtContext& c, Color tint) {
    const float w = c.w, h = c.h;
    // The 1.5 units left free on each side give a joint of 3 between tiles laid edge to edge. The
    // face is 2 units shorter than the darker base, which shows as a lower edge.
    p.RoundRect(1.5f, 1.5f, w - 3, h - 3, c.radius, Shade(tint, 0.82f));
    p.RoundRect(1.5f, 1.5f, w - 3, h - 5, c.radius, tint);
    // The highlight runs just between the rounded corners, so its length shrinks by twice the
    // radius.
    p.Rect(c.radius + 1.5f, 3, w - 2 * c.radius - 3, 2, Shade(tint, 1.15f));
}

void placeEmptyPicture(Painter& p, const std::string&, const ArtContext& c, Color tint) {
    dashedOutline(p, c.w, c.h, tint);
}

void arrowPicture(Painter& p, const std::string&, const ArtContext& c, Color tint) {
    // Pointing down at what to tap next: white edge, coloured inside.
    const float w = c.w, h = c.h, u = std::min(w, h);
    // Draws the arrow smaller by inset, so that two calls give an edge and a filling. Sides and
    // tip use larger multiples of it because the slanted lines need a bigger shift to look as
    // thick an edge as the straight ones. Shaft and head overlap by 5 % of the height or more.
    auto shape = [&](float inset, Color col) {
        p.Rect(w * 0.32f + inset, inset, w * 0.36f - 2 * inset, h * 0.55f, col);
        p.Poly({{inset * 1.8f, h * 0.50f}, {w - inset * 1.8f, h * 0.50f}, {w / 2, h - inset * 2.2f}}, col);
    };
    shape(0, kWhite);
    shape(u * 0.07f, tint);
}

void logoPicture(Painter& p, const std::string&, const ArtContext& c, Color tint) {
    const float w = c.w, h = c.h;
    // A full charge in the body's own colour covers the dark window, so the battery appears as one
    // solid shape.
    battery(p, w * 0.22f, 0, w * 0.56f, h, tint, 1.0f, tint);
    // The bolt is centred on the battery's body: the cap takes 12 %, and half of the remaining 88
    // % below it is at 56 %.
    bolt(p, w / 2, h * 0.56f, h * 0.55f, kWhite);
}

void infoPicture(Painter& p, const std::string& id, const ArtContext& c, Color tint) {
    const float w = c.w, h = c.h, u = std::min(w, h);
    p.Circle(w / 2, h / 2, u / 2 - 1, tint);
    // Turns the picture id into a glyph name, for example "info_machines" into
    // "info_machines_glyph". A new info picture needs such a row in kGlyphs, or the badge shows
    // just the plain disc.
    const std::string glyph = id + "_glyph";
    icon(p, glyph, w / 2 - u * 0.3f, h / 2 - u * 0.3f, u * 0.6f, kWhite);
}

void modulePicture(Painter& p, const std::string& id, const ArtContext& c, Color tint) {
    const float w = c.w, h = c.h, u = std::min(w, h);
    // "mes_module_" has eleven characters, so id[11] is the digit. kArt sends only the ids ending
    // in 0 to 4 here, which keeps m inside both five-entry arrays; another module needs an entry
    // in each.
    const auto m = static_cast<std::size_t>(id[11] - '0');
    // A tint with a spread of 0.15 or less counts as neutral and gives way to the module's own
    // colour.
    const Color bg = saturation(tint) > 0.15f ? tint : kModuleColors[m];
    p.RoundRect(0, 0, w, h, std::max(c.radius, u * 0.12f), bg);
    p.RoundRect(u * 0.06f, u * 0.06f, w - u * 0.12f, h - u * 0.12f, u * 0.1f, Shade(bg, 1.15f));
    icon(p, kModuleGlyphs[m], w / 2 - u * 0.32f, h / 2 - u * 0.32f, u * 0.64f, kWhite);
}

void iconPicture(Painter& p, const std::string& id, const ArtContext& c, Color tint) {
    // Glyphs are square, so in an oblong area the largest square that fits is used and centred.
    const float s = std::min(c.w, c.h);
    icon(p, id, (c.w - s) / 2, (c.h - s) / 2, s, tint);
}

// Connects a picture id to its drawing function. Several ids share one function, which then tells
// them apart by the id it receives.
struct PictureEntry {
    std::string_view id;
    PictureDraw draw;
};
// One drawing function per picture id, in the order of kPictureIds.
// clang-format off
constexpr std::array<PictureEntry, kPictureIds.size()> kArt = {{
    {"machine1", machinePicture}, {"machine2", machinePicture}, {"machine3", machinePicture},
    {"machine1_floor", machinePicture}, {"machine2_floor", machinePicture}, {"machine3_floor", machinePicture},
    {"machine1_animated", machinePicture}, {"machine2_animated", machinePicture},
    {"machine3_animated", machinePicture},
    {"mat_lithium", materialPicture}, {"mat_graphit", materialPicture}, {"mat_aluminium", materialPicture},
    {"mat_kunstoff", materialPicture},
    {"coin", coinPicture}, {"outline", outlinePicture}, {"star", starPicture}, {"worker", workerPicture},
    {"manager", managerPicture}, {"card", cardPicture}, {"lock", lockPicture}, {"bubble", bubblePicture},
    {"bubble_tail", bubbleTailPicture}, {"entry", entryPicture}, {"slider", sliderPicture},
    {"hall", hallPicture}, {"menu_backdrop", menuBackdropPicture}, {"floor", floorPicture},
    {"tile", tilePicture}, {"place_empty", placeEmptyPicture}, {"arrow", arrowPicture}, {"logo", logoPicture},
    {"info_machines", infoPicture}, {"info_materials", infoPicture}, {"info_workers", infoPicture},
    {"mes_module_0", modulePicture}, {"mes_module_1", modulePicture}, {"mes_module_2", modulePicture},
    {"mes_module_3", modulePicture}, {"mes_module_4", modulePicture},
    {"gear", iconPicture}, {"nav_auftraege", iconPicture}, {"nav_aktiv", iconPicture},
    {"nav_bauen", iconPicture}, {"swap_build", iconPicture}, {"swap_factory", iconPicture},
    {"nav_mitarbeiter", iconPicture}, {"nav_rohstoffe", iconPicture}, {"nav_mes", iconPicture},
    {"nav_glossar", iconPicture}, {"close", iconPicture}, {"trash", iconPicture}, {"check", iconPicture},
}};
// clang-format on

constexpr bool artMatchesIds() {
    // Compares position by position. The array's size is that of kPictureIds, so a forgotten row
    // at the end leaves an entry with a null function, which this finds as well.
    for (std::size_t i = 0; i < kArt.size(); ++i)
        if (kArt[i].id != kPictureIds[i] || kArt[i].draw == nullptr)
            return false;
    return true;
}
// Makes the build fail as soon as the two lists differ, so adding, removing or moving an id has to
// be done in both.
static_assert(artMatchesIds(), "every picture id has its drawing function, in the same order");

// Returns null for an unknown id, which DrawPicture takes as the sign to draw its fallback. The
// text is compared row by row, so spelling and case have to match exactly.
PictureDraw pictureDraw(const std::string& id) {
    for (const PictureEntry& e : kArt)
        if (e.id == id)
            return e.draw;
    return nullptr;
}

} // namespace

// True for exactly those pictures whose look depends on phase and working. The tests match the
// ones machinePicture uses for its animated branch and have to change with them.
bool IsAnimatedPicture(const std::string& id) {
    return machineType(id) != 0 && id.size() > 9 && id.compare(id.size() - 9, 9, "_animated") == 0;
}

void DrawPicture(Painter& p, const std::string& id, const ArtContext& c) {
    // Opacity is dropped here, so drawing functions should use the tint they are handed; c.tint
    // still holds the caller's opacity.
    const Color tint{c.tint.r, c.tint.g, c.tint.b, 1};
    if (const PictureDraw draw = pictureDraw(id))
        draw(p, id, c, tint);
    else
        p.RoundRect(0, 0, c.w, c.h, c.radius, tint);
}

} // namespace akk
