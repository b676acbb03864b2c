#include "UI/Umbra/LineBoxText.h"

#include "UI/Umbra/Brand.h"
#include "UI/Umbra/TextMarks.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMetaProperty>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <optional>

namespace {

// Characters past the end of the last line laid out that a shaped prefix still holds, so that the
// lines down to it break and shape as in the whole text.
constexpr qsizetype kBreakContext = 64;

// The text as QTextLayout takes it, of the same length so that marks keep their offsets: line
// feeds become line separators, and the carriage return of a CRLF pair a zero-width space.
QString laidOutText(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n')
            text[i] = QChar::LineSeparator;
        else if (text[i] == u'\r')
            text[i] = i + 1 < text.size() && text[i + 1] == u'\n' ? QChar(0x200B)
                                                                  : QChar::LineSeparator;
    }
    return text;
}

std::optional<std::pair<int, int>> markOf(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        return std::pair(map.value(QStringLiteral("start")).toInt(),
            map.value(QStringLiteral("length")).toInt());
    }
    const QMetaObject *meta = value.metaType().metaObject();
    if (!meta)
        return std::nullopt;
    const QMetaProperty start = meta->property(meta->indexOfProperty("start"));
    const QMetaProperty length = meta->property(meta->indexOfProperty("length"));
    if (!start.isValid() || !length.isValid())
        return std::nullopt;
    return std::pair(start.readOnGadget(value.constData()).toInt(),
        length.readOnGadget(value.constData()).toInt());
}

} // namespace

LineBoxText::LineBoxText(QQuickItem *parent)
    : PaintedItem(parent)
{
}

LineBoxText::~LineBoxText() = default;

void LineBoxText::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
    requestLayout();
}

void LineBoxText::setMarks(const QVariantList &marks)
{
    if (m_marks == marks)
        return;
    m_marks = marks;
    m_stretches.clear();
    for (const QVariant &value : m_marks) {
        if (const auto mark = markOf(value))
            m_stretches.append(*mark);
    }
    Q_EMIT marksChanged();
    // Marks are drawn over the laid-out text: the text is not shaped again.
    update();
}

void LineBoxText::setFont(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    Q_EMIT fontChanged();
    requestLayout();
}

void LineBoxText::setColor(const QColor &color)
{
    assign(m_color, color, &LineBoxText::colorChanged);
}

void LineBoxText::setLineHeight(qreal lineHeight)
{
    if (m_lineHeight == lineHeight)
        return;
    m_lineHeight = lineHeight;
    Q_EMIT lineHeightChanged();
    requestLayout();
}

void LineBoxText::setTopPadding(qreal padding)
{
    if (m_topPadding == padding)
        return;
    m_topPadding = padding;
    Q_EMIT topPaddingChanged();
    requestLayout();
}

void LineBoxText::setShownHeight(qreal height)
{
    if (m_shownHeight == height)
        return;
    const bool laysOutMore = height > m_shownHeight;
    m_shownHeight = height;
    Q_EMIT shownHeightChanged();
    // A lower bound leaves the lines already laid out as they are; they only go beyond it.
    if (laysOutMore || !m_layout)
        requestLayout();
}

void LineBoxText::setMono(bool mono)
{
    if (m_mono == mono)
        return;
    m_mono = mono;
    Q_EMIT monoChanged();
    requestLayout();
}

void LineBoxText::setMeasuresWidth(bool measures)
{
    if (m_measuresWidth == measures)
        return;
    m_measuresWidth = measures;
    Q_EMIT measuresWidthChanged();
    if (!m_measuresWidth)
        setImplicitWidth(0);
    requestLayout();
}

QFont LineBoxText::metricsFont(int pixelSize, bool mono, bool hasInter)
{
    if (!mono)
        return Brand::interRule(hasInter, pixelSize, QFont::Normal);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(pixelSize);
    return fixed;
}

qreal LineBoxText::firstBaseline(qreal lineHeight, const QFont &metricsFont)
{
    const QFontMetricsF metrics(metricsFont);
    const qreal half = (lineHeight - metrics.ascent() - metrics.descent()) / 2;
    return metrics.ascent() + half;
}

qreal LineBoxText::placeLines(
    qreal width, qreal limit, const std::function<bool(const QTextLine &)> &stop)
{
    const qreal baseline = firstBaseline(
        m_lineHeight, metricsFont(std::max(1, m_font.pixelSize()), m_mono, Brand::hasInter()));
    qreal widest = 0;
    m_layout->beginLayout();
    for (int index = 0;; ++index) {
        // The first line box that ends past the limit is the last laid out.
        if (index > 0 && m_topPadding + index * m_lineHeight > limit)
            break;
        QTextLine line = m_layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(
            QPointF(0, m_topPadding + baseline + index * m_lineHeight - line.ascent()));
        widest = std::max(widest, line.naturalTextWidth());
        if (stop(line))
            break;
    }
    m_layout->endLayout();
    return widest;
}

qreal LineBoxText::layOut(qreal width, qreal limit)
{
    return placeLines(width > 0 ? width : 1e6, limit, [](const QTextLine &) { return false; });
}

std::optional<qreal> LineBoxText::measureWidest(qreal limit)
{
    const QString &text = m_layout->text();
    const bool partial = text.size() < m_text.size();
    // A line that ends neither the text nor at a line separator was wrapped at the bound.
    const auto wrapped = [&text](const QTextLine &line) {
        const int end = line.textStart() + line.textLength();
        return end < text.size() && text.at(end - 1) != QChar::LineSeparator;
    };
    bool reachedBound = false;
    bool reachedEnd = false;
    const qreal widest = placeLines(widestMeasured, limit, [&](const QTextLine &line) {
        reachedBound = wrapped(line);
        reachedEnd = line.textStart() + line.textLength() == text.size();
        return reachedBound;
    });
    if (reachedBound)
        return widestMeasured;
    // Lines that run to the end of a shaped prefix may go on beyond it.
    if (partial && reachedEnd)
        return std::nullopt;
    return widest;
}

qsizetype LineBoxText::firstShapedLength() const
{
    if (!std::isfinite(m_shownHeight) || width() <= 0 || m_lineHeight <= 0)
        return m_text.size();
    // The lines down to the one past the shown height, at an average advance of 0.45 em.
    const qreal lines = std::max<qreal>(0, m_shownHeight - m_topPadding) / m_lineHeight + 2;
    const qreal perLine = width() / (0.45 * std::max(1, m_font.pixelSize()));
    return qsizetype(lines * perLine) + kBreakContext;
}

void LineBoxText::shapeFirst(qsizetype length)
{
    m_layout = std::make_unique<QTextLayout>(laidOutText(m_text.first(length)), m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);
}

qsizetype LineBoxText::laidOutEnd() const
{
    if (m_layout->lineCount() == 0)
        return 0;
    const QTextLine last = m_layout->lineAt(m_layout->lineCount() - 1);
    return last.textStart() + last.textLength();
}

void LineBoxText::layOutNow()
{
    // One layout measures and paints; each pass shapes its text anew (Qt drops the shaping when
    // a layout begins), which is why an item of given width may skip the measuring. Of a long
    // text in a bounded box only a prefix is shaped, grown until the lines down to the shown
    // height end well before it does: a new selection would otherwise shape thousands of
    // characters that never show.
    for (qsizetype shaped = firstShapedLength();; shaped *= 2) {
        shaped = std::min(shaped, m_text.size());
        shapeFirst(shaped);
        if (m_measuresWidth) {
            const std::optional<qreal> widest = measureWidest(m_shownHeight);
            if (!widest)
                continue;
            setImplicitWidth(std::ceil(*widest));
        }
        layOut(width(), m_shownHeight);
        if (shaped == m_text.size() || laidOutEnd() + kBreakContext <= shaped)
            break;
    }
    const int lines = m_text.isEmpty() ? 0 : m_layout->lineCount();
    setImplicitHeight(m_topPadding + lines * m_lineHeight);
    if (m_lineCount != lines) {
        m_lineCount = lines;
        Q_EMIT lineCountChanged();
    }
    update();
}

void LineBoxText::componentComplete()
{
    PaintedItem::componentComplete();
    requestLayout();
}

void LineBoxText::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    PaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        requestLayout();
}

QList<qreal> LineBoxText::baselines() const
{
    QList<qreal> result;
    for (int i = 0; m_layout && i < m_layout->lineCount(); ++i)
        result.append(m_layout->lineAt(i).y() + m_layout->lineAt(i).ascent());
    return result;
}

void LineBoxText::paint(QPainter *painter)
{
    if (!m_layout)
        return;
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setPen(m_color);
    TextMarks::draw(painter, *m_layout, QPointF(0, 0), m_stretches);
}
