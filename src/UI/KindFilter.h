#pragma once

#include "Models/CopyKind.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>

// The kind filter of the history list: every item, or only the items of one copy kind. QML holds
// filters it gets from the models and hands them back to their operations.
class KindFilter {
    Q_GADGET
    QML_VALUE_TYPE(kindFilter)
    Q_PROPERTY(bool isAny READ isAny FINAL)
    Q_PROPERTY(QString name READ name FINAL)
    Q_PROPERTY(QString title READ title FINAL)

public:
    // The filter that lets every item through.
    constexpr KindFilter() = default;

    static constexpr KindFilter any() { return KindFilter(); }
    static constexpr KindFilter only(CopyKind kind) { return KindFilter(kind); }
    // Every filter in the order of the kind menu: any, then text, link, image, file, command,
    // color.
    static constexpr std::array<KindFilter, 7> allCases();

    constexpr bool isAny() const { return !m_kind.has_value(); }
    // The one kind let through; nothing for any.
    constexpr std::optional<CopyKind> kind() const { return m_kind; }
    // "any", or the kind's word: "text", "link", "image", "file", "command" or "color".
    QString name() const;
    // What the kind button and the kind menu call it: "Any kind", "Text", "Links", "Images",
    // "Files", "Commands", "Colors".
    QString title() const;

    friend constexpr bool operator==(const KindFilter &, const KindFilter &) = default;

private:
    constexpr explicit KindFilter(CopyKind kind)
        : m_kind(kind)
    {
    }

    std::optional<CopyKind> m_kind;
};

constexpr std::array<KindFilter, 7> KindFilter::allCases()
{
    return {any(), only(CopyKind::text), only(CopyKind::link), only(CopyKind::image),
        only(CopyKind::file), only(CopyKind::command), only(CopyKind::color)};
}

inline QString KindFilter::name() const
{
    if (!m_kind)
        return QStringLiteral("any");
    switch (*m_kind) {
    case CopyKind::text:
        return QStringLiteral("text");
    case CopyKind::link:
        return QStringLiteral("link");
    case CopyKind::image:
        return QStringLiteral("image");
    case CopyKind::file:
        return QStringLiteral("file");
    case CopyKind::command:
        return QStringLiteral("command");
    case CopyKind::color:
        return QStringLiteral("color");
    }
    Q_UNREACHABLE();
    return QString();
}

inline QString KindFilter::title() const
{
    if (!m_kind)
        return QStringLiteral("Any kind");
    switch (*m_kind) {
    case CopyKind::text:
        return QStringLiteral("Text");
    case CopyKind::link:
        return QStringLiteral("Links");
    case CopyKind::image:
        return QStringLiteral("Images");
    case CopyKind::file:
        return QStringLiteral("Files");
    case CopyKind::command:
        return QStringLiteral("Commands");
    case CopyKind::color:
        return QStringLiteral("Colors");
    }
    Q_UNREACHABLE();
    return QString();
}
