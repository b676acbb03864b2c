/*
 * Defines the rows of the panel that can be highlighted and performed, and what each does. Targets
 * travel as strings between key and fromKey, so a caller can name a row by its key. The pointer
 * and the arrow keys set the same highlight, and targets gives the order the arrows follow.
 * perform changes the recording state itself and passes the rest through act to the installed
 * callback.
 */
#include "MenuBar/MenuBarPanelModel.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using Kind = MenuBarPanelModel::Target::Kind;

// An item with id 42 has the key "recent:42". No plain key starts this way, so the two forms
// cannot be confused.
const QString kRecentPrefix = QStringLiteral("recent:");

// The keys of the targets without an id.
const std::array<std::pair<Kind, QString>, 6> kPlainKeys {{
    {Kind::openHistory, QStringLiteral("openHistory")},
    {Kind::recording, QStringLiteral("recording")},
    {Kind::clearHistory, QStringLiteral("clearHistory")},
    {Kind::settings, QStringLiteral("settings")},
    {Kind::checkForUpdates, QStringLiteral("checkForUpdates")},
    {Kind::quit, QStringLiteral("quit")},
}};

} // namespace

QString MenuBarPanelModel::Target::key() const
{
    if (kind == Kind::recent)
        return kRecentPrefix + id;
    const auto plain = std::find_if(kPlainKeys.cbegin(), kPlainKeys.cend(),
        [this](const auto &entry) { return entry.first == kind; });
    // Relies on kPlainKeys listing each kind except recent; a new kind needs an entry there.
    return plain->second;
}

std::optional<MenuBarPanelModel::Target> MenuBarPanelModel::Target::fromKey(const QString &key)
{
    // A bare prefix without an id falls through to the plain keys, matches none and yields
    // nothing.
    if (key.startsWith(kRecentPrefix) && key.size() > kRecentPrefix.size())
        return recent(key.mid(kRecentPrefix.size()));
    const auto plain = std::find_if(kPlainKeys.cbegin(), kPlainKeys.cend(),
        [&key](const auto &entry) { return entry.second == key; });
    if (plain == kPlainKeys.cend())
        return std::nullopt;
    return Target {plain->first, QString()};
}

QList<MenuBarPanelModel::Target> MenuBarPanelModel::targets() const
{
    // Built afresh at each call, so it reflects the current items and update state. The order is
    // the one the highlight moves in.
    QList<Target> live {{Kind::openHistory, {}}, {Kind::recording, {}}};
    for (const ClipItem &item : recent())
        live.append(Target::recent(item.id));
    live.append({{Kind::clearHistory, {}}, {Kind::settings, {}}});
    if (m_canCheckForUpdates)
        live.append({Kind::checkForUpdates, {}});
    live.append({Kind::quit, {}});
    return live;
}

void MenuBarPanelModel::moveHighlight(int step)
{
    const QList<Target> live = targets();
    if (live.isEmpty())
        return;
    const qsizetype count = live.size();
    const qsizetype at = m_highlighted ? live.indexOf(*m_highlighted) : -1;
    // Nothing is highlighted, or its row has gone: down starts at the first row, up at the last.
    if (at < 0) {
        setHighlighted(step > 0 ? live.first() : live.last());
        return;
    }
    // Adding count keeps the index from going negative. With 7 rows, up from 0 gives -1, then 6;
    // down from 6 gives 7, then 0.
    setHighlighted(live.at(((at + step) % count + count) % count));
}

void MenuBarPanelModel::hover(const Target &target, bool inside)
{
    // Leaving a row clears the highlight just if it is still on that row, so a late leave does not
    // undo the entry into the next one.
    if (inside)
        setHighlighted(target);
    else if (m_highlighted == target)
        setHighlighted(std::nullopt);
}

void MenuBarPanelModel::hover(const QString &targetKey, bool inside)
{
    if (const std::optional<Target> target = Target::fromKey(targetKey))
        hover(*target, inside);
}

void MenuBarPanelModel::perform(const Target &target)
{
    switch (target.kind) {
    case Kind::openHistory:
        return act(Action::Kind::openHistory);
    case Kind::recording:
        // Flipped first, so the callback receives the new state.
        setIsRecording(!m_isRecording);
        if (m_callbacks.onSetRecording)
            m_callbacks.onSetRecording(m_isRecording);
        return;
    case Kind::recent: {
        // Looked up again by id, because the item may have left the list since the target was
        // made; then nothing happens.
        const QList<ClipItem> items = recent();
        const auto found = std::find_if(items.cbegin(), items.cend(),
            [&target](const ClipItem &item) { return item.id == target.id; });
        if (found != items.cend())
            act(Action::Kind::copy, *found);
        return;
    }
    case Kind::clearHistory:
        return act(Action::Kind::clearHistory);
    case Kind::settings:
        return act(Action::Kind::settings);
    case Kind::checkForUpdates:
        // Checked here too, since a target can be held while a check starts.
        if (m_canCheckForUpdates)
            act(Action::Kind::checkForUpdates);
        return;
    case Kind::quit:
        return act(Action::Kind::quit);
    }
}

void MenuBarPanelModel::perform(const QString &targetKey)
{
    if (const std::optional<Target> target = Target::fromKey(targetKey))
        perform(*target);
}

void MenuBarPanelModel::act(Action::Kind kind, std::optional<ClipItem> item)
{
    // The item is empty except for a copy, whose receiver depends on it.
    if (m_callbacks.onAction)
        m_callbacks.onAction({kind, std::move(item)});
}
