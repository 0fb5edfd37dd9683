// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drawing area that keeps what is drawn on it, addressed in design pixels.
// Logical coordinate systems can be laid over it (y grows downwards); all
// drawing calls take logical coordinates. Outlines are drawn without
// anti-aliasing so that a flood fill bounded by them cannot leak.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

class QPainter;

namespace esp {

class Surface {
public:
    // size in design pixels; dpr = device pixels per design pixel.
    explicit Surface(QSize designSize = {1, 1}, qreal dpr = 1.0, QColor back = Qt::white);

    QSize designSize() const { return size_; }
    qreal dpr() const { return dpr_; }
    const QImage& image() const { return img(); }
    // A surface that keeps text may keep what printAt() draws as the calls
    // while it holds no pixels, until something needs them (a read, a fill,
    // a line, an image); each paint then draws the text it shows. For a
    // large surface with little text on it (the title banner's); off by
    // default, so a picture drawn ahead of its time holds its pixels.
    void setKeepsText(bool on) { keepsText_ = on; }
    bool holdsPixels() const { return !image_.isNull(); }
    // While no pixels are held: the kept text that can reach `part` (device
    // pixels) drawn now, as the image would hold it, into an image of the
    // surface's size that holds only what this drawing wrote; lines outside
    // `top` to `bottom` (exclusive) are blankColour(). Null when nothing
    // kept reaches `part`.
    QImage drawKept(QRect part, int& top, int& bottom) const;
    // The image's rectangle in device pixels, and the part of it that may
    // differ from blankColour().
    QRect deviceRect() const;
    QRect inked() const { return inked_; }
    // The image with only the lines from `top` to `bottom` (exclusive) filled
    // in; every pixel of the others is blankColour(). A view copies it so.
    const QImage& filledImage(int& top, int& bottom) const;
    QColor blankColour() const { return blankColour_; }
    bool seeThrough() const { return seeThrough_; }
    // Re-creates the backing store (content is cleared).
    void resize(QSize designSize, qreal dpr);
    // The resolution the surface takes at its next clear(), so that what is
    // drawn then matches the screen (at once when nothing is drawn on it).
    void setNextDpr(qreal dpr);

    // The part of the image changed since the last takeChanged(), in device
    // pixels, so that a view repaints only that. One view takes it.
    QRect takeChanged();
    QRect changed() const { return changed_; }

    // What is drawn, in words, for a screen reader; clear() forgets it.
    void setDescription(const QString& text) { description_ = text; }
    const QString& description() const { return description_; }

    // Back colour and clearing.
    void setBackColour(QColor c) { back_ = c; }
    void clear();

    // Coordinate systems. Pixels is the standing one.
    void setPixelScale();
    void setScale(double left, double top, double right, double bottom);
    bool isPixelScale() const { return pixelScale_; }
    QPointF toPixels(QPointF logical) const; // design pixels
    double xScale() const;                   // design pixels per logical x unit
    double yScale() const;

    // Pen.
    void setPenColour(QColor c) { pen_ = c; }
    void setFillColour(QColor c) { fill_ = c; }
    void setPenWidth(int w) { penWidth_ = w < 1 ? 1 : w; }
    int penWidth() const { return penWidth_; }

    // Current point (logical).
    QPointF currentPoint() const { return current_; }

    void pset(QPointF p);                // one dot in the pen colour
    void line(QPointF from, QPointF to); // current point becomes `to`
    void lineTo(QPointF to);
    void lineRel(QPointF step);
    // Arc: radius in x units, a true circle on the screen, angles in radians
    // counter-clockwise from 3 o'clock, passing through 0 when start > end.
    // The current point becomes the centre.
    void arc(QPointF centre, double radius, double start, double end);
    // Full circle, optionally filled with the fill colour.
    void circle(QPointF centre, double radius, bool filled);

    // Text at the current point (its top-left); the current point moves right.
    void setFont(const QFont& f) { font_ = f; }
    const QFont& font() const { return font_; }
    double textWidth(const QString& text) const; // design pixels
    double textHeight() const;
    void print(const QString& text);
    void printAt(QPointF topLeft, const QString& text, QColor colour);

    // Flood fill with the fill colour from a seed given in design pixels,
    // stopping at pixels of `border`. Returns the changed rectangle in device
    // pixels (empty when nothing changed).
    QRect floodFill(QPoint seedDesignPixels, QColor border);

    // Pixel read-back in design pixels (tests, hit checks).
    QColor pixel(int x, int y) const;

private:
    QPointF devicePoint(QPointF logical) const;
    double devicePenWidth() const { return penWidth_ * dpr_; }
    bool thinPen() const { return devicePenWidth() < 1.5; }
    void strokePolyline(const QPolygonF& devicePts);
    void touch(const QRectF& deviceRect);
    QPolygonF arcPoints(QPointF centre, double radius, double start, double end) const;

    // A call of printAt() kept while the surface holds no pixels.
    struct TextRun {
        QPointF base; // device pixels
        QString text;
        QFont font; // at device size
        QColor colour;
        int top, bottom; // the lines it may ink (bottom exclusive)
        QRect ink;       // a bound of its ink
    };
    static void drawRun(QPainter& p, const TextRun& run);
    QRgb blankPixel() const;

    QSize size_;
    qreal dpr_ = 1.0;
    QImage& raw() const;                           // made, its lines not yet filled
    QImage& rows(int top, int bottom) const;       // with these lines filled
    QImage& img() const;                           // with every line filled
    mutable QImage image_;                         // made at its first use
    mutable std::vector<TextRun> runs_;            // drawn into it when it is made
    mutable int filledTop_ = 0, filledBottom_ = 0; // lines that hold their pixels
    bool seeThrough_ = false;                      // the image keeps alpha
    bool keepsText_ = false;
    QRect changed_;
    QRect inked_; // outside it every pixel is blankColour_
    QColor blankColour_;
    qreal nextDpr_ = 0;
    QColor back_ = Qt::white;
    QColor pen_ = Qt::black;
    QColor fill_ = Qt::black;
    int penWidth_ = 1;
    QFont font_;
    bool pixelScale_ = true;
    double left_ = 0, top_ = 0, right_ = 1, bottom_ = 1;
    QPointF current_{0, 0};
    QString description_;
};

// Span flood fill of a 32-bit image: fills every pixel 4-connected to `seed`
// that is not `border` and not already `fill`. Returns the dirty rectangle.
QRect floodFillImage(QImage& image, QPoint seed, QRgb border, QRgb fill);

} // namespace esp
