#include "UI/Umbra/LineBoxText.h"

#include "UI/Umbra/Brand.h"
#include "UI/Umbra/Palette.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMetaProperty>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <optional>

namespace {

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

void LineBoxText::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
    relayout();
}

void LineBoxText::setMarks(const QVariantList &marks)
{
    assign(m_marks, marks, &LineBoxText::marksChanged);
}

void LineBoxText::setFont(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    Q_EMIT fontChanged();
    relayout();
}

void LineBoxText::setLineHeight(qreal lineHeight)
{
    if (m_lineHeight == lineHeight)
        return;
    m_lineHeight = lineHeight;
    Q_EMIT lineHeightChanged();
    relayout();
}

void LineBoxText::setTopPadding(qreal padding)
{
    if (m_topPadding == padding)
        return;
    m_topPadding = padding;
    Q_EMIT topPaddingChanged();
    relayout();
}

void LineBoxText::setMono(bool mono)
{
    if (m_mono == mono)
        return;
    m_mono = mono;
    Q_EMIT monoChanged();
    relayout();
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

qreal LineBoxText::layOut(QTextLayout &layout, qreal width) const
{
    const qreal baseline = firstBaseline(
        m_lineHeight, metricsFont(std::max(1, m_font.pixelSize()), m_mono, Brand::hasInter()));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    qreal widest = 0;
    layout.beginLayout();
    for (int index = 0;; ++index) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width > 0 ? width : 1e6);
        line.setPosition(
            QPointF(0, m_topPadding + baseline + index * m_lineHeight - line.ascent()));
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return widest;
}

void LineBoxText::relayout()
{
    QTextLayout unbounded(laidOutText(m_text), m_font);
    setImplicitWidth(std::ceil(layOut(unbounded, 0)));
    QTextLayout wrapped(laidOutText(m_text), m_font);
    layOut(wrapped, width());
    const int lines = m_text.isEmpty() ? 0 : wrapped.lineCount();
    setImplicitHeight(m_topPadding + lines * m_lineHeight);
    if (m_lineCount != lines) {
        m_lineCount = lines;
        Q_EMIT lineCountChanged();
    }
    update();
}

void LineBoxText::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    PaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        relayout();
}

QList<qreal> LineBoxText::baselines() const
{
    QTextLayout layout(laidOutText(m_text), m_font);
    layOut(layout, width());
    QList<qreal> result;
    for (int i = 0; i < layout.lineCount(); ++i)
        result.append(layout.lineAt(i).y() + layout.lineAt(i).ascent());
    return result;
}

void LineBoxText::paint(QPainter *painter)
{
    QTextLayout layout(laidOutText(m_text), m_font);
    QTextCharFormat plain;
    plain.setForeground(m_color);
    QList<QTextLayout::FormatRange> formats {{0, int(m_text.size()), plain}};
    QTextCharFormat marked;
    marked.setForeground(QColor(Qt::white));
    marked.setBackground(Palette::withOpacity(Palette::crown(), 0.2));
    for (const QVariant &value : m_marks) {
        if (const auto mark = markOf(value))
            formats.append({mark->first, mark->second, marked});
    }
    layout.setFormats(formats);
    layOut(layout, width());
    painter->setRenderHint(QPainter::TextAntialiasing);
    layout.draw(painter, QPointF(0, 0));
}
