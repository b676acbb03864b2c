#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>

#include <list>

// The decoded pictures of image items, keyed by file path: each file is decoded once and the
// same image is handed out until the entry is evicted or the cache is emptied. The history rows,
// the detail column, the image preview and the menu-bar rows share the one instance the
// composition root makes.
//
// Pictures are decoded at reduced size, at most maxPixelSize on the longer side, because an
// item without a thumbnail file falls back to its full image. The cache keeps at most maxEntries
// pictures and maxBytes of decoded pixels, dropping the least recently used first.
//
// Safe to use from any thread: the image provider asks from QML's image-loading thread, so the
// main thread never waits for a decode. Decoding runs outside the lock.
class ThumbnailCache final {
public:
    struct Limits {
        int maxPixelSize = 600;
        qsizetype maxEntries = 300;
        qsizetype maxBytes = 64 * 1024 * 1024;
    };

    ThumbnailCache();
    explicit ThumbnailCache(Limits limits);

    // The picture of the file at path, decoded on the calling thread on a miss; a null image
    // when the file is missing, unreadable or not an image. A failure is not kept, so a later
    // call tries again.
    QImage image(const QString &path);
    // Forgets every picture; called after the history was cleared, since its files are gone.
    void removeAll();
    // Forgets the pictures that nothing but the cache holds: those no view shows any more. A
    // hidden panel keeps only the pictures of the rows it keeps, instead of one for every
    // picture copied since; a later showing decodes the others again as it scrolls to them.
    void releaseUnheld();

    qsizetype count() const;
    qsizetype bytes() const;

private:
    struct Entry {
        QString path;
        QImage image;
    };
    using Entries = std::list<Entry>;

    QImage decode(const QString &path) const;
    // Keeps the decoded picture unless another thread stored one for the path meanwhile, and
    // returns the one kept.
    QImage keep(const QString &path, const QImage &decoded);
    void evictBeyondLimits();

    const Limits m_limits;
    mutable QMutex m_mutex;
    Entries m_entries; // most recently used first
    QHash<QString, Entries::iterator> m_index;
    qsizetype m_bytes = 0;
};
