/*
 * Turns the tray panel model's callbacks into strings appended to a caller's list. The callbacks
 * keep a reference to that list, so it must live as long as they can be called.
 */
#include "TestSupport/MenuBarCalls.h"

namespace {

QString nameOf(MenuBarPanelModel::Action::Kind kind)
{
    using Kind = MenuBarPanelModel::Action::Kind;
    switch (kind) {
    case Kind::copy:
        return QStringLiteral("copy");
    case Kind::openHistory:
        return QStringLiteral("openHistory");
    case Kind::clearHistory:
        return QStringLiteral("clearHistory");
    case Kind::settings:
        return QStringLiteral("settings");
    case Kind::checkForUpdates:
        return QStringLiteral("checkForUpdates");
    case Kind::quit:
        return QStringLiteral("quit");
    }
    return QString();
}

} // namespace

MenuBarPanelModel::Callbacks recordingMenuBarCalls(QStringList &calls)
{
    return {
        .onAction =
            [&calls](const MenuBarPanelModel::Action &action) {
                // An action with an item of id abc gives "copy:abc"; one without an item gives
                // just its name.
                calls << nameOf(action.kind) + (action.item ? ":" + action.item->id : QString());
            },
        .onSetRecording
        = [&calls](bool on) { calls << QStringLiteral("recording:%1").arg(on ? "true" : "false"); },
    };
}
