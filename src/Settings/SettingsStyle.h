#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The measures and colours of the Settings views that the design kit's tokens do not already
// give: the page rhythm, the card and row frames, the segmented choice, the status line, the
// pulsing dot and the meter. Lengths are logical pixels.
class SettingsStyle final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal headerSpacing READ headerSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal titleBlockSpacing READ titleBlockSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal contentSpacing READ contentSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal contentTopPadding READ contentTopPadding CONSTANT FINAL)
    Q_PROPERTY(qreal groupSpacing READ groupSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal cardVerticalPadding READ cardVerticalPadding CONSTANT FINAL)
    Q_PROPERTY(qreal cardHorizontalPadding READ cardHorizontalPadding CONSTANT FINAL)
    Q_PROPERTY(qreal cardRadius READ cardRadius CONSTANT FINAL)
    Q_PROPERTY(qreal ruleInset READ ruleInset CONSTANT FINAL)
    Q_PROPERTY(qreal rowSpacing READ rowSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal rowVerticalPadding READ rowVerticalPadding CONSTANT FINAL)
    Q_PROPERTY(qreal rowHorizontalPadding READ rowHorizontalPadding CONSTANT FINAL)
    Q_PROPERTY(qreal detailLineSpacing READ detailLineSpacing CONSTANT FINAL)
    Q_PROPERTY(QColor detailColor READ detailColor CONSTANT FINAL)
    Q_PROPERTY(qreal switchRowMinHeight READ switchRowMinHeight CONSTANT FINAL)
    Q_PROPERTY(qreal switchLabelTrailingPadding READ switchLabelTrailingPadding CONSTANT FINAL)
    Q_PROPERTY(qreal segmentSpacing READ segmentSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal segmentedPadding READ segmentedPadding CONSTANT FINAL)
    Q_PROPERTY(qreal segmentedRadius READ segmentedRadius CONSTANT FINAL)
    Q_PROPERTY(QColor segmentedFill READ segmentedFill CONSTANT FINAL)
    Q_PROPERTY(qreal segmentHorizontalPadding READ segmentHorizontalPadding CONSTANT FINAL)
    Q_PROPERTY(qreal segmentHeight READ segmentHeight CONSTANT FINAL)
    Q_PROPERTY(qreal segmentRadius READ segmentRadius CONSTANT FINAL)
    Q_PROPERTY(QColor selectedSegmentFill READ selectedSegmentFill CONSTANT FINAL)
    Q_PROPERTY(qreal statusSpacing READ statusSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal statusHeight READ statusHeight CONSTANT FINAL)
    Q_PROPERTY(qreal dotSize READ dotSize CONSTANT FINAL)
    Q_PROPERTY(qreal haloOpacity READ haloOpacity CONSTANT FINAL)
    Q_PROPERTY(qreal haloScale READ haloScale CONSTANT FINAL)
    Q_PROPERTY(int pulseDuration READ pulseDuration CONSTANT FINAL)
    Q_PROPERTY(QEasingCurve pulseEasing READ pulseEasing CONSTANT FINAL)
    Q_PROPERTY(qreal meterHeight READ meterHeight CONSTANT FINAL)
    Q_PROPERTY(QColor meterTrack READ meterTrack CONSTANT FINAL)

    Q_PROPERTY(qreal accessorySpacing READ accessorySpacing CONSTANT FINAL)
    Q_PROPERTY(qreal recorderHeight READ recorderHeight CONSTANT FINAL)
    Q_PROPERTY(qreal recorderPadding READ recorderPadding CONSTANT FINAL)
    Q_PROPERTY(qreal recorderRadius READ recorderRadius CONSTANT FINAL)
    Q_PROPERTY(qreal recorderCapsInset READ recorderCapsInset CONSTANT FINAL)
    Q_PROPERTY(qreal recorderCapsRadius READ recorderCapsRadius CONSTANT FINAL)
    Q_PROPERTY(qreal caretSpacing READ caretSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal caretWidth READ caretWidth CONSTANT FINAL)
    Q_PROPERTY(qreal caretHeight READ caretHeight CONSTANT FINAL)
    Q_PROPERTY(qreal keyRowMinHeight READ keyRowMinHeight CONSTANT FINAL)
    Q_PROPERTY(qreal keyCombosSpacing READ keyCombosSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal permissionCardSpacing READ permissionCardSpacing CONSTANT FINAL)
    Q_PROPERTY(
        qreal permissionCardVerticalPadding READ permissionCardVerticalPadding CONSTANT FINAL)
    Q_PROPERTY(
        qreal permissionCardHorizontalPadding READ permissionCardHorizontalPadding CONSTANT FINAL)
    Q_PROPERTY(qreal permissionTextSpacing READ permissionTextSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal permissionStatusSpacing READ permissionStatusSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal permissionDetailLineSpacing READ permissionDetailLineSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal permissionDetailPadding READ permissionDetailPadding CONSTANT FINAL)
    Q_PROPERTY(qreal privacyExtraSpace READ privacyExtraSpace CONSTANT FINAL)
    Q_PROPERTY(qreal privacyRowMinHeight READ privacyRowMinHeight CONSTANT FINAL)
    Q_PROPERTY(qreal folderButtonHeight READ folderButtonHeight CONSTANT FINAL)
    Q_PROPERTY(qreal folderButtonPadding READ folderButtonPadding CONSTANT FINAL)

public:
    using QObject::QObject;

    // Header: title block and trailing view apart; title above subtitle.
    static qreal headerSpacing() { return 16; }
    static qreal titleBlockSpacing() { return 4; }
    // Between the groups of a page, and from the header to the first group.
    static qreal contentSpacing() { return 22; }
    static qreal contentTopPadding() { return 28; }
    // From a group's title to its card.
    static qreal groupSpacing() { return 10; }
    static qreal cardVerticalPadding() { return 5; }
    static qreal cardHorizontalPadding() { return 7; }
    static qreal cardRadius() { return 18; }
    // How far a rule stops short of each side of the card's content.
    static qreal ruleInset() { return 12; }
    // Between a row's text and its accessory.
    static qreal rowSpacing() { return 16; }
    static qreal rowVerticalPadding() { return 10; }
    static qreal rowHorizontalPadding() { return 12; }
    // Between a row's title and its detail: a monospaced detail sits a little lower.
    Q_INVOKABLE static qreal rowTextSpacing(bool monoDetail) { return monoDetail ? 3 : 2; }
    // Added between the lines of a wrapped detail.
    static qreal detailLineSpacing() { return 2; }
    // A detail's colour unless the page shows a state colour.
    static QColor detailColor();
    static qreal switchRowMinHeight() { return 60; }
    static qreal switchLabelTrailingPadding() { return 4; }

    static qreal segmentSpacing() { return 2; }
    static qreal segmentedPadding() { return 3; }
    static qreal segmentedRadius() { return 10; }
    static QColor segmentedFill();
    static qreal segmentHorizontalPadding() { return 11; }
    static qreal segmentHeight() { return 28; }
    static qreal segmentRadius() { return 8; }
    static QColor selectedSegmentFill();
    // A segment's title: semibold when selected, medium otherwise.
    Q_INVOKABLE QFont segmentFont(bool selected) const;
    static QFont segmentFontFor(bool hasInter, bool selected);
    // Heading when selected, body under the pointer, secondary otherwise.
    Q_INVOKABLE static QColor segmentTextColor(bool selected, bool hovering);
    // White 14 % when selected, the tile fill under the pointer, clear otherwise.
    Q_INVOKABLE static QColor segmentFill(bool selected, bool hovering);

    static qreal statusSpacing() { return 7; }
    static qreal statusHeight() { return 26; }
    static qreal dotSize() { return 7; }
    // The pulsing dot's halo starts at the dot's size at this opacity and grows to haloScale
    // times it while fading out, over pulseDuration milliseconds.
    static qreal haloOpacity() { return 0.55; }
    static qreal haloScale() { return 3; }
    static int pulseDuration() { return 1600; }
    // Ease-out: fast at first, settling at the end.
    static QEasingCurve pulseEasing();

    // Between the controls of a row's accessory (the reset and recorder buttons).
    static qreal accessorySpacing() { return 10; }
    // The shortcut recorder: its text looks are this high, padded on both sides, on a
    // rounded rectangle; its keycaps look sits inset on a slightly rounder one under the pointer.
    static qreal recorderHeight() { return 30; }
    static qreal recorderPadding() { return 12; }
    static qreal recorderRadius() { return 9; }
    static qreal recorderCapsInset() { return 2; }
    static qreal recorderCapsRadius() { return 8; }
    // The caret after "Press keys…".
    static qreal caretSpacing() { return 8; }
    static qreal caretWidth() { return 2; }
    static qreal caretHeight() { return 14; }
    // The rows of the history panel's keys, and the gaps between their combinations and "or".
    static qreal keyRowMinHeight() { return 46; }
    static qreal keyCombosSpacing() { return 6; }

    // The Permissions page: the cards one above the other, each padded around its text block
    // (title over detail) and its status.
    static qreal permissionCardSpacing() { return 12; }
    static qreal permissionCardVerticalPadding() { return 19; }
    static qreal permissionCardHorizontalPadding() { return 21; }
    static qreal permissionTextSpacing() { return 4; }
    static qreal permissionStatusSpacing() { return 16; }
    static qreal permissionDetailLineSpacing() { return 3; }
    static qreal permissionDetailPadding() { return 2; }
    // Added above the Privacy group, and its rows' height.
    static qreal privacyExtraSpace() { return 4; }
    static qreal privacyRowMinHeight() { return 58; }
    static qreal folderButtonHeight() { return 30; }
    static qreal folderButtonPadding() { return 6; }

    static qreal meterHeight() { return 6; }
    static QColor meterTrack();
    // The filled share of the meter's width, kept within 0 and 1.
    Q_INVOKABLE static qreal meterShare(qreal fraction);
};
