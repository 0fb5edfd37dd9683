// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/symbols.h"

#include "domain/state.h"

#include <array>
#include <cmath>

namespace esp {

namespace {

constexpr int kThickPen = 15;

// x and y from -1 to 1 over the whole picture.
void unitSystem(Surface& pic) {
    pic.setScale(-1, -1, 1, 1);
}
// x and y from -1.5 to 1.5.
void wideSystem(Surface& pic) {
    pic.setScale(-1.5, -1.5, 1.5, 1.5);
}

// Pen colour, clear, coordinate system: how every symbol but the circle begins.
void begin(Surface& pic, QColor c, void (*system)(Surface&)) {
    pic.setPenColour(c);
    pic.clear();
    system(pic);
}

// Half-way values go to the even neighbour: 176.5 becomes 176.
int roundHalfEven(double v) {
    return int(std::nearbyint(v));
}

// Stem and base shared by the spade and the club: two concave quarter circles
// down from the lobes, closed by a line through their lowest points. 1.4 is the
// picture's x-to-y unit ratio.
void drawStem(Surface& pic) {
    pic.arc({0.35, 0.5}, 0.25, kPi, kPi + kHalfPi);
    pic.arc({-0.35, 0.5}, 0.25, kPi + kHalfPi, kTwoPi);
    const double x = pic.currentPoint().x();
    const double y = pic.currentPoint().y() + 0.25 * 1.4;
    pic.pset({x, y});
    pic.lineTo({-x, y});
}

} // namespace

int symbolBaseColour(int symbol) {
    static constexpr int base[13] = {-1, 12, 0, 12, 0, 2, 12, 9, 13, 2, 13, 9, 12};
    return (symbol >= 1 && symbol <= 12) ? base[symbol] : -1;
}

void FillSymbol(Surface& pic, QColor c) {
    pic.setFillColour(c);
    pic.setPixelScale();
    const QSize size = pic.designSize();
    const QPoint seed(roundHalfEven(size.width() / 2.0), roundHalfEven(size.height() / 2.0));
    pic.floodFill(seed, c);
}

void DrawHeart(Surface& pic, QColor c) {
    begin(pic, c, unitSystem);
    pic.pset({-0.5, -0.5});
    pic.lineTo({0, 0.75});
    pic.lineTo({0.5, -0.5});
    pic.arc({0.25, -0.5}, 0.25, kTwoPi - kPiBy30 / 2, kPi);
    pic.arc({-0.25, -0.5}, 0.25, kTwoPi, kPi + kPiBy30 / 2);
    FillSymbol(pic, c);
}

void DrawSpade(Surface& pic, QColor c) {
    begin(pic, c, unitSystem);
    pic.line({-0.5, 0.25}, {0, -0.75});
    pic.lineTo({0.5, 0.25});
    pic.arc({0.25, 0.25}, 0.25, 1.15 * kPi, kTwoPi);
    pic.arc({-0.25, 0.25}, 0.25, kPi, kTwoPi - 0.15 * kPi);
    drawStem(pic);
    const QPointF stem = pic.toPixels({0, 0.75});
    FillSymbol(pic, c);
    // The inner ends of the lobes lie 14 pixels apart: a 15-pixel pen joins
    // them and cuts the stem off from the centre, so the stem is filled too.
    pic.floodFill(QPoint(roundHalfEven(stem.x()), roundHalfEven(stem.y())), c);
}

void DrawDiamond(Surface& pic, QColor c) {
    begin(pic, c, unitSystem);
    pic.pset({0, -0.75});
    for (QPointF p : {QPointF(0.5, 0), QPointF(0, 0.75), QPointF(-0.5, 0), QPointF(0, -0.75)})
        pic.lineTo(p);
    FillSymbol(pic, c);
}

void DrawClub(Surface& pic, QColor c) {
    begin(pic, c, unitSystem);
    pic.arc({0.25, 0.25}, 0.25, 1.25 * kPi, 0.55 * kPi);
    pic.arc({-0.25, 0.25}, 0.25, 0.45 * kPi, kTwoPi - 0.25 * kPi);
    pic.arc({0, -0.25}, 0.25, kTwoPi - 0.15 * kPi, 1.15 * kPi);
    drawStem(pic);
    FillSymbol(pic, c);
}

void DrawCircle(Surface& pic, QColor c) {
    pic.clear();
    unitSystem(pic);
    pic.setPenColour(c);
    pic.setFillColour(c);
    pic.circle({0, 0}, 0.5, true);
}

void DrawTriangle(Surface& pic, QColor c) {
    begin(pic, c, unitSystem);
    pic.pset({0, -0.75});
    for (QPointF p : {QPointF(0.6, 0.75), QPointF(-0.6, 0.75), QPointF(0, -0.75)})
        pic.lineTo(p);
    FillSymbol(pic, c);
}

void DrawSquare(Surface& pic, QColor c) {
    begin(pic, c, unitSystem);
    pic.pset({-0.6, -0.75});
    for (QPointF p :
         {QPointF(0.6, -0.75), QPointF(0.6, 0.75), QPointF(-0.6, 0.75), QPointF(-0.6, -0.75)})
        pic.lineTo(p);
    FillSymbol(pic, c);
}

void DrawLine(Surface& pic, QColor c) {
    begin(pic, c, unitSystem);
    pic.setPenWidth(kThickPen);
    pic.line({-0.7, -1}, {0.6, 1});
}

// Ten edges walked like a turtle: heading in whole degrees, 0 up and growing
// clockwise, turning alternately by 36 and 252 degrees after a half turn.
void DrawStar(Surface& pic, QColor c) {
    // One edge's step by the quadrant the heading lies in, from the angle a
    // it has turned past that quadrant's start: x = sx * (sin a or cos a),
    // y = sy * (the other one).
    struct Quadrant {
        double sx, sy;
        bool xFromSin;
    };
    static constexpr std::array<Quadrant, 4> quadrants{{
        {0.5, -0.6, true},  // 0-89
        {0.5, 0.6, false},  // 90-179
        {-0.5, 0.6, true},  // 180-269
        {-0.5, -0.6, false} // 270-359
    }};
    begin(pic, c, unitSystem);
    pic.pset({0, -0.75});
    int heading = 18;
    int turn = 252;
    for (int edge = 0; edge < 10; ++edge) {
        turn = (turn == 252) ? 36 : 252;
        heading -= 180;
        if (heading < 0) heading += 360;
        heading -= turn;
        if (heading < 0) heading += 360;
        const double a = (heading % 90) * kPi / 180;
        const Quadrant& q = quadrants[size_t(heading / 90)];
        const double s = std::sin(a), co = std::cos(a);
        pic.lineRel({q.sx * (q.xFromSin ? s : co), q.sy * (q.xFromSin ? co : s)});
    }
    FillSymbol(pic, c);
}

// Two loops open towards each other, joined by two crossing lines; k turns the
// loops' height from x units into y units.
void DrawInfinity(Surface& pic, QColor c) {
    begin(pic, c, wideSystem);
    pic.setPenWidth(kThickPen);
    const double a = 0.24 * kPi, r = 0.43, k = 1.45;
    pic.arc({-0.7, 0}, r, a, kTwoPi - a);
    pic.arc({0.6, 0}, r, kPi + a, kPi - a);
    const double dx = r * std::cos(a), dy = r * k * std::sin(a);
    pic.line({-0.7 + dx, -dy}, {0.6 - dx, dy});
    pic.line({-0.7 + dx, dy}, {0.6 - dx, -dy});
}

// Three wavy strokes, each a crest followed by a trough, 0.5 y units apart.
void DrawWaves(Surface& pic, QColor c) {
    begin(pic, c, wideSystem);
    pic.setPenWidth(kThickPen);
    for (double dy : {0.0, 0.5, 1.0}) {
        pic.arc({-0.6, -0.1 + dy}, 0.6, 0.2 * kPi, 0.85 * kPi);
        pic.arc({0.38, -1.1 + dy}, 0.6, 1.2 * kPi, 1.85 * kPi);
    }
}

void DrawCross(Surface& pic, QColor c) {
    static constexpr std::array<QPointF, 12> corners{{{-0.1, -0.12},
                                                      {-0.1, -0.6},
                                                      {0.1, -0.6},
                                                      {0.1, -0.12},
                                                      {0.5, -0.12},
                                                      {0.5, 0.12},
                                                      {0.1, 0.12},
                                                      {0.1, 0.6},
                                                      {-0.1, 0.6},
                                                      {-0.1, 0.12},
                                                      {-0.5, 0.12},
                                                      {-0.5, -0.12}}};
    begin(pic, c, unitSystem);
    pic.pset({-0.5, -0.12});
    for (QPointF p : corners)
        pic.lineTo(p);
    FillSymbol(pic, c);
}

bool DrawSymbol(Surface& pic, int symbol, QColor colour) {
    using Routine = void (*)(Surface&, QColor);
    static constexpr std::array<Routine, 12> routines{
        DrawHeart,  DrawSpade, DrawDiamond, DrawClub,     DrawCircle, DrawTriangle,
        DrawSquare, DrawLine,  DrawStar,    DrawInfinity, DrawWaves,  DrawCross};
    if (symbol < 1 || symbol > 12) return false;
    routines[size_t(symbol - 1)](pic, colour);
    return true;
}

} // namespace esp
