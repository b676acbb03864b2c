#pragma once

#include "Models/ClipKind.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// One copy classified, clipped to its limits and hashed: what the history store keeps of it.
struct ProcessedClip {
    ClipKind kind = ClipKind::text;
    std::optional<QString> text; // text and command: the text; html: the readable summary
    std::optional<QByteArray> rtfData;
    std::optional<QByteArray> htmlData;
    std::optional<QByteArray> pngData;
    std::optional<QByteArray> thumbnailData;
    std::optional<qint64> pixelWidth; // upright, as the PNG is stored
    std::optional<qint64> pixelHeight;
    QStringList filePaths;
    std::optional<QString> sourceBundleID;
    std::optional<QString> sourceAppName;
    QString contentHash; // 64 lower-case hexadecimal digits
    qint64 byteSize = 0;

    friend bool operator==(const ProcessedClip &, const ProcessedClip &) = default;
};
