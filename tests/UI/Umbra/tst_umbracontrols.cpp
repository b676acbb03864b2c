/*
 * Holds the kit's style functions against tables of expected values, one case to a row. A slot
 * ending in _data fills the table, and Qt Test then runs the slot of the same name once for each
 * row, where QFETCH reads the columns back by name. The style functions are called directly with
 * plain arguments, and expected palette colours are asked of UmbraPalette, so the tests fix which
 * palette colour is used and not its value. The last three tests have no table: they go through
 * the drawn symbols, the log for an unknown one, and the halo's gradient.
 */
#include "Platform/Keyboard/KeycapNames.h"
#include "TestSupport/LogCapture.h"
#include "UI/Umbra/CrownHalo.h"
#include "UI/Umbra/KbdStyle.h"
#include "UI/Umbra/StatusLineStyle.h"
#include "UI/Umbra/SymbolIcon.h"
#include "UI/Umbra/SystemSymbols.h"
#include "UI/Umbra/UmbraButtonStyle.h"
#include "UI/Umbra/UmbraMotion.h"
#include "UI/Umbra/UmbraPalette.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTest>

// The rules of the kit's controls, checked without a window: button metrics by kind and size,
// key caps, status lines, animation timing, the keycap names and the drawn system symbols.
class tst_UmbraControls : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void buttonSizes_data();
    void buttonSizes();
    void buttonPadding_data();
    void buttonPadding();
    void buttonTitle_data();
    void buttonTitle();
    void buttonBackground_data();
    void buttonBackground();
    void buttonOpacity_data();
    void buttonOpacity();
    void keycapMetrics_data();
    void keycapMetrics();
    void keycapLooks_data();
    void keycapLooks();
    void statusLine_data();
    void statusLine();
    void motion_data();
    void motion();
    void keycapNames_data();
    void keycapNames();
    void combinations_data();
    void combinations();
    void everySymbolIsDrawnInTheTint();
    void unknownSymbolDrawsNothingAndIsLoggedOnce();
    void crownHaloFadesOutAtHalfTheSmallerSide();
};

using Kind = UmbraButtonStyle::Kind;
using Size = UmbraButtonStyle::Size;

void tst_UmbraControls::buttonSizes_data()
{
    // The type streamed into a row must be exactly the column's type, or Qt Test stops the run:
    // 26.0 for a qreal, 12 for an int.
    QTest::addColumn<Size>("size");
    QTest::addColumn<qreal>("radius");
    QTest::addColumn<qreal>("height");
    QTest::addColumn<int>("fontSize");
    QTest::addRow("small") << UmbraButtonStyle::Small << 8.0 << 26.0 << 12;
    QTest::addRow("regular") << UmbraButtonStyle::Regular << 12.0 << 38.0 << 13;
    QTest::addRow("large") << UmbraButtonStyle::Large << 16.0 << 52.0 << 16;
}

void tst_UmbraControls::buttonSizes()
{
    QFETCH(Size, size);
    QFETCH(qreal, radius);
    QFETCH(qreal, height);
    QFETCH(int, fontSize);
    QCOMPARE(UmbraButtonStyle::cornerRadius(size), radius);
    QCOMPARE(UmbraButtonStyle::height(size), height);
    QCOMPARE(
        UmbraButtonStyle::fontFor(true, UmbraButtonStyle::Primary, size).pixelSize(), fontSize);
}

void tst_UmbraControls::buttonPadding_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Size>("size");
    // Leading and trailing without a key cap, then with one.
    QTest::addColumn<QList<qreal>>("padding");
    // At the small size the three kinds listed share one padding: 6 on each side, and 10 trailing
    // once a key cap stands there.
    QTest::addRow("small primary")
        << UmbraButtonStyle::Primary << UmbraButtonStyle::Small << QList<qreal> {6, 6, 6, 10};
    QTest::addRow("small destructive")
        << UmbraButtonStyle::Destructive << UmbraButtonStyle::Small << QList<qreal> {6, 6, 6, 10};
    QTest::addRow("small quiet") << UmbraButtonStyle::Quiet << UmbraButtonStyle::Small
                                 << QList<qreal> {6, 6, 6, 10};
    QTest::addRow("regular primary")
        << UmbraButtonStyle::Primary << UmbraButtonStyle::Regular << QList<qreal> {18, 18, 18, 10};
    // Primary's padding grows from 18 at regular to 24 at large, while the destructive rows expect
    // the same values at those two sizes.
    QTest::addRow("large primary")
        << UmbraButtonStyle::Primary << UmbraButtonStyle::Large << QList<qreal> {24, 24, 24, 10};
    QTest::addRow("regular secondary") << UmbraButtonStyle::Secondary << UmbraButtonStyle::Regular
                                       << QList<qreal> {14, 14, 14, 10};
    QTest::addRow("large secondaryHigh")
        << UmbraButtonStyle::SecondaryHigh << UmbraButtonStyle::Large
        << QList<qreal> {14, 14, 14, 10};
    QTest::addRow("regular quiet")
        << UmbraButtonStyle::Quiet << UmbraButtonStyle::Regular << QList<qreal> {10, 10, 10, 10};
    // A key cap also changes the leading side for this kind, from 14 to 16; in the rows of the
    // other kinds the leading side stays as it was.
    QTest::addRow("regular destructive")
        << UmbraButtonStyle::Destructive << UmbraButtonStyle::Regular
        << QList<qreal> {14, 14, 16, 10};
    QTest::addRow("large destructive") << UmbraButtonStyle::Destructive << UmbraButtonStyle::Large
                                       << QList<qreal> {14, 14, 16, 10};
}

void tst_UmbraControls::buttonPadding()
{
    QFETCH(Kind, kind);
    QFETCH(Size, size);
    QFETCH(QList<qreal>, padding);
    const QList<qreal> actual {UmbraButtonStyle::leadingPadding(kind, size, false),
        UmbraButtonStyle::trailingPadding(kind, size, false),
        UmbraButtonStyle::leadingPadding(kind, size, true),
        UmbraButtonStyle::trailingPadding(kind, size, true)};
    QCOMPARE(actual, padding);
}

void tst_UmbraControls::buttonTitle_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("weight");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("hoveredColor");
    QTest::addColumn<KbdStyle::Style>("keyStyle");
    QTest::addRow("primary") << UmbraButtonStyle::Primary << int(QFont::DemiBold)
                             << UmbraPalette::onCrown() << UmbraPalette::onCrown()
                             << KbdStyle::OnAccent;
    QTest::addRow("secondary") << UmbraButtonStyle::Secondary << int(QFont::Medium)
                               << UmbraPalette::body() << UmbraPalette::body() << KbdStyle::Glass;
    QTest::addRow("secondaryHigh")
        << UmbraButtonStyle::SecondaryHigh << int(QFont::DemiBold) << UmbraPalette::heading()
        << UmbraPalette::heading() << KbdStyle::Glass;
    // Quiet is the one kind whose title changes on hovering, from the secondary to the body
    // colour.
    QTest::addRow("quiet") << UmbraButtonStyle::Quiet << int(QFont::Medium)
                           << UmbraPalette::secondary() << UmbraPalette::body() << KbdStyle::Glass;
    QTest::addRow("destructive") << UmbraButtonStyle::Destructive << int(QFont::DemiBold)
                                 << UmbraPalette::onCrown() << UmbraPalette::onCrown()
                                 << KbdStyle::OnAccent;
}

void tst_UmbraControls::buttonTitle()
{
    QFETCH(Kind, kind);
    QFETCH(int, weight);
    QFETCH(QColor, color);
    QFETCH(QColor, hoveredColor);
    QFETCH(KbdStyle::Style, keyStyle);
    const QFont inter = UmbraButtonStyle::fontFor(true, kind, UmbraButtonStyle::Regular);
    QCOMPARE(inter.family(), QStringLiteral("Inter"));
    QCOMPARE(int(inter.weight()), weight);
    // Without Inter the family falls back to the system's general font, but the kind's weight must
    // stay, so a button keeps its emphasis with either family.
    const QFont system = UmbraButtonStyle::fontFor(false, kind, UmbraButtonStyle::Regular);
    QCOMPARE(system.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    QCOMPARE(int(system.weight()), weight);
    QCOMPARE(UmbraButtonStyle::titleColor(kind, false), color);
    QCOMPARE(UmbraButtonStyle::titleColor(kind, true), hoveredColor);
    QCOMPARE(UmbraButtonStyle::keyStyle(kind), keyStyle);
}

void tst_UmbraControls::buttonBackground_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("shadow");
    QTest::addColumn<QColor>("highlight");
    QTest::addColumn<bool>("onGlass");
    QTest::addColumn<bool>("tileWhenHovered");
    const auto at
        = [](QColor color, qreal opacity) { return UmbraPalette::withOpacity(color, opacity); };
    // Means no fill, shadow or highlight. Qt::transparent has all four components at 0 and
    // QCOMPARE takes the whole colour, so another hue at opacity 0 would not match.
    const QColor none = Qt::transparent;
    QTest::addRow("primary") << UmbraButtonStyle::Primary << UmbraPalette::crown()
                             << at(UmbraPalette::crown(), 0.16) << at(Qt::white, 0.35) << false
                             << false;
    QTest::addRow("destructive") << UmbraButtonStyle::Destructive << UmbraPalette::destructive()
                                 << at(UmbraPalette::destructive(), 0.18) << at(Qt::white, 0.30)
                                 << false << false;
    QTest::addRow("secondary") << UmbraButtonStyle::Secondary << none << none << none << true
                               << true;
    QTest::addRow("secondaryHigh")
        << UmbraButtonStyle::SecondaryHigh << none << none << none << true << true;
    // Quiet differs from the secondary kinds in one thing here: it does not stand on glass, yet it
    // gets the same tile when hovered.
    QTest::addRow("quiet") << UmbraButtonStyle::Quiet << none << none << none << false << true;
}

void tst_UmbraControls::buttonBackground()
{
    QFETCH(Kind, kind);
    QFETCH(QColor, fill);
    QFETCH(QColor, shadow);
    QFETCH(QColor, highlight);
    QFETCH(bool, onGlass);
    QFETCH(bool, tileWhenHovered);
    QCOMPARE(UmbraButtonStyle::accentFill(kind, false), fill);
    QCOMPARE(UmbraButtonStyle::accentShadowColor(kind), shadow);
    QCOMPARE(UmbraButtonStyle::highlightColor(kind), highlight);
    QCOMPARE(UmbraButtonStyle::standsOnGlass(kind), onGlass);
    QCOMPARE(UmbraButtonStyle::hoverFill(kind, false).alpha(), 0);
    // A kind without a hover tile still answers with the tile's colour, at opacity 0, so its red,
    // green and blue are those of the tile.
    QCOMPARE(UmbraButtonStyle::hoverFill(kind, true),
        tileWhenHovered ? UmbraPalette::tile()
                        : UmbraPalette::withOpacity(UmbraPalette::tile(), 0));
    // The remaining kinds have a transparent fill with nothing to darken, so the hover shift is
    // checked only where there is an accent fill.
    if (UmbraButtonStyle::isAccent(kind)) {
        // Hovering lowers every component by 0.04 (about 10 of 255).
        const QColor hovered = UmbraButtonStyle::accentFill(kind, true);
        // 0.04 × 255 = 10.2, which is 10 steps in an 8-bit component; the fill stays opaque while
        // it darkens.
        QCOMPARE(hovered.red(), fill.red() - 10);
        QCOMPARE(hovered.green(), fill.green() - 10);
        QCOMPARE(hovered.alpha(), 255);
    }
}

void tst_UmbraControls::buttonOpacity_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<qreal>("opacity");
    QTest::addRow("enabled") << true << false << 1.0;
    QTest::addRow("pressed") << true << true << 0.8;
    QTest::addRow("disabled") << false << false << 0.4;
    // Disabled wins over pressed: the answer is 0.4, not 0.4 × 0.8 = 0.32.
    QTest::addRow("disabled while pressed") << false << true << 0.4;
}

void tst_UmbraControls::buttonOpacity()
{
    QFETCH(bool, enabled);
    QFETCH(bool, pressed);
    QFETCH(qreal, opacity);
    QCOMPARE(UmbraButtonStyle::opacity(enabled, pressed), opacity);
}

void tst_UmbraControls::keycapMetrics_data()
{
    QTest::addColumn<KbdStyle::Size>("size");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<qreal>("padding");
    QTest::addColumn<qreal>("side");
    QTest::addColumn<qreal>("spacing");
    // The font grows by 1 pixel from one size to the next (11, 12, 13), but the padding and the
    // spacing are equal for regular and large, so only small is tighter.
    QTest::addRow("regular") << KbdStyle::Regular << 12 << 6.0 << 22.0 << 4.0;
    QTest::addRow("small") << KbdStyle::Small << 11 << 5.0 << 20.0 << 3.0;
    QTest::addRow("large") << KbdStyle::Large << 13 << 6.0 << 26.0 << 4.0;
}

void tst_UmbraControls::keycapMetrics()
{
    QFETCH(KbdStyle::Size, size);
    QFETCH(int, fontSize);
    QFETCH(qreal, padding);
    QFETCH(qreal, side);
    QFETCH(qreal, spacing);
    // The pixel size is read through the glass style only; the weight, which changes with the
    // style, is checked in keycapLooks.
    QCOMPARE(KbdStyle::fontFor(true, size, KbdStyle::Glass).pixelSize(), fontSize);
    QCOMPARE(KbdStyle::horizontalPadding(size), padding);
    QCOMPARE(KbdStyle::side(size), side);
    QCOMPARE(KbdStyle::comboSpacing(size), spacing);
}

void tst_UmbraControls::keycapLooks_data()
{
    QTest::addColumn<KbdStyle::Style>("style");
    QTest::addColumn<int>("weight");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("edge");
    QTest::addColumn<bool>("shadeLine");
    const auto at
        = [](QColor color, qreal opacity) { return UmbraPalette::withOpacity(color, opacity); };
    // Both looks tint fill and edge with one colour, the edge a little stronger: white on glass,
    // and onCrown() on an accent button, where the shade line is left out.
    QTest::addRow("glass") << KbdStyle::Glass << int(QFont::Medium) << UmbraPalette::body()
                           << at(Qt::white, 0.07) << at(Qt::white, 0.10) << true;
    QTest::addRow("onAccent") << KbdStyle::OnAccent << int(QFont::DemiBold)
                              << UmbraPalette::onCrown() << at(UmbraPalette::onCrown(), 0.10)
                              << at(UmbraPalette::onCrown(), 0.16) << false;
}

void tst_UmbraControls::keycapLooks()
{
    QFETCH(KbdStyle::Style, style);
    QFETCH(int, weight);
    QFETCH(QColor, text);
    QFETCH(QColor, fill);
    QFETCH(QColor, edge);
    QFETCH(bool, shadeLine);
    for (const bool hasInter : {true, false})
        QCOMPARE(int(KbdStyle::fontFor(hasInter, KbdStyle::Small, style).weight()), weight);
    QCOMPARE(KbdStyle::textColor(style), text);
    QCOMPARE(KbdStyle::fill(style), fill);
    QCOMPARE(KbdStyle::edge(style), edge);
    QCOMPARE(KbdStyle::hasShadeLine(style), shadeLine);
}

void tst_UmbraControls::statusLine_data()
{
    QTest::addColumn<StatusLineStyle::Style>("style");
    QTest::addColumn<qreal>("dot");
    QTest::addColumn<qreal>("spacing");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<QColor>("color");
    QTest::addRow("meta") << StatusLineStyle::Meta << 6.0 << 7.0 << 12 << UmbraPalette::muted();
    QTest::addRow("body") << StatusLineStyle::Body << 7.0 << 8.0 << 13 << UmbraPalette::body();
}

void tst_UmbraControls::statusLine()
{
    QFETCH(StatusLineStyle::Style, style);
    QFETCH(qreal, dot);
    QFETCH(qreal, spacing);
    QFETCH(int, fontSize);
    QFETCH(QColor, color);
    QCOMPARE(StatusLineStyle::dotDiameter(style), dot);
    QCOMPARE(StatusLineStyle::spacing(style), spacing);
    for (const bool hasInter : {true, false}) {
        const QFont font = StatusLineStyle::fontFor(hasInter, style);
        QCOMPARE(font.pixelSize(), fontSize);
        QCOMPARE(font.weight(), QFont::Normal);
        // The family is Inter exactly when the flag says it is there, so the fallback must carry
        // another name.
        QCOMPARE(font.family() == QStringLiteral("Inter"), hasInter);
    }
    QCOMPARE(StatusLineStyle::textColor(style), color);
}

void tst_UmbraControls::motion_data()
{
    QTest::addColumn<UmbraMotion::Change>("change");
    QTest::addColumn<bool>("reduceMotion");
    QTest::addColumn<int>("duration");
    QTest::addColumn<bool>("linear");
    QTest::addRow("hover") << UmbraMotion::Hover << false << 80 << false;
    QTest::addRow("switch") << UmbraMotion::Toggle << false << 160 << false;
    // With reduced motion both changes take 80: the hover keeps its time, the switch drops from
    // 160, and both run linearly.
    QTest::addRow("hover, reduce motion") << UmbraMotion::Hover << true << 80 << true;
    QTest::addRow("switch, reduce motion") << UmbraMotion::Toggle << true << 80 << true;
}

void tst_UmbraControls::motion()
{
    QFETCH(UmbraMotion::Change, change);
    QFETCH(bool, reduceMotion);
    QFETCH(int, duration);
    QFETCH(bool, linear);
    QCOMPARE(UmbraMotion::duration(change, reduceMotion), duration);
    const QEasingCurve easing = UmbraMotion::easing(reduceMotion);
    // easing() is not told which change it serves, so hover and switch share one curve, and only
    // reduced motion replaces it with the linear one.
    QCOMPARE(easing.type(), linear ? QEasingCurve::Linear : QEasingCurve::BezierSpline);
    // An animation runs from progress 0 to 1, so any other value at either end would make it jump
    // there.
    QCOMPARE(easing.valueForProgress(0), 0.0);
    QCOMPARE(easing.valueForProgress(1), 1.0);
    if (!linear) {
        // The curve (0.4, 0, 0.2, 1) is past 3/4 of the way at half the time.
        QVERIFY(easing.valueForProgress(0.5) > 0.75);
        // At a tenth of the time the curve has covered only about 0.03 of the way: the start is
        // slow. A linear curve would give 0.1 and fail here.
        QVERIFY(easing.valueForProgress(0.1) < 0.1);
    }
}

void tst_UmbraControls::keycapNames_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("name");
    // The command and control symbols do not map to the keys one might expect: command becomes
    // Ctrl, and control becomes Super, not Ctrl.
    QTest::addRow("command") << "⌘"
                             << "Ctrl";
    QTest::addRow("control") << "⌃"
                             << "Super";
    QTest::addRow("option") << "⌥"
                            << "Alt";
    QTest::addRow("shift") << "⇧"
                           << "Shift";
    QTest::addRow("return") << "⏎"
                            << "⏎";
    QTest::addRow("escape") << "⎋"
                            << "Esc";
    QTest::addRow("delete") << "⌫"
                            << "Backspace";
    QTest::addRow("arrow") << "↑"
                           << "↑";
    QTest::addRow("space") << "space"
                           << "Space";
    QTest::addRow("letter") << "V"
                            << "V";
    QTest::addRow("empty") << ""
                           << "";
}

void tst_UmbraControls::keycapNames()
{
    QFETCH(QString, symbol);
    QFETCH(QString, name);
    QCOMPARE(KeycapNames::name(symbol), name);
}

void tst_UmbraControls::combinations_data()
{
    QTest::addColumn<QStringList>("symbols");
    QTest::addColumn<QStringList>("caps");
    // By name the symbols read Super, Ctrl, V; the caps come out in the fixed order of modifiers,
    // with Ctrl before Super.
    QTest::addRow("the history shortcut")
        << QStringList {"⌃", "⌘", "V"} << QStringList {"Ctrl", "Super", "V"};
    // Four modifiers together show the full order: Super, Shift, Alt, Ctrl as given becomes Ctrl,
    // Alt, Shift, Super.
    QTest::addRow("every modifier") << QStringList {"⌃", "⇧", "⌥", "⌘", "K"}
                                    << QStringList {"Ctrl", "Alt", "Shift", "Super", "K"};
    QTest::addRow("keys keep their own order")
        << QStringList {"⌘", "↓", "↑"} << QStringList {"Ctrl", "↓", "↑"};
    // Only the modifiers before the first other key are put in order. Sorting them all would bring
    // Ctrl before Shift and away from its place after A.
    QTest::addRow("a modifier after a key stays there")
        << QStringList {"⇧", "A", "⌘"} << QStringList {"Shift", "A", "Ctrl"};
    // Putting modifiers in order must not drop duplicates: two symbols in, two caps out.
    QTest::addRow("repeated keys") << QStringList {"⌘", "⌘"} << QStringList {"Ctrl", "Ctrl"};
    QTest::addRow("no modifier") << QStringList {"⏎"} << QStringList {"⏎"};
    QTest::addRow("empty") << QStringList {} << QStringList {};
}

void tst_UmbraControls::combinations()
{
    QFETCH(QStringList, symbols);
    QFETCH(QStringList, caps);
    QCOMPARE(KeycapNames::combination(symbols), caps);
}

void tst_UmbraControls::everySymbolIsDrawnInTheTint()
{
    const QColor tint = UmbraPalette::destructive();
    const QStringList names = SystemSymbols::names();
    // Names the list must at least contain; more are allowed, and the loop below checks each name
    // the list gives, not just these.
    for (const QString &required :
        {"xmark", "gearshape", "pin", "trash", "magnifyingglass", "chevron.down", "doc.on.doc",
            "arrow.clockwise", "power", "pause.fill", "play.fill", "checkmark"})
        QVERIFY2(names.contains(required), qPrintable(required));
    for (const QString &name : names) {
        QSvgRenderer renderer(SystemSymbols::file(name));
        QVERIFY2(renderer.isValid(), qPrintable(name));
        // A common 24 × 24 view box gives the symbols one scale; a drawing with another box would
        // come out larger or smaller than its neighbours.
        QCOMPARE(renderer.viewBoxF(), QRectF(0, 0, 24, 24));
        // The last argument is the pixel ratio: 24 units at 2 give 48 pixels a side. Converting to
        // plain ARGB32 gives colours without the alpha multiplied in.
        const QImage image = SymbolIcon::tinted(renderer, QSizeF(24, 24), tint, 2)
                                 .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(48, 48));
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Pixels on a shape's edge are partly transparent, and their colour may be off by
                // a rounding step, so only opaque pixels are compared with the tint.
                if (pixel.alpha() < 255)
                    continue;
                ++drawn;
                QCOMPARE(pixel.rgb(), tint.rgb());
            }
        }
        // Guards against an empty drawing, which would pass the colour check with no pixel
        // compared: more than 40 of the 48 × 48 = 2304 pixels must be opaque.
        QVERIFY2(drawn > 40, qPrintable(name));
    }
}

void tst_UmbraControls::unknownSymbolDrawsNothingAndIsLoggedOnce()
{
    // Capture has to start before the first lookup of this name: the message comes once, so a
    // lookup made earlier would leave the list empty.
    LogCapture log("io.quillhaven.Sorrelwick.umbra");
    QVERIFY(SystemSymbols::file(QStringLiteral("sparkles.rectangle")).isEmpty());
    QVERIFY(SystemSymbols::file(QStringLiteral("sparkles.rectangle")).isEmpty());
    QCOMPARE(log.messages(),
        QStringList {QStringLiteral("No drawing for the system symbol \"sparkles.rectangle\"")});
    // With the name already reported, the icon must neither paint anything nor cause a second
    // message.
    SymbolIcon icon;
    icon.setSymbol(QStringLiteral("sparkles.rectangle"));
    icon.setSize(QSizeF(24, 24));
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter);
    painter.end();
    QCOMPARE(image.pixel(12, 12), qRgba(0, 0, 0, 0));
    QCOMPARE(log.messages().size(), 1);
}

void tst_UmbraControls::crownHaloFadesOutAtHalfTheSmallerSide()
{
    // The centre is half of each side, (50, 20), and the radius is half the smaller side, min(100,
    // 40) / 2 = 20, so the glow just reaches the top and bottom edges.
    const QRadialGradient glow = CrownHalo::gradient(QSizeF(100, 40));
    QCOMPARE(glow.center(), QPointF(50, 20));
    QCOMPARE(glow.radius(), 20.0);
    // The glow starts with the crown colour at 0.2, and its last stop, at the full radius, is
    // wholly transparent, so it ends without a visible rim.
    QCOMPARE(glow.stops().first().second, UmbraPalette::withOpacity(UmbraPalette::crown(), 0.2));
    QCOMPARE(glow.stops().last().first, 1.0);
    QCOMPARE(glow.stops().last().second.alpha(), 0);
}

QTEST_MAIN(tst_UmbraControls)

#include "tst_umbracontrols.moc"
