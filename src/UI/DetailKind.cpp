/*
 * Maps an item's copy kind to its detail kind, splitting text by whether it is HTML and files by
 * path count.
 */
#include "UI/DetailKind.h"

namespace DetailKinds {

DetailKind of(const ClipItem &item)
{
    switch (item.copyKind()) {
    case CopyKind::text:
        return item.kind == ClipKind::html ? DetailKind::rich : DetailKind::text;
    case CopyKind::link:
        return DetailKind::link;
    case CopyKind::image:
        return DetailKind::image;
    case CopyKind::file:
        return item.fileURLs().size() < 2 ? DetailKind::file : DetailKind::files;
    case CopyKind::command:
        return DetailKind::command;
    case CopyKind::color:
        return DetailKind::color;
    }
    // A new CopyKind needs its own case above: reaching this line is undefined behaviour in
    // release builds.
    Q_UNREACHABLE();
    return DetailKind::text;
}

} // namespace DetailKinds
