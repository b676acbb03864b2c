#pragma once

#include "StoredHistory.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QRandomGenerator>

#include <functional>
#include <optional>

// The history the application opens: written once into a data folder of its own, which
// XDG_DATA_HOME names before the application starts.
inline void storeHistory(StoredHistory &history, int items,
    const std::function<ClipItem(int, QRandomGenerator &)> &itemAt)
{
    const QString images = history.database->imagesDirectory();
    QDir().mkpath(images);
    QImage picture(320, 180, QImage::Format_RGB32);
    picture.fill(QColor(40, 90, 140));
    QRandomGenerator random(42);
    for (int n = 0; n < items; ++n) {
        const ClipItem item = itemAt(n, random);
        // The screen images' files, so that their rows and previews draw a picture.
        for (const auto &file : {item.imagePath, item.thumbPath}) {
            if (file)
                picture.save(images + u'/' + *file);
        }
        history.database->insert(item);
    }
    history.handToApplication();
}
