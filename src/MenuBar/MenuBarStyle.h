#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The measures, colours and fonts of the tray panel's card that the design kit's tokens do not
// already give. Lengths are logical pixels (the kit's points).
class MenuBarStyle final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal cardWidth READ cardWidth CONSTANT FINAL)
    Q_PROPERTY(qreal cardPadding READ cardPadding CONSTANT FINAL)
    Q_PROPERTY(qreal cardRadius READ cardRadius CONSTANT FINAL)
    Q_PROPERTY(qreal headerInset READ headerInset CONSTANT FINAL)
    Q_PROPERTY(qreal headerSpacing READ headerSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal markSize READ markSize CONSTANT FINAL)
    Q_PROPERTY(QFont nameFont READ nameFont CONSTANT FINAL)
    Q_PROPERTY(QFont versionFont READ versionFont CONSTANT FINAL)
    Q_PROPERTY(qreal roundButtonSize READ roundButtonSize CONSTANT FINAL)
    Q_PROPERTY(qreal roundButtonGlyphSize READ roundButtonGlyphSize CONSTANT FINAL)
    Q_PROPERTY(qreal tileRadius READ tileRadius CONSTANT FINAL)
    Q_PROPERTY(qreal tilePadding READ tilePadding CONSTANT FINAL)
    Q_PROPERTY(qreal tileSpacing READ tileSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal tileLineSpacing READ tileLineSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal recordingSpacing READ recordingSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal openHistoryTop READ openHistoryTop CONSTANT FINAL)
    Q_PROPERTY(qreal openHistoryHeight READ openHistoryHeight CONSTANT FINAL)
    Q_PROPERTY(qreal recordingTop READ recordingTop CONSTANT FINAL)
    Q_PROPERTY(qreal recordingHeight READ recordingHeight CONSTANT FINAL)
    Q_PROPERTY(QFont tileTitleFont READ tileTitleFont CONSTANT FINAL)
    Q_PROPERTY(QFont summaryFont READ summaryFont CONSTANT FINAL)
    Q_PROPERTY(QFont recordingFont READ recordingFont CONSTANT FINAL)
    Q_PROPERTY(QColor crownEdge READ crownEdge CONSTANT FINAL)
    Q_PROPERTY(QColor crownEdgeOutside READ crownEdgeOutside CONSTANT FINAL)
    Q_PROPERTY(QColor crownGlow READ crownGlow CONSTANT FINAL)
    Q_PROPERTY(qreal crownGlowRadius READ crownGlowRadius CONSTANT FINAL)
    Q_PROPERTY(QColor dotGlow READ dotGlow CONSTANT FINAL)
    Q_PROPERTY(qreal dotGlowRadius READ dotGlowRadius CONSTANT FINAL)
    Q_PROPERTY(qreal headingTop READ headingTop CONSTANT FINAL)
    Q_PROPERTY(QFont headingFont READ headingFont CONSTANT FINAL)
    Q_PROPERTY(QFont headingHintFont READ headingHintFont CONSTANT FINAL)
    Q_PROPERTY(qreal rowsTop READ rowsTop CONSTANT FINAL)
    Q_PROPERTY(qreal rowSpacing READ rowSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal recentRowHeight READ recentRowHeight CONSTANT FINAL)
    Q_PROPERTY(qreal recentRowRadius READ recentRowRadius CONSTANT FINAL)
    Q_PROPERTY(qreal recentRowSpacing READ recentRowSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal rowPadding READ rowPadding CONSTANT FINAL)
    Q_PROPERTY(QColor rowHighlight READ rowHighlight CONSTANT FINAL)
    Q_PROPERTY(QFont emptyFont READ emptyFont CONSTANT FINAL)
    Q_PROPERTY(qreal pictureSide READ pictureSide CONSTANT FINAL)
    Q_PROPERTY(qreal thumbnailSide READ thumbnailSide CONSTANT FINAL)
    Q_PROPERTY(qreal thumbnailRingRadius READ thumbnailRingRadius CONSTANT FINAL)
    Q_PROPERTY(QColor thumbnailRing READ thumbnailRing CONSTANT FINAL)
    Q_PROPERTY(qreal swatchSize READ swatchSize CONSTANT FINAL)
    Q_PROPERTY(qreal glyphSize READ glyphSize CONSTANT FINAL)
    Q_PROPERTY(QFont ageFont READ ageFont CONSTANT FINAL)
    Q_PROPERTY(qreal ruleTop READ ruleTop CONSTANT FINAL)
    Q_PROPERTY(qreal ruleBottom READ ruleBottom CONSTANT FINAL)
    Q_PROPERTY(QColor rule READ rule CONSTANT FINAL)
    Q_PROPERTY(qreal menuRowHeight READ menuRowHeight CONSTANT FINAL)
    Q_PROPERTY(qreal menuRowRadius READ menuRowRadius CONSTANT FINAL)
    Q_PROPERTY(qreal menuRowSpacing READ menuRowSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal keycapSpacing READ keycapSpacing CONSTANT FINAL)
    Q_PROPERTY(QFont menuRowFont READ menuRowFont CONSTANT FINAL)

public:
    using QObject::QObject;

    // The card: its width, inner padding and corner radius.
    static qreal cardWidth() { return 340; }
    static qreal cardPadding() { return 15; }
    static qreal cardRadius() { return 18; }
    // The header: the mark, the name and version, the round Settings button.
    static qreal headerInset() { return 2; }
    static qreal headerSpacing() { return 10; }
    static qreal markSize() { return 22; }
    // The product name is tracked tighter than the kit's steps.
    static QFont nameFont();
    static QFont versionFont();
    static qreal roundButtonSize() { return 30; }
    static qreal roundButtonGlyphSize() { return 14; }
    // The two tiles; the open-history tile's crown edge is a stroke inside its edge and a fainter
    // one a point outside, over a glow in the crown colour.
    static qreal tileRadius() { return 14; }
    static qreal tilePadding() { return 15; }
    // Between the open-history tile's texts and its keycaps, between its two lines, and between
    // the recording tile's dot, text and switch.
    static qreal tileSpacing() { return 12; }
    static qreal tileLineSpacing() { return 2; }
    static qreal recordingSpacing() { return 10; }
    static qreal openHistoryTop() { return 14; }
    static qreal openHistoryHeight() { return 64; }
    static qreal recordingTop() { return 8; }
    static qreal recordingHeight() { return 52; }
    static QFont tileTitleFont();
    static QFont summaryFont();
    static QFont recordingFont();
    static QColor crownEdge();
    static QColor crownEdgeOutside();
    static QColor crownGlow();
    static qreal crownGlowRadius() { return 7; }
    static QColor dotGlow();
    static qreal dotGlowRadius() { return 5; }
    // The recent list: its heading, the rows, the empty line and the rule under it.
    static qreal headingTop() { return 16; }
    static QFont headingFont();
    static QFont headingHintFont();
    static qreal rowsTop() { return 6; }
    static qreal rowSpacing() { return 1; }
    static qreal recentRowHeight() { return 42; }
    static qreal recentRowRadius() { return 10; }
    static qreal recentRowSpacing() { return 10; }
    static qreal rowPadding() { return 8; }
    static QColor rowHighlight();
    static QFont emptyFont();
    static qreal pictureSide() { return 26; }
    static qreal thumbnailSide() { return 24; }
    static qreal thumbnailRingRadius() { return 7; }
    static QColor thumbnailRing();
    static qreal swatchSize() { return 18; }
    static qreal glyphSize() { return 15; }
    static QFont ageFont();
    static qreal ruleTop() { return 12; }
    static qreal ruleBottom() { return 6; }
    static QColor rule();
    // The menu rows.
    static qreal menuRowHeight() { return 32; }
    static qreal menuRowRadius() { return 8; }
    static qreal menuRowSpacing() { return 8; }
    static qreal keycapSpacing() { return 2; }
    static QFont menuRowFont();
};
