pragma ComponentBehavior: Bound

import QtQuick

// A picture of an image preview, stretched over its parent's frame: the frame's proportions come
// from the fitting, so the picture needs none of its own. Loads off the main thread; shows only
// once loaded, so a failed or empty load leaves what lies below it in view. Pictures are not
// kept in Qt's pixmap cache: full pictures would stay in memory, and thumbnails have a cache of
// their own (ThumbnailCache).
Image {
    id: root

    readonly property bool isShown: status === Image.Ready && implicitWidth > 0
        && implicitHeight > 0

    anchors.fill: parent
    visible: isShown
    asynchronous: true
    cache: false
    fillMode: Image.Stretch
    smooth: true
    clip: true
    Accessible.ignored: true
}
