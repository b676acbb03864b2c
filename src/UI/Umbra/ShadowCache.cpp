#include "UI/Umbra/ShadowCache.h"

#include <QHashFunctions>

namespace {

// Enough for a few dozen row-sized shadows at a device pixel ratio of 2.
constexpr qsizetype kSharedBytes = 32 * 1024 * 1024;

} // namespace

ShadowCache::ShadowCache(qsizetype maxBytes)
    : m_images(maxBytes)
{
}

ShadowCache &ShadowCache::shared()
{
    static ShadowCache cache(kSharedBytes);
    return cache;
}

QImage ShadowCache::image(const Key &key, const std::function<QImage()> &render)
{
    {
        const QMutexLocker lock(&m_mutex);
        if (const QImage *found = m_images.object(key))
            return *found;
    }
    // Rendered unlocked so that another thread's lookups do not wait for the blur.
    const QImage rendered = render();
    const QMutexLocker lock(&m_mutex);
    // An image larger than the whole bound is returned but not kept.
    m_images.insert(key, new QImage(rendered), rendered.sizeInBytes());
    return rendered;
}

void ShadowCache::trim(qsizetype maxBytes)
{
    const QMutexLocker lock(&m_mutex);
    const qsizetype bound = m_images.maxCost();
    m_images.setMaxCost(maxBytes);
    m_images.setMaxCost(bound);
}

qsizetype ShadowCache::bytes() const
{
    const QMutexLocker lock(&m_mutex);
    return m_images.totalCost();
}

size_t qHash(const ShadowCache::Key &key, size_t seed)
{
    return qHashMulti(seed, key.size.width(), key.size.height(), key.cornerRadius.has_value(),
        key.cornerRadius.value_or(0), key.color, key.radius, key.offset.x(), key.offset.y(),
        key.scale);
}
