/*
 * Looks key symbols up in two small tables to get the text a Linux keycap shows. A modifier's
 * position in its table doubles as its sort rank, so one lookup serves both name() and the
 * ordering in combination(). A symbol found in neither table passes through unchanged.
 */
#include "Platform/Keyboard/KeycapNames.h"

#include <algorithm>
#include <array>
#include <optional>

namespace KeycapNames {

namespace {

// A key symbol and what its cap shows.
struct Cap {
    QStringView symbol;
    QStringView name;
};

// In the order a combination shows them.
constexpr std::array kModifiers = {
    Cap {u"⌘", u"Ctrl"},
    Cap {u"⌥", u"Alt"},
    Cap {u"⇧", u"Shift"},
    Cap {u"⌃", u"Super"},
};

// Keys whose symbol is not what a Linux keyboard prints on them.
constexpr std::array kSpelledKeys = {
    Cap {u"⎋", u"Esc"},
    Cap {u"space", u"Space"},
    Cap {u"⌫", u"Backspace"},
};

// The index in kModifiers, so reordering that table also reorders the combinations.
std::optional<qsizetype> modifierRank(const QString &symbol)
{
    const auto found = std::find_if(kModifiers.begin(), kModifiers.end(),
        [&](const Cap &modifier) { return modifier.symbol == symbol; });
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
    const auto spelled = std::find_if(kSpelledKeys.begin(), kSpelledKeys.end(),
        [&](const Cap &key) { return key.symbol == symbol; });
    return spelled == kSpelledKeys.end() ? symbol : spelled->name.toString();
}

QStringList combination(const QStringList &symbols)
{
    const auto firstKey = std::find_if(symbols.begin(), symbols.end(),
        [](const QString &symbol) { return !modifierRank(symbol); });
    // Just the leading run is sorted: in ⌘ V ⇧ the ⇧ stays behind the V.
    QStringList modifiers(symbols.begin(), firstKey);
    // Each symbol before firstKey has a rank, so neither optional is empty here. ⌃ ⌘ has the ranks
    // 3 and 0 and becomes ⌘ ⌃.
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
