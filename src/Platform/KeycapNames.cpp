/*
 * Maps key symbols to the text of a Linux keycap and puts a combination's leading modifiers in
 * display order. Both rest on kModifiers, where an entry's index is the modifier's rank. Besides
 * the modifiers only ⎋ is renamed.
 */
#include "Platform/KeycapNames.h"

#include <algorithm>
#include <array>
#include <optional>

namespace KeycapNames {

namespace {

struct Modifier {
    QStringView symbol;
    QStringView name;
};

// In the order a combination shows them.
constexpr std::array kModifiers = {
    Modifier {u"⌘", u"Ctrl"},
    Modifier {u"⌥", u"Alt"},
    Modifier {u"⇧", u"Shift"},
    Modifier {u"⌃", u"Super"},
};

std::optional<qsizetype> modifierRank(const QString &symbol)
{
    const auto found = std::find_if(kModifiers.begin(), kModifiers.end(),
        [&](const Modifier &modifier) { return modifier.symbol == symbol; });
    if (found == kModifiers.end())
        return std::nullopt;
    return found - kModifiers.begin();
}

} // namespace

QString name(const QString &symbol)
{
    const std::optional<qsizetype> rank = modifierRank(symbol);
    if (rank)
        return kModifiers.at(size_t(*rank)).name.toString();
    // Linux keyboards label the key Esc.
    return symbol == u"⎋" ? QStringLiteral("Esc") : symbol;
}

QStringList combination(const QStringList &symbols)
{
    // The first symbol without a rank ends the modifiers. For an empty list, or one of modifiers
    // alone, this is the end, and the last loop adds nothing.
    const auto firstKey = std::find_if(symbols.begin(), symbols.end(),
        [](const QString &symbol) { return !modifierRank(symbol); });
    QStringList modifiers(symbols.begin(), firstKey);
    // Each symbol before firstKey has a rank, so both optionals hold a value.
    std::stable_sort(modifiers.begin(), modifiers.end(),
        [](const QString &a, const QString &b) { return *modifierRank(a) < *modifierRank(b); });
    QStringList caps;
    for (const QString &symbol : modifiers)
        caps << name(symbol);
    for (auto key = firstKey; key != symbols.end(); ++key)
        caps << name(*key);
    return caps;
}

} // namespace KeycapNames
