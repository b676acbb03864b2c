#pragma once

#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The drawn page of a copied file (PageShape with its fold, PageFoldShape), stretched over the
// item: a file still there is a faint filled page with a soft shadow and a solid outline; a file
// that has gone is a dashed outline only. The shadow falls up to shadowMargin beyond the item.
// Takes no input and is not announced; the page's label is drawn by PageSilhouette.
class PageDrawing : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isMissing READ isMissing WRITE setIsMissing NOTIFY isMissingChanged FINAL)

public:
    explicit PageDrawing(QQuickItem *parent = nullptr);

    bool isMissing() const { return m_isMissing; }
    void setIsMissing(bool missing);

    static qreal shadowMargin();
    // The drawing of a page of size on a canvas reaching shadowMargin() beyond it on every side,
    // in pixels of scale per point.
    static QImage render(QSizeF size, bool isMissing, qreal scale);

Q_SIGNALS:
    void isMissingChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void invalidate();

    bool m_isMissing = false;
    bool m_stale = true;
};
