/*
 * Setters that store a value and signal only when it has changed.
 */
#include "UI/Umbra/UmbraBackdrop.h"

void UmbraBackdrop::setSize(QSizeF size)
{
    if (m_size == size)
        return;
    m_size = size;
    Q_EMIT sizeChanged();
}

void UmbraBackdrop::setSpace(QQuickItem *space)
{
    if (m_space == space)
        return;
    m_space = space;
    Q_EMIT spaceChanged();
}

void UmbraBackdrop::setImage(const QImage &image)
{
    // Compares identity, not pixels: an equal picture loaded separately has another key and still
    // notifies.
    if (m_image.cacheKey() == image.cacheKey())
        return;
    m_image = image;
    Q_EMIT imageChanged();
}
