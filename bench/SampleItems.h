#pragma once

#include "Models/ClipItem.h"

// The pieces of generated history items that the benchmarks make alike.
namespace SampleItems {

// An item whose id and content hash follow from n, so that each n is a copy of its own.
inline ClipItem numbered(int n)
{
    ClipItem item;
    item.id = QStringLiteral("6F9619FF-8B86-D011-B42D-%1").arg(n, 12, 10, QLatin1Char('0'));
    item.contentHash = QStringLiteral("%1").arg(n, 64, 16, QLatin1Char('0'));
    item.sourceAppName = QStringLiteral("Text Editor");
    return item;
}

// Makes item a copied full-HD screen image, its image files named after its id.
inline void makeScreenImage(ClipItem &item)
{
    item.kind = ClipKind::image;
    item.imagePath = item.id + QStringLiteral(".png");
    item.thumbPath = item.id + QStringLiteral("-thumb.png");
    item.pixelWidth = 1920;
    item.pixelHeight = 1080;
}

} // namespace SampleItems
