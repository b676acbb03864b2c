#pragma once

#include "Models/ClipItem.h"
#include "Services/FileCheck.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

// What a history row shows of its item: the title in runs of one colour each, its font, the
// secondary line, the kind glyph and the colour swatch.
namespace HistoryRowValues {

// A stretch of the title in one colour: the row's title colour, or muted for a link's path.
struct TitleRun {
    QString text;
    bool muted = false;
    friend bool operator==(const TitleRun &, const TitleRun &) = default;
};

// A link that splits shows its host and then its path; every other item its title. Matches are
// marked within each run, so none spans the seam between host and path.
QList<TitleRun> titleRuns(const ClipItem &item);
// The runs as QML reads them: maps with "text" and "muted".
QVariantList titleRunsValue(const ClipItem &item);
// Medium 14 for text, files and links; with the figures of the numeric step for images; the
// monospaced step for commands and colours.
QFont titleFont(const ClipItem &item);
// The secondary line, by stored kind: a missing file's source and "no longer there"; an HTML
// copy's source and "rich copy" (or "frame" from Figma); else the source or the type label.
QString meta(const ClipItem &item, bool isMissing);
// The ListGlyph drawn when the row shows neither a thumbnail nor a swatch.
QString glyph(const ClipItem &item, bool isMissing, bool isFolder);
// Whether the file check found every path of a file item to be a folder.
bool isFolderCopy(const ClipItem &item, const FileCheck::Info &info);
// The colour of a colour copy, with its opacity; nothing for any other item.
std::optional<QColor> swatch(const ClipItem &item);
// "Open" or "Open Files" for a file item, by its number of paths; empty for other items.
QString openLabel(const ClipItem &item);

} // namespace HistoryRowValues
