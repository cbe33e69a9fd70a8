// Writing a drawing as SVG text.
#include "ui/core/svg_writer.h"

#include <algorithm>
#include <array>
#include <cmath>

// Collects an SVG document as text: the constructor fixes the header, each drawing call appends to
// m_body, and finish() joins the two and closes the root. Call order is paint order, so later
// elements cover earlier ones. Coordinates and sizes pass through number(), and the caller's
// strings through escape(). A clip is a group left open in m_body, and m_clipOpen tells endClip()
// and finish() whether it still needs closing.
SvgWriter::SvgWriter(double width, double height)
{
    m_head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\""
        + number(width) + "\" height=\"" + number(height) + "\" viewBox=\"0 0 " + number(width) + ' ' + number(height)
        + "\">\n";
}

std::string SvgWriter::number(double value)
{
    // Non-finite values have no SVG form: they are drawn at 0. Coordinates
    // far beyond any drawing are held where hundredths still fit the integer.
    constexpr double kFar = 1e12;
    // Must come before the clamp, which would let NaN through to llround and would turn an
    // infinity into kFar instead of 0.
    if (!std::isfinite(value))
        value = 0;
    value = std::clamp(value, -kFar, kFar);
    // In whole hundredths, by integer arithmetic: the C library's number
    // formatting follows the locale's decimal comma, and the browser
    // edition's library has no std::to_chars for doubles.
    const long long hundredths = std::llround(value * 100);
    // Division and remainder work on the size alone: -0.25 becomes -25, then 25, and is written as
    // "-", "0", ".25". Taking the sign from the integer part would lose it, as that part is 0.
    const unsigned long long magnitude =
        hundredths < 0 ? -static_cast<unsigned long long>(hundredths) : static_cast<unsigned long long>(hundredths);
    std::string text;
    // Tests the rounded value, so -0.004 comes out as "0" and not "-0".
    if (hundredths < 0)
        text += '-';
    text += std::to_string(magnitude / 100);
    const auto fraction = static_cast<int>(magnitude % 100);
    // Trailing zeros are dropped but a leading one is kept: 1250 gives "12.5", 1205 gives "12.05"
    // and 1200 gives "12".
    if (fraction != 0) {
        text += '.';
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0)
            text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

std::string SvgWriter::escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // One pass over the input, so the & of an entity just written is never escaped again.
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be
        // negative there and get dropped as control characters.
        default:
            // Control characters other than tab and newline are not allowed in XML.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n')
                out += c;
        }
    }
    return out;
}

void SvgWriter::beginClip(double x, double y, double width, double height)
{
    // Clips don't nest: a new one first closes the group still open, so it replaces the old
    // rectangle instead of intersecting it.
    endClip();
    // The counter is never reset, so ids stay unique in the document and each group refers to its
    // own rectangle.
    const std::string id = "clip" + std::to_string(++m_clips);
    m_body += "<clipPath id=\"" + id + "\"><rect x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\""
        + number(width) + "\" height=\"" + number(height) + "\"/></clipPath>\n<g clip-path=\"url(#" + id + ")\">\n";
    m_clipOpen = true;
}

void SvgWriter::endClip()
{
    // Makes an unmatched call harmless; a stray closing tag would break the XML.
    if (!m_clipOpen)
        return;
    m_body += "</g>\n";
    m_clipOpen = false;
}

void SvgWriter::rect(double x, double y, double width, double height, std::string_view fill, double fillOpacity)
{
    m_body += "<rect x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" + number(width) + "\" height=\""
        + number(height) + "\" fill=\"" + escape(fill) + '"';
    // SVG's default is 1, so the attribute is left out for opaque fills.
    if (fillOpacity < 1)
        m_body += " fill-opacity=\"" + number(fillOpacity) + '"';
    m_body += "/>\n";
}

void SvgWriter::frame(double x, double y, double width, double height, std::string_view stroke, double strokeWidth)
{
    // The stroke is centred on the edge, so half of strokeWidth falls outside the given rectangle.
    m_body += "<rect x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" + number(width) + "\" height=\""
        + number(height) + R"(" fill="none" stroke=")" + escape(stroke) + "\" stroke-width=\"" + number(strokeWidth)
        + "\"/>\n";
}

void SvgWriter::line(Point from, Point to, std::string_view stroke, double strokeWidth, std::string_view dash)
{
    m_body += "<line x1=\"" + number(from.x) + "\" y1=\"" + number(from.y) + "\" x2=\"" + number(to.x) + "\" y2=\""
        + number(to.y) + "\" stroke=\"" + escape(stroke) + "\" stroke-width=\"" + number(strokeWidth) + '"';
    if (!dash.empty())
        m_body += " stroke-dasharray=\"" + escape(dash) + '"';
    m_body += "/>\n";
}

void SvgWriter::polyline(const std::vector<Point>& points, std::string_view stroke, double strokeWidth)
{
    // Without fill="none" SVG would fill the area under the line in black.
    m_body += R"(<polyline fill="none" stroke=")" + escape(stroke) + "\" stroke-width=\"" + number(strokeWidth)
        + R"(" stroke-linejoin="round" points=")";
    for (std::size_t k = 0; k < points.size(); ++k) {
        // Pairs are written as "x,y x,y"; an empty vector leaves the list empty and nothing is
        // drawn.
        if (k > 0)
            m_body += ' ';
        m_body += number(points[k].x) + ',' + number(points[k].y);
    }
    m_body += "\"/>\n";
}

void SvgWriter::circle(Point centre, double radius, std::string_view stroke, double strokeWidth)
{
    m_body += "<circle cx=\"" + number(centre.x) + "\" cy=\"" + number(centre.y) + "\" r=\"" + number(radius)
        + R"(" fill="none" stroke=")" + escape(stroke) + "\" stroke-width=\"" + number(strokeWidth) + "\"/>\n";
}

void SvgWriter::text(double x, double y, std::string_view text, Anchor anchor, double pixelSize,
                     std::string_view family, std::string_view fill)
{
    // Indexed by the value of Anchor, so the order must match its enumerators; at() throws for a
    // value outside them.
    static constexpr std::array<const char*, 3> kAnchors = {"start", "middle", "end"};
    m_body += "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\""
        + kAnchors.at(static_cast<std::size_t>(anchor)) + "\" font-size=\"" + number(pixelSize) + "\" font-family=\""
        + escape(family) + "\" fill=\"" + escape(fill) + R"(" xml:space="preserve">)" + escape(text) + "</text>\n";
}

std::string SvgWriter::finish() const
{
    // The closing tag for an open clip goes only into the returned text, so drawing can continue
    // inside that clip and finish() can be called again.
    return m_head + m_body + (m_clipOpen ? "</g>\n" : "") + "</svg>\n";
}
