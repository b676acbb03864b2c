/*
 * Keeps one shortcut bound at the desktop through a chain of asynchronous steps. The version
 * answer connects the signals and enters bindAsWanted(), from which createSession() obtains a
 * session and bindShortcut() asks for the key in it. rebind() and release() record what is wanted
 * and restart the chain, or leave that to onVersion() while the version is unknown. Each restart
 * raises m_attempt, and the session and binding callbacks compare it with the number they
 * captured, so that a late answer cannot overwrite a newer state.
 */
#include "Platform/Portal/PortalGlobalShortcuts.h"

#include "Platform/Portal/DesktopPortal.h"
#include "Platform/Support/AssignProperty.h"
#include "Platform/Support/Logging.h"

#include <QDBusArgument>

namespace {

using DesktopPortal::pathOf;
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

} // namespace

PortalGlobalShortcuts::PortalGlobalShortcuts(
    Binding binding, std::function<QDBusConnection()> bus, QObject *parent)
    : QObject(parent)
    , m_binding(std::move(binding))
    , m_portal(shortcutsInterface, portalHandlers(), std::move(bus))
{
    // bindShortcut() sends a Shortcuts list, which Qt can marshal only once its types are
    // registered.
    DesktopPortal::registerTypes();
}

PortalSession::Handlers PortalGlobalShortcuts::portalHandlers()
{
    return {
        .noBus = [this] { setState(State::unavailable); },
        .version
        = [this](std::optional<uint> version, const QString &error) { onVersion(version, error); },
        .failed =
            [this](const QString &method, const QString &error) {
                qCWarning(lcShortcuts, "The desktop portal failed %s: %s", qUtf8Printable(method),
                    qUtf8Printable(error));
                setState(State::refused);
            },
        .closed = [this] { onSessionClosed(); },
    };
}

void PortalGlobalShortcuts::onVersion(std::optional<uint> version, const QString &error)
{
    if (!version) {
        qCInfo(
            lcShortcuts, "No desktop portal offers global shortcuts (%s).", qUtf8Printable(error));
        setState(State::unavailable);
        return;
    }
    m_version = version;
    // Connected once, not per session: the signals come from the portal's own object, and
    // isOurSession() sorts them by the session handle they carry.
    m_portal.connectSignal(QStringLiteral("Activated"), this, SLOT(onActivated(QDBusMessage)));
    m_portal.connectSignal(
        QStringLiteral("ShortcutsChanged"), this, SLOT(onShortcutsChanged(QDBusMessage)));
    // When release() came before the version, this ends in State::released without creating a
    // session.
    bindAsWanted();
}

void PortalGlobalShortcuts::rebind(const QString &preferredTrigger)
{
    // The trigger alone does not decide: after release() m_wanted is false, so the same trigger
    // binds again.
    if (m_wanted && preferredTrigger == m_binding.preferredTrigger)
        return;
    m_wanted = true;
    m_binding.preferredTrigger = preferredTrigger;
    if (m_version)
        bindAsWanted();
}

void PortalGlobalShortcuts::release()
{
    if (!m_wanted)
        return;
    m_wanted = false;
    if (m_version)
        bindAsWanted();
}

void PortalGlobalShortcuts::bindAsWanted()
{
    // A session still being created is not held yet, so close() cannot reach it. Raising m_attempt
    // below covers that case: if attempt 1 is under way and release() makes the number 2, the
    // callback that captured 1 closes the session it receives.
    m_portal.close();
    m_trigger.clear();
    ++m_attempt;
    if (!m_wanted) {
        qCInfo(lcShortcuts, "Released %s at the desktop.", qUtf8Printable(m_binding.id));
        setState(State::released);
        return;
    }
    setState(State::starting);
    createSession();
}

void PortalGlobalShortcuts::createSession()
{
    m_portal.create([this, attempt = m_attempt](uint response, const QString &session) {
        if (response != 0 || session.isEmpty()) {
            // An outdated refusal is dropped silently, because the state now belongs to the newer
            // attempt.
            if (attempt == m_attempt) {
                qCWarning(
                    lcShortcuts, "The desktop refused a global-shortcuts session (%u).", response);
                setState(State::refused);
            }
            return;
        }
        if (attempt != m_attempt) {
            // Replaced by a later binding or a release while the desktop answered.
            m_portal.closeUnheld(session);
            return;
        }
        // The session must be held first, since the BindShortcuts request takes its session handle
        // from the held path.
        m_portal.hold(session);
        bindShortcut();
    });
}

void PortalGlobalShortcuts::bindShortcut()
{
    QVariantMap properties {{QStringLiteral("description"), m_binding.description}};
    // Without a preferred trigger the key is left out rather than sent empty.
    if (!m_binding.preferredTrigger.isEmpty())
        properties.insert(QStringLiteral("preferred_trigger"), m_binding.preferredTrigger);
    const DesktopPortal::Shortcuts shortcuts {{m_binding.id, properties}};
    // The session handle is put in front of these. The empty string is the parent window, and the
    // options must stay last because the request token is added to them.
    m_portal.request(QStringLiteral("BindShortcuts"),
        {QVariant::fromValue(shortcuts), QString(), QVariantMap()},
        [this, attempt = m_attempt](uint response, const QVariantMap &results) {
            // A later binding closed this session already.
            if (attempt != m_attempt)
                return;
            if (response != 0) {
                qCWarning(lcShortcuts, "The desktop refused to bind %s (%u).",
                    qUtf8Printable(m_binding.id), response);
                // A session without its binding is of no use to anyone: the desktop keeps it
                // until it is closed.
                m_portal.close();
                setState(State::refused);
                return;
            }
            // The trigger is read before the state changes, so that whoever reacts to changed()
            // finds both up to date.
            readTrigger(results.value(QStringLiteral("shortcuts")));
            qCInfo(lcShortcuts, "The desktop bound %s to %s.", qUtf8Printable(m_binding.id),
                qUtf8Printable(m_trigger.isEmpty() ? QStringLiteral("no key yet") : m_trigger));
            setState(State::bound);
        });
}

void PortalGlobalShortcuts::onActivated(const QDBusMessage &message)
{
    const QList<QVariant> arguments = message.arguments();
    // The arguments are session, shortcut id, timestamp and options; the size check covers the
    // access to index 3 below.
    if (!isOurSession(message) || arguments.size() < 4 || arguments.at(1) != m_binding.id)
        return;
    // Without a token in the options the signal carries an empty string.
    Q_EMIT activated(
        DesktopPortal::mapOf(arguments.at(3)).value(QStringLiteral("activation_token")).toString());
}

void PortalGlobalShortcuts::onShortcutsChanged(const QDBusMessage &message)
{
    if (!isOurSession(message) || message.arguments().size() < 2)
        return;
    // The list may arrive with our trigger untouched, so changed() is emitted only when its
    // description differs.
    const QString before = m_trigger;
    readTrigger(message.arguments().at(1));
    if (m_trigger != before)
        Q_EMIT changed();
}

void PortalGlobalShortcuts::onSessionClosed()
{
    qCWarning(lcShortcuts, "The desktop closed the global-shortcuts session.");
    // The desktop has ended the session itself, so it is forgotten without a Close call. The
    // trigger is cleared before the state moves, so that listeners do not see the old key on a
    // closed session.
    m_portal.forget();
    m_trigger.clear();
    setState(State::closed);
}

void PortalGlobalShortcuts::configure()
{
    if (!canConfigure())
        return;
    // The pending reply is not watched, so a failure here leaves the state as it is.
    m_portal.call(QStringLiteral("ConfigureShortcuts"), {QString(), QVariantMap()});
}

void PortalGlobalShortcuts::readTrigger(const QVariant &shortcuts)
{
    // The list is still a QDBusArgument when it comes straight from a message or a nested variant,
    // and is otherwise taken as an already converted list.
    const DesktopPortal::Shortcuts list = shortcuts.canConvert<QDBusArgument>()
        ? qdbus_cast<DesktopPortal::Shortcuts>(shortcuts)
        : shortcuts.value<DesktopPortal::Shortcuts>();
    for (const DesktopPortal::Shortcut &shortcut : list) {
        // A list without our id leaves m_trigger as it was, while an entry without a description
        // empties it.
        if (shortcut.id == m_binding.id)
            m_trigger = shortcut.properties.value(QStringLiteral("trigger_description")).toString();
    }
}

void PortalGlobalShortcuts::setState(State state)
{
    assignProperty(*this, m_state, state, &PortalGlobalShortcuts::changed);
}

bool PortalGlobalShortcuts::isOurSession(const QDBusMessage &message) const
{
    // Signals count only while bound, so one that arrives during State::starting is ignored even
    // if it names the held session.
    return m_state == State::bound && !message.arguments().isEmpty()
        && pathOf(message.arguments().constFirst()) == m_portal.path();
}
