// A drawing written out as an SVG document: rectangles, lines, polylines, circles and texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Builds one SVG document in the drawing's own units, one element per call,
// in the order they are drawn. Numbers are written with a point and at most
// two decimals whatever the locale; texts are escaped, so any text is safe.
// Colours are "#rrggbb"; `opacity` below 1 makes a fill or stroke see-through.
class SvgWriter {
public:
    struct Point {
        double x, y;
    };
    enum class Anchor { Start, Middle, End };

    SvgWriter(double width, double height);

    // What follows is cut at the rectangle, until endClip().
    void beginClip(double x, double y, double width, double height);
    void endClip();

    void rect(double x, double y, double width, double height, std::string_view fill, double fillOpacity = 1);
    // A rectangle's outline, no fill.
    void frame(double x, double y, double width, double height, std::string_view stroke, double strokeWidth);
    // `dash` is SVG's stroke-dasharray ("4 3"), empty for a solid line.
    void line(Point from, Point to, std::string_view stroke, double strokeWidth, std::string_view dash = {});
    void polyline(const std::vector<Point>& points, std::string_view stroke, double strokeWidth);
    void circle(Point centre, double radius, std::string_view stroke, double strokeWidth);
    // A line of text whose baseline starts, is centred or ends at (x, y).
    void text(double x, double y, std::string_view text, Anchor anchor, double pixelSize, std::string_view family,
              std::string_view fill);

    // The document: the header, every element so far, the closing tag.
    std::string finish() const;

    // `text` with &, <, >, " and ' written as XML entities.
    static std::string escape(std::string_view text);
    // A number as the document writes it, rounded to hundredths: "12", "12.5", "-0.25".
    static std::string number(double value);

private:
    std::string m_head;
    std::string m_body;
    int m_clips = 0;
    bool m_clipOpen = false;
};
