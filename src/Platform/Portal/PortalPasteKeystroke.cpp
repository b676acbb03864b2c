#include "Platform/Portal/PortalPasteKeystroke.h"

#include "Platform/Freedesktop/TerminalApplications.h"
#include "Platform/Support/AssignProperty.h"
#include "Platform/Support/Logging.h"

#include <QDBusPendingCallWatcher>

#include <X11/keysym.h>

#include <vector>

namespace {

const QString remoteDesktopInterface = QStringLiteral("org.freedesktop.portal.RemoteDesktop");

// The device types of SelectDevices and of Start's answer.
constexpr uint keyboardDevice = 1;
// The grant lasts until the user revokes it; Start hands back a token to restore it with.
constexpr uint persistUntilRevoked = 2;

// The keys of the chord in the order they are pressed; none for a terminal that pastes only the
// PRIMARY selection, which cannot be given the clipboard's contents from here.
std::optional<std::vector<int>> chordOf(TerminalApplications::PasteKey key)
{
    using PasteKey = TerminalApplications::PasteKey;
    switch (key) {
    case PasteKey::controlV:
        return std::vector<int> {XK_Control_L, XK_v};
    case PasteKey::controlShiftV:
        return std::vector<int> {XK_Control_L, XK_Shift_L, XK_v};
    case PasteKey::shiftInsertFromPrimary:
        break;
    }
    return std::nullopt;
}

} // namespace

PortalPasteKeystroke::PortalPasteKeystroke(std::function<std::optional<QString>()> application,
    TokenStore tokens, std::function<QDBusConnection()> bus, QObject *parent)
    : QObject(parent)
    , m_application(std::move(application))
    , m_tokens(std::move(tokens))
    , m_portal(remoteDesktopInterface, portalHandlers(), std::move(bus))
{
}

bool PortalPasteKeystroke::isTrusted() const
{
    return m_state == State::granted;
}

bool PortalPasteKeystroke::isTrustedWithPrompt()
{
    if (m_state == State::connecting)
        m_askWhenConnected = true;
    else if (m_state == State::idle || m_state == State::unavailable)
        createSession();
    return isTrusted();
}

bool PortalPasteKeystroke::awaitsGrant() const
{
    return m_state != State::granted && m_state != State::unavailable;
}

PortalSession::Handlers PortalPasteKeystroke::portalHandlers()
{
    return {
        .noBus =
            [this] {
                qCInfo(lcPaste, "No session bus: no automatic pasting through the desktop portal.");
                setState(State::unavailable);
            },
        .version
        = [this](std::optional<uint> version, const QString &error) { onVersion(version, error); },
        .failed =
            [this](const QString &method, const QString &error) {
                qCInfo(lcPaste, "The desktop portal offers no remote keyboard (%s: %s).",
                    qUtf8Printable(method), qUtf8Printable(error));
                // The grant may still stand: the token is kept for a portal that comes back.
                m_portal.close();
                setState(State::unavailable);
            },
        .closed = [this] { endSession("closed the remote-desktop session", 0); },
    };
}

void PortalPasteKeystroke::onVersion(std::optional<uint> version, const QString &error)
{
    // A desktop without the portal has no grant to wait for, even before anyone asks: pasting
    // into X11 windows goes on without it.
    if (!version) {
        qCInfo(
            lcPaste, "The desktop portal offers no remote keyboard (%s).", qUtf8Printable(error));
        setState(State::unavailable);
        return;
    }
    setState(State::idle);
    if (m_askWhenConnected || !m_tokens.read().isEmpty())
        createSession();
}

void PortalPasteKeystroke::createSession()
{
    if (!m_portal.hasBus())
        return;
    setState(State::asking);
    m_portal.create([this](uint response, const QString &session) {
        if (response != 0 || session.isEmpty()) {
            // A session the desktop named but did not make is closed all the same.
            m_portal.closeUnheld(session);
            endSession("made no remote-desktop session", response);
            return;
        }
        m_portal.hold(session);
        selectKeyboard();
    });
}

void PortalPasteKeystroke::selectKeyboard()
{
    QVariantMap options {{QStringLiteral("types"), keyboardDevice},
        {QStringLiteral("persist_mode"), persistUntilRevoked}};
    if (const QString token = m_tokens.read(); !token.isEmpty())
        options.insert(QStringLiteral("restore_token"), token);
    m_portal.request(
        QStringLiteral("SelectDevices"), {options}, [this](uint response, const QVariantMap &) {
            if (response != 0) {
                endSession("refused the keyboard", response);
                return;
            }
            startSession();
        });
}

void PortalPasteKeystroke::startSession()
{
    m_portal.request(QStringLiteral("Start"), {QString(), QVariantMap()},
        [this](uint response, const QVariantMap &results) {
            if (response != 0) {
                endSession("refused automatic pasting", response);
                return;
            }
            if (!(results.value(QStringLiteral("devices")).toUInt() & keyboardDevice)) {
                endSession("granted no keyboard", response);
                return;
            }
            // A token is good for one restore; the one handed back restores this grant.
            m_tokens.write(results.value(QStringLiteral("restore_token")).toString());
            qCInfo(lcPaste, "The desktop granted automatic pasting.");
            setState(State::granted);
        });
}

void PortalPasteKeystroke::endSession(const char *why, uint response)
{
    qCWarning(lcPaste, "The desktop %s (%u); automatic pasting is off.", why, response);
    m_tokens.write(QString());
    m_portal.close();
    setState(State::idle);
}

bool PortalPasteKeystroke::post()
{
    const std::optional<std::vector<int>> chord
        = chordOf(TerminalApplications::pasteKey(m_application()));
    if (!isTrusted() || !chord)
        return false;
    for (const int keysym : *chord)
        notifyKeysym(keysym, true);
    for (auto keysym = chord->rbegin(); keysym != chord->rend(); ++keysym)
        notifyKeysym(*keysym, false);
    return true;
}

void PortalPasteKeystroke::notifyKeysym(int keysym, bool pressed)
{
    auto *watcher
        = new QDBusPendingCallWatcher(m_portal.call(QStringLiteral("NotifyKeyboardKeysym"),
                                          {QVariantMap(), keysym, uint(pressed ? 1 : 0)}),
            this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        if (w->isError())
            qCWarning(lcPaste, "The desktop portal dropped a paste key: %s",
                qUtf8Printable(w->error().message()));
    });
}

void PortalPasteKeystroke::setState(State state)
{
    assignProperty(*this, m_state, state, &PortalPasteKeystroke::changed);
}
