#pragma once

#include "UI/Umbra/PaintedItem.h"
#include "UI/Umbra/TextMarks.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <QVariantList>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

// Wrapped text set on fixed line boxes: every line exactly lineHeight tall, so n lines are
// n × lineHeight, with the first baseline at a + (lineHeight − a − d) ÷ 2 below the top, where a
// and d are the ascent and descent of the metrics font: Inter Regular at the text's pixel size
// (the system font without Inter), or the fixed-pitch system font when mono is set. Marked
// stretches are drawn white on the crown colour at 20 %. A line feed, also after a carriage
// return, starts a new line.
//
// The text is laid out at each change of what shapes it and kept for painting; its colour and
// marks only repaint it. With a shownHeight, lines are laid out only down to the first whose box
// ends below it, so a long text in a box that never scrolls costs what shows; the text then still
// measures taller than shownHeight when it runs on. Its implicit width is its widest line
// unwrapped, measured no further than widestMeasured: a longer line is wider than any box, and a
// long paragraph is not shaped whole just to learn so. Nor is it shaped whole to lay out its
// shown lines: only a prefix that reaches well past them is.
//
// Qt Quick's Text cannot do this: Text.FixedHeight puts the spare space all below the baseline,
// and rich text does not keep the line height.
class LineBoxText : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)
    // Values with a start and a length in UTF-16 units (TextRange values or plain objects).
    Q_PROPERTY(QVariantList marks READ marks WRITE setMarks NOTIFY marksChanged FINAL)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged FINAL)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
    Q_PROPERTY(qreal lineHeight READ lineHeight WRITE setLineHeight NOTIFY lineHeightChanged FINAL)
    Q_PROPERTY(bool mono READ mono WRITE setMono NOTIFY monoChanged FINAL)
    // Space above the first line box, included in the implicit height.
    Q_PROPERTY(qreal topPadding READ topPadding WRITE setTopPadding NOTIFY topPaddingChanged FINAL)
    // How much of the item, from its top, can show; unbounded by default.
    Q_PROPERTY(
        qreal shownHeight READ shownHeight WRITE setShownHeight NOTIFY shownHeightChanged FINAL)
    // The lines laid out (with a shownHeight, those down to it).
    Q_PROPERTY(int lineCount READ lineCount NOTIFY lineCountChanged FINAL)
    // Whether the implicit width measures the widest line. Off where the width is always given,
    // as for the detail's paragraphs: the measuring lays the text out a second time, unwrapped,
    // at every change of its text. The implicit width is then 0.
    Q_PROPERTY(bool measuresWidth READ measuresWidth WRITE setMeasuresWidth NOTIFY
            measuresWidthChanged FINAL)

public:
    explicit LineBoxText(QQuickItem *parent = nullptr);
    ~LineBoxText() override;

    const QString &text() const { return m_text; }
    void setText(const QString &text);
    const QVariantList &marks() const { return m_marks; }
    void setMarks(const QVariantList &marks);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal lineHeight() const { return m_lineHeight; }
    void setLineHeight(qreal lineHeight);
    bool mono() const { return m_mono; }
    void setMono(bool mono);
    qreal topPadding() const { return m_topPadding; }
    void setTopPadding(qreal padding);
    qreal shownHeight() const { return m_shownHeight; }
    void setShownHeight(qreal height);
    int lineCount() const { return m_lineCount; }
    bool measuresWidth() const { return m_measuresWidth; }
    void setMeasuresWidth(bool measures);

    // The baselines of the laid-out lines, from the top of the item (below the padding).
    QList<qreal> baselines() const;

    // The most the implicit width measures.
    static constexpr qreal widestMeasured = 4096;

    // The font whose ascent and descent place the lines of a text of pixelSize.
    static QFont metricsFont(int pixelSize, bool mono, bool hasInter);
    // Where the first baseline lies below the top of a line box of lineHeight.
    static qreal firstBaseline(qreal lineHeight, const QFont &metricsFont);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void textChanged();
    void marksChanged();
    void fontChanged();
    void colorChanged();
    void lineHeightChanged();
    void monoChanged();
    void topPaddingChanged();
    void shownHeightChanged();
    void lineCountChanged();
    void measuresWidthChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void componentComplete() override;
    // Shapes and lays the text out again after a change of what shapes it.
    void layOutNow() override;

private:
    // Lays the text out at width (unbounded when 0) on the line boxes, down to the line that
    // reaches past limit; returns the widest line.
    qreal layOut(qreal width, qreal limit);
    // The widest line of the text unwrapped, up to widestMeasured, down to limit; none when the
    // lines down to limit run past the shaped part of the text.
    std::optional<qreal> measureWidest(qreal limit);
    // Shared by both passes: lines of width placed on the line boxes down to limit, until
    // stop says a line ends the pass; returns the widest line.
    qreal placeLines(qreal width, qreal limit, const std::function<bool(const QTextLine &)> &stop);
    // How much of the text to shape first: what the lines down to the shown height can hold.
    qsizetype firstShapedLength() const;
    // A new layout of the first length characters.
    void shapeFirst(qsizetype length);
    // Where the last line laid out ends in the text.
    qsizetype laidOutEnd() const;

    QString m_text;
    QVariantList m_marks;
    TextMarks::Stretches m_stretches;
    QFont m_font;
    QColor m_color = Qt::white;
    qreal m_lineHeight = 0;
    bool m_mono = false;
    qreal m_topPadding = 0;
    qreal m_shownHeight = std::numeric_limits<qreal>::infinity();
    int m_lineCount = 0;
    bool m_measuresWidth = true;
    std::unique_ptr<QTextLayout> m_layout;
};
