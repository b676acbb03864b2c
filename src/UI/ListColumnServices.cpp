/*
 * Connects the list column to settings, recording and the global shortcut. Requests go out through
 * the notification center, and the observer set up in the constructor refreshes the model when a
 * recording change is announced there.
 */
#include "UI/ListColumnServices.h"

#include "Platform/Freedesktop/NotificationCenter.h"
#include "Platform/Keyboard/KeycapNames.h"
#include "Platform/Keyboard/ShortcutKeys.h"
#include "Support/AppCommand.h"
#include "Support/Recording.h"
#include "UI/HistoryViewModel.h"

#include <QStringView>

namespace {

bool isModifierSymbol(QChar c)
{
    return QStringView(u"⌃⌥⇧⌘").contains(c);
}

} // namespace

ListColumnServices::ListColumnServices(HistoryViewModel &model, Defaults &defaults,
    NotificationCenter &center, std::function<std::optional<Shortcut>()> boundShortcut,
    QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_defaults(defaults)
    , m_center(center)
    , m_boundShortcut(std::move(boundShortcut))
{
    m_center.observe(QString::fromLatin1(Recording::changed), this,
        [this](const QVariantMap &) { m_model.refreshRecording(); });
}

void ListColumnServices::openSettings()
{
    AppCommand(AppCommand::openSettings).send(m_center);
}

void ListColumnServices::resumeRecording()
{
    Recording::setEnabled(true, m_defaults, m_center);
    // Refreshing directly keeps the model current on return, whenever the notification is
    // delivered.
    m_model.refreshRecording();
}

QVariant ListColumnServices::boundKeys() const
{
    // The function is asked on each call, so a changed binding shows at the next read; an empty
    // function counts as no shortcut. QML sees the invalid QVariant as undefined.
    const std::optional<Shortcut> shortcut = m_boundShortcut ? m_boundShortcut() : std::nullopt;
    if (!shortcut)
        return QVariant();
    // A list of variants reaches QML as an array, which a Repeater takes as its model.
    QVariantList caps;
    for (const QString &cap :
        KeycapNames::combination(keycapsOf(ShortcutKeys::displayString(*shortcut))))
        caps.append(cap);
    return caps;
}

QStringList ListColumnServices::keycapsOf(const QString &displayString)
{
    QStringList caps;
    // Leading modifiers become one cap each and the rest stays whole, so "⇧⌘F12" gives "⇧", "⌘"
    // and "F12".
    qsizetype position = 0;
    while (position < displayString.size() && isModifierSymbol(displayString.at(position)))
        caps << displayString.at(position++);
    if (position < displayString.size())
        caps << displayString.sliced(position);
    return caps;
}
