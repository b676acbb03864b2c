/*
 * Flattens an item's optional parts into plain values in one step.
 */
#include "UI/ClipItemValues.h"

ClipItemValues ClipItemValues::of(const ClipItem &item)
{
    // Split once, so the flag and both link texts agree.
    const std::optional<ClipItem::LinkParts> link = item.linkParts();
    // Designated initializers must follow the members' declaration order, so a new member takes
    // the same place here as in the class.
    return {
        .title = item.title(),
        .typeLabel = item.typeLabel(),
        .text = item.text.value_or(QString()),
        .sourceAppName = item.sourceAppName.value_or(QString()),
        .isPinned = item.isPinned,
        .pixelWidth = item.pixelWidth.value_or(0),
        .pixelHeight = item.pixelHeight.value_or(0),
        .hasLinkParts = link.has_value(),
        .linkHost = link ? link->host : QString(),
        .linkRest = link ? link->rest : QString(),
        .folderName = item.fileFolderName().value_or(QString()),
        .files = item.fileURLs(),
    };
}
