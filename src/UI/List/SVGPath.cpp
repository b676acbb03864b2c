/*
 * Reads path data in one pass from left to right. Reader handles one command, or one implicit
 * repetition, per step: it pulls the operands from Scanner, which owns the read position, and
 * appends to the path, with addArc turning arcs into cubics. A missing operand travels up as an
 * empty optional, becomes false in the command's method and ends the loop in read. Operands are
 * read in full before the path is touched, so a command that lacks one adds nothing.
 */
#include "UI/List/SVGPath.h"

#include <QString>

#include <cmath>
#include <numbers>
#include <optional>

namespace {

class Scanner {
public:
    explicit Scanner(QStringView data)
        : m_data(data)
    {
    }

    bool atEnd() const { return m_position >= m_data.size(); }
    // Valid only while atEnd() is false.
    QChar current() const { return m_data.at(m_position); }
    void advance() { ++m_position; }

    void skipSeparators()
    {
        while (!atEnd() && (current() == u' ' || current() == u','))
            advance();
    }

    // Collects characters until one that must belong to the next token, and leaves that one
    // unread: a sign that does not follow an exponent letter, a second dot, or a dot inside an
    // exponent. So "7.54.54" gives 7.54 and then .54, and "0-7.07" gives 0 and then -7.07. A run
    // that is no number, such as a lone "-", yields nothing although it has been consumed.
    std::optional<double> number()
    {
        skipSeparators();
        QString text;
        bool seenDot = false;
        bool seenExponent = false;
        while (!atEnd()) {
            const QChar c = current();
            if (c == u'-' || c == u'+') {
                if (!text.isEmpty() && !text.endsWith(u'e') && !text.endsWith(u'E'))
                    break;
            } else if (c == u'.') {
                if (seenDot || seenExponent)
                    break;
                seenDot = true;
            } else if (c == u'e' || c == u'E') {
                if (text.isEmpty() || seenExponent)
                    break;
                seenExponent = true;
            } else if (!c.isNumber()) {
                break;
            }
            text.append(c);
            advance();
        }
        return converted(text);
    }

    // One arc flag: the single character "0" or "1".
    std::optional<bool> flag()
    {
        // Taking a single character lets a flag run into what follows: in "0110" the flags are 0
        // and 1 and the next number is 10. number() would swallow all four digits.
        skipSeparators();
        if (atEnd() || (current() != u'0' && current() != u'1'))
            return std::nullopt;
        const bool set = current() == u'1';
        advance();
        return set;
    }

private:
    // The C locale's reading of a whole decimal literal; ASCII only.
    static std::optional<double> converted(const QString &text)
    {
        // isNumber() in number() also accepts digits outside ASCII, which are turned down here.
        for (const QChar c : text) {
            if (c.unicode() > 0x7f)
                return std::nullopt;
        }
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok ? std::optional(value) : std::nullopt;
    }

    QStringView m_data;
    qsizetype m_position = 0;
};

// The signed angle from u to v, between -π and π, from their cross and dot products; the vectors
// need not have unit length. From (1, 0) to (0, 1) it is π/2.
double angleBetween(QPointF u, QPointF v)
{
    return std::atan2(u.x() * v.y() - u.y() * v.x(), u.x() * v.x() + u.y() * v.y());
}

struct Arc {
    double rx;
    double ry;
    double rotation;
    bool largeArc;
    bool sweep;
};

// The endpoint-to-centre conversion of SVG 1.1 (F.6.5, radii corrected as F.6.6), drawn as cubic
// segments of at most a quarter turn. False when the sweep is not a finite number.
bool addArc(QPainterPath &path, QPointF from, QPointF to, Arc arc)
{
    const double phi = arc.rotation * std::numbers::pi / 180;
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    const double dx = (from.x() - to.x()) / 2;
    const double dy = (from.y() - to.y()) / 2;
    // Half the chord, turned into the ellipse's own axes, so that the rotation drops out until the
    // centre is turned back below.
    const double x1p = cosPhi * dx + sinPhi * dy;
    const double y1p = -sinPhi * dx + cosPhi * dy;
    double rx = std::abs(arc.rx);
    double ry = std::abs(arc.ry);
    // Above 1 the radii are too short to span the chord, and both grow by the same factor until
    // they just do. Radii of 1 between (0, 0) and (4, 0) give lambda 4, so both become 2 and the
    // centre falls on the chord's middle.
    const double lambda = x1p * x1p / (rx * rx) + y1p * y1p / (ry * ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double numerator = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
    const double denominator = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
    // Rounding can push the numerator slightly below 0 when the radii only just reach, hence the
    // clamp before the root. The sign then picks one of the two possible centres, on either side
    // of the chord.
    double coefficient = std::sqrt(std::max(0.0, numerator / denominator));
    if (arc.largeArc == arc.sweep)
        coefficient = -coefficient;
    const double cxp = coefficient * rx * y1p / ry;
    const double cyp = -coefficient * ry * x1p / rx;
    const QPointF centre(cosPhi * cxp - sinPhi * cyp + (from.x() + to.x()) / 2,
        sinPhi * cxp + cosPhi * cyp + (from.y() + to.y()) / 2);
    const QPointF startVector((x1p - cxp) / rx, (y1p - cyp) / ry);
    const double theta1 = angleBetween(QPointF(1, 0), startVector);
    double delta = angleBetween(startVector, QPointF((-x1p - cxp) / rx, (-y1p - cyp) / ry));
    // The angle found is the shorter way round; a full turn is added or taken off where its
    // direction contradicts the sweep flag. With sweep set, -π/2 becomes 3π/2.
    if (arc.sweep && delta < 0)
        delta += 2 * std::numbers::pi;
    else if (!arc.sweep && delta > 0)
        delta -= 2 * std::numbers::pi;
    // Must come before the conversion to int below, which is undefined for such a value. Nothing
    // has been drawn yet, so the path stays as it was.
    if (!std::isfinite(delta))
        return false;

    const auto point = [&](double t) {
        return centre
            + QPointF(rx * std::cos(t) * cosPhi - ry * std::sin(t) * sinPhi,
                rx * std::cos(t) * sinPhi + ry * std::sin(t) * cosPhi);
    };
    const auto derivative = [&](double t) {
        return QPointF(-rx * std::sin(t) * cosPhi - ry * std::cos(t) * sinPhi,
            -rx * std::sin(t) * sinPhi + ry * std::cos(t) * cosPhi);
    };
    // At least one segment, so that step never divides by 0. A sweep of 200° gives three segments
    // of about 66.7°.
    const int segments = std::max(1, int(std::ceil(std::abs(delta) / (std::numbers::pi / 2))));
    const double step = delta / segments;
    // The handle length in units of the derivative, about 0.5523 for a quarter turn. It takes the
    // sign of step, so handles also point the right way on a negative sweep.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    for (int segment = 0; segment < segments; ++segment) {
        const double t = theta1 + segment * step;
        path.cubicTo(point(t) + k * derivative(t), point(t + step) - k * derivative(t + step),
            point(t + step));
    }
    return true;
}

class Reader {
public:
    explicit Reader(QStringView data)
        : m_scanner(data)
    {
    }

    QPainterPath read()
    {
        while (true) {
            m_scanner.skipSeparators();
            if (m_scanner.atEnd() || !step())
                break;
        }
        return m_path;
    }

private:
    // One command; false when reading stops.
    bool step()
    {
        // Without a letter the previous command runs again on new operands: "l5 5-5 5" draws two
        // lines.
        if (m_scanner.current().isLetter()) {
            m_command = m_scanner.current();
            m_scanner.advance();
        }
        const bool relative = m_command.isLower();
        const QPointF origin = relative ? m_current : QPointF();
        switch (m_command.toLower().unicode()) {
        case u'm':
            return moveTo(origin, relative);
        case u'l':
            return lineTo(origin);
        case u'h':
            return horizontalTo(relative);
        case u'v':
            return verticalTo(relative);
        case u'c':
            return curveTo(origin);
        case u'a':
            return arcTo(origin);
        case u'z':
            return close();
        }
        return false;
    }

    std::optional<QPointF> point(QPointF origin)
    {
        const std::optional<double> x = m_scanner.number();
        if (!x)
            return std::nullopt;
        const std::optional<double> y = m_scanner.number();
        if (!y)
            return std::nullopt;
        return origin + QPointF(*x, *y);
    }

    bool moveTo(QPointF origin, bool relative)
    {
        const std::optional<QPointF> to = point(origin);
        if (!to)
            return false;
        m_path.moveTo(*to);
        m_current = m_start = *to;
        // Further pairs after a move are lines, in the same case: "M6 9 12 15" moves to (6, 9) and
        // draws to (12, 15).
        m_command = relative ? u'l' : u'L';
        return true;
    }

    bool lineTo(QPointF origin)
    {
        const std::optional<QPointF> to = point(origin);
        if (!to)
            return false;
        m_path.lineTo(*to);
        m_current = *to;
        return true;
    }

    bool horizontalTo(bool relative)
    {
        const std::optional<double> x = m_scanner.number();
        if (!x)
            return false;
        m_current.setX(relative ? m_current.x() + *x : *x);
        m_path.lineTo(m_current);
        return true;
    }

    bool verticalTo(bool relative)
    {
        const std::optional<double> y = m_scanner.number();
        if (!y)
            return false;
        m_current.setY(relative ? m_current.y() + *y : *y);
        m_path.lineTo(m_current);
        return true;
    }

    bool curveTo(QPointF origin)
    {
        // In the relative form all three points count from the curve's start, as m_current changes
        // only at the end.
        const std::optional<QPointF> first = point(origin);
        const std::optional<QPointF> second = first ? point(origin) : std::nullopt;
        const std::optional<QPointF> to = second ? point(origin) : std::nullopt;
        if (!to)
            return false;
        m_path.cubicTo(*first, *second, *to);
        m_current = *to;
        return true;
    }

    bool arcTo(QPointF origin)
    {
        const std::optional<double> rx = m_scanner.number();
        const std::optional<double> ry = rx ? m_scanner.number() : std::nullopt;
        const std::optional<double> rotation = ry ? m_scanner.number() : std::nullopt;
        const std::optional<bool> largeArc = rotation ? m_scanner.flag() : std::nullopt;
        const std::optional<bool> sweep = largeArc ? m_scanner.flag() : std::nullopt;
        const std::optional<QPointF> to = sweep ? point(origin) : std::nullopt;
        if (!to)
            return false;
        // A zero radius or coinciding ends would make addArc divide by 0, so these become a
        // straight line.
        if (*rx != 0 && *ry != 0 && *to != m_current) {
            if (!addArc(m_path, m_current, *to, {*rx, *ry, *rotation, *largeArc, *sweep}))
                return false;
        } else {
            m_path.lineTo(*to);
        }
        m_current = *to;
        return true;
    }

    bool close()
    {
        m_path.closeSubpath();
        // A relative command after Z counts from the start of the subpath just closed.
        m_current = m_start;
        m_scanner.skipSeparators();
        // Z takes no operands, so repeating it on a stray number would consume nothing and read
        // would loop forever.
        return m_scanner.atEnd() || m_scanner.current().isLetter();
    }

    Scanner m_scanner;
    QPainterPath m_path;
    QPointF m_current;
    QPointF m_start;
    // Data that opens with a number is read as an absolute move.
    QChar m_command = u'M';
};

} // namespace

QPainterPath SVGPath::parse(QStringView data)
{
    return Reader(data).read();
}
