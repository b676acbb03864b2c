#pragma once

#include "UI/Umbra/PaintedItem.h"
#include "UI/Umbra/TextMarks.h"

#include <QColor>
#include <QFont>
#include <QTextLayout>
#include <QVariantList>

#include <memory>

// A one-line title drawn in runs of colour, with every match of the query marked (white on the
// crown colour at 20 %) and the tail cut with an ellipsis when it does not fit. Matches are found
// within each run, ignoring case and diacritics. Qt Quick's Text cannot do this: rich text
// ignores elide and styled text drops background colours.
class HighlightedTitle : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // Maps with "text" and "muted", as the history list's titleRuns role gives them.
    Q_PROPERTY(QVariantList runs READ runs WRITE setRuns NOTIFY runsChanged FINAL)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged FINAL)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged FINAL)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
    Q_PROPERTY(QColor mutedColor READ mutedColor WRITE setMutedColor NOTIFY mutedColorChanged FINAL)
    // The whole title and whether it was cut, for tests and accessibility.
    Q_PROPERTY(QString text READ text NOTIFY runsChanged FINAL)
    Q_PROPERTY(bool isElided READ isElided NOTIFY isElidedChanged FINAL)

public:
    struct Run {
        QString text;
        bool muted = false;
    };

    explicit HighlightedTitle(QQuickItem *parent = nullptr);

    const QVariantList &runs() const { return m_runs; }
    void setRuns(const QVariantList &runs);
    const QString &query() const { return m_query; }
    void setQuery(const QString &query);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor mutedColor() const { return m_mutedColor; }
    void setMutedColor(const QColor &color);
    const QString &text() const { return m_text; }
    bool isElided() const { return m_isElided; }

    void paint(QPainter *painter) override;

    // The marked stretches of the runs' joined text, in order: each run searched on its own.
    static QList<std::pair<qsizetype, qsizetype>> matches(
        const QList<Run> &runs, const QString &query);

Q_SIGNALS:
    void runsChanged();
    void queryChanged();
    void fontChanged();
    void colorChanged();
    void mutedColorChanged();
    void isElidedChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void componentComplete() override;
    // Measures the title, and where it is cut, after a change of runs or font.
    void layOutNow() override;

private:
    using Marks = TextMarks::Stretches;

    qsizetype shownLength() const { return std::min(m_fittingLength, m_text.size()); }
    QList<QTextLayout::FormatRange> colourRanges() const;
    Marks shownMarks() const;
    void forgetShown();
    void updateElided();
    qsizetype fittingLength() const;
    QColor colorAt(qsizetype offset) const;
    void layOutShown();

    QVariantList m_runs;
    QList<Run> m_parsedRuns;
    QString m_text;
    // The whole title shaped plainly once per text and font: it gives the implicit width, and
    // every width change finds the cut on it without shaping again.
    std::unique_ptr<QTextLayout> m_measured;
    // What shows (the kept head and the ellipsis) shaped in its colours, made at the first
    // painting after the text, font, colours or cut change: repainting, also with other marks,
    // draws it without shaping again.
    std::unique_ptr<QTextLayout> m_shown;
    // The marks last painted over it.
    Marks m_shownMarks;
    QString m_query;
    QFont m_font;
    QColor m_color = Qt::white;
    QColor m_mutedColor = Qt::gray;
    bool m_isElided = false;
    qsizetype m_fittingLength = 0;
};
