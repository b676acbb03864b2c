/*
 * Gives each clip kind its stored text and finds the kind again by comparing against those same
 * texts, so the two directions cannot disagree.
 */
#include "Models/ClipKind.h"

QString rawValue(ClipKind kind)
{
    switch (kind) {
    case ClipKind::text:
        return QStringLiteral("text");
    case ClipKind::command:
        return QStringLiteral("command");
    case ClipKind::image:
        return QStringLiteral("image");
    case ClipKind::file:
        return QStringLiteral("file");
    case ClipKind::html:
        return QStringLiteral("html");
    }
    Q_UNREACHABLE();
    return QString();
}

std::optional<ClipKind> clipKindFromRawValue(QStringView text)
{
    // A kind left out of allClipKinds would not be found here.
    for (ClipKind kind : allClipKinds) {
        if (text == rawValue(kind))
            return kind;
    }
    return std::nullopt;
}
