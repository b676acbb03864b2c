#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The rules of the kit's key caps (Kbd, KbdCombo): metrics by size, look by style, and the names
// the caps show for the models' key symbols. Lengths are logical pixels.
class KbdStyle final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal cornerRadius READ cornerRadius CONSTANT FINAL)
    Q_PROPERTY(QColor shadeColor READ shadeColor CONSTANT FINAL)
    Q_PROPERTY(qreal shadeInset READ shadeInset CONSTANT FINAL)
    Q_PROPERTY(qreal shadeLift READ shadeLift CONSTANT FINAL)

public:
    // Large is the cap of the Settings window's shortcut rows.
    enum Size { Regular, Small, Large };
    Q_ENUM(Size)
    // OnAccent is for caps that sit on a yellow or red button.
    enum Style { Glass, OnAccent };
    Q_ENUM(Style)

    using QObject::QObject;

    Q_INVOKABLE static qreal fontSize(KbdStyle::Size size) { return pick(size, 12, 11, 13); }
    Q_INVOKABLE static qreal horizontalPadding(KbdStyle::Size size)
    {
        return size == Small ? 5 : 6;
    }
    // The cap's minimum width and its fixed height.
    Q_INVOKABLE static qreal side(KbdStyle::Size size) { return pick(size, 22, 20, 26); }
    Q_INVOKABLE static qreal comboSpacing(KbdStyle::Size size) { return size == Small ? 3 : 4; }

    Q_INVOKABLE QFont font(KbdStyle::Size size, KbdStyle::Style style) const;
    static QFont fontFor(bool hasInter, Size size, Style style);
    Q_INVOKABLE static QColor textColor(KbdStyle::Style style);
    Q_INVOKABLE static QColor fill(KbdStyle::Style style);
    Q_INVOKABLE static QColor edge(KbdStyle::Style style);
    // Glass caps have a dark line along their bottom, as if the key stood up.
    Q_INVOKABLE static bool hasShadeLine(KbdStyle::Style style) { return style == Glass; }

    // The names of KeycapNames, for QML.
    Q_INVOKABLE static QString name(const QString &key);
    Q_INVOKABLE static QStringList names(const QStringList &keys);

    static qreal cornerRadius() { return 6; }
    static QColor shadeColor();
    static qreal shadeInset() { return 3; }
    static qreal shadeLift() { return 1; }

private:
    static constexpr qreal pick(Size size, qreal regular, qreal small, qreal large)
    {
        return size == Small ? small : size == Large ? large : regular;
    }
};
