/*
 * A hit moves its entry to the front of the list under the lock. A miss decodes with the lock
 * released, then takes it again to store the picture and evict from the back. The list holds the
 * pictures in order of use, the hash leads from a path to its place in the list, and the byte
 * total follows both, so the three change together under the mutex.
 */
#include "UI/ThumbnailCache.h"

#include "Imaging/ImageSource.h"

#include <QFile>
#include <QMutexLocker>

ThumbnailCache::ThumbnailCache()
    : ThumbnailCache(Limits())
{
}

ThumbnailCache::ThumbnailCache(Limits limits)
    : m_limits(limits)
{
}

QImage ThumbnailCache::image(const QString &path)
{
    {
        QMutexLocker locker(&m_mutex);
        const auto found = m_index.constFind(path);
        if (found != m_index.constEnd()) {
            // Splicing relinks the node without copying it, so the iterator kept in the hash stays
            // valid.
            m_entries.splice(m_entries.begin(), m_entries, *found);
            return (*found)->image;
        }
    }
    const QImage decoded = decode(path);
    if (decoded.isNull())
        return decoded;
    return keep(path, decoded);
}

void ThumbnailCache::removeAll()
{
    QMutexLocker locker(&m_mutex);
    m_entries.clear();
    m_index.clear();
    m_bytes = 0;
}

void ThumbnailCache::releaseUnheld()
{
    QMutexLocker locker(&m_mutex);
    // Under the lock nobody can take a new copy of a kept picture, so one not shared now is held
    // by the cache alone.
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        if (!entry->image.isDetached()) {
            ++entry;
            continue;
        }
        m_bytes -= entry->image.sizeInBytes();
        m_index.remove(entry->path);
        entry = m_entries.erase(entry);
    }
}

qsizetype ThumbnailCache::count() const
{
    QMutexLocker locker(&m_mutex);
    return m_entries.size();
}

qsizetype ThumbnailCache::bytes() const
{
    QMutexLocker locker(&m_mutex);
    return m_bytes;
}

QImage ThumbnailCache::decode(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    const std::unique_ptr<ImageSource> source = ImageSource::fromData(file.readAll());
    return source ? source->thumbnail(m_limits.maxPixelSize) : QImage();
}

QImage ThumbnailCache::keep(const QString &path, const QImage &decoded)
{
    QMutexLocker locker(&m_mutex);
    // Two threads can miss on one path and both decode it. The later one drops its own picture and
    // returns the first, so the path has one entry and its bytes count once.
    const auto raced = m_index.constFind(path);
    if (raced != m_index.constEnd())
        return (*raced)->image;
    m_entries.push_front(Entry {path, decoded});
    m_index.insert(path, m_entries.begin());
    m_bytes += decoded.sizeInBytes();
    evictBeyondLimits();
    return decoded;
}

void ThumbnailCache::evictBeyondLimits()
{
    // The newest entry stays even when it alone passes a limit.
    while (m_entries.size() > 1
        && (qsizetype(m_entries.size()) > m_limits.maxEntries || m_bytes > m_limits.maxBytes)) {
        // A reference into the list: its size and path are read before pop_back() destroys the
        // entry.
        const Entry &oldest = m_entries.back();
        m_bytes -= oldest.image.sizeInBytes();
        m_index.remove(oldest.path);
        m_entries.pop_back();
    }
}
