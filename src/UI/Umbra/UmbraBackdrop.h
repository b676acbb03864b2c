#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

// What a window with a ground tells the glass inside it: the size the ground is laid out at, the
// item whose coordinates the ground is laid out in, and an image to show instead of the shared
// blurred texture (absent: the texture and the scrim).
class UmbraBackdrop : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QSizeF size READ size WRITE setSize NOTIFY sizeChanged FINAL)
    Q_PROPERTY(QQuickItem *space READ space WRITE setSpace NOTIFY spaceChanged FINAL)
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged FINAL)

public:
    using QObject::QObject;

    QSizeF size() const { return m_size; }
    void setSize(QSizeF size);
    QQuickItem *space() const { return m_space; }
    void setSpace(QQuickItem *space);
    QImage image() const { return m_image; }
    void setImage(const QImage &image);

Q_SIGNALS:
    void sizeChanged();
    void spaceChanged();
    void imageChanged();

private:
    QSizeF m_size;
    QPointer<QQuickItem> m_space;
    QImage m_image;
};
