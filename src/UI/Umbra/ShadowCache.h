#pragma once

#include <QCache>
#include <QColor>
#include <QImage>
#include <QMutex>
#include <QPointF>
#include <QSizeF>

#include <functional>
#include <optional>

// Rendered kit shadows by everything that shapes them, so that items with alike shadows (the
// rows and buttons a search creates anew) blur one only once. Bounded by the bytes of its
// images, the least recently used going first. Render threads use it, hence the lock.
class ShadowCache final {
public:
    struct Key {
        QSizeF size;
        std::optional<qreal> cornerRadius;
        QRgb color = 0;
        qreal radius = 0;
        QPointF offset;
        qreal scale = 1;

        friend bool operator==(const Key &, const Key &) = default;
    };

    explicit ShadowCache(qsizetype maxBytes);

    // The one every ShapeShadow shares.
    static ShadowCache &shared();

    // The cached image for key, else what render makes, kept for the next asking.
    QImage image(const Key &key, const std::function<QImage()> &render);
    // Drops the least recently used images until at most maxBytes are kept; the bound for new
    // images stays.
    void trim(qsizetype maxBytes);
    qsizetype bytes() const;

private:
    mutable QMutex m_mutex;
    QCache<Key, QImage> m_images;
};

size_t qHash(const ShadowCache::Key &key, size_t seed = 0);
