#include "Platform/Portal/PortalPasteKeystroke.h"

#include "Platform/Freedesktop/TerminalApplications.h"
#include "Platform/Portal/DesktopPortal.h"
#include "Platform/Portal/PortalRequests.h"
#include "Platform/Support/Logging.h"
#include "Platform/Support/OffMainThread.h"

#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>

#include <X11/keysym.h>

#include <vector>

namespace {

using DesktopPortal::pathOf;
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
{
    runOffMainThread(this, std::move(bus), [this](const QDBusConnection &bus) { start(bus); });
}

PortalPasteKeystroke::~PortalPasteKeystroke()
{
    closeSession();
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

void PortalPasteKeystroke::start(const QDBusConnection &bus)
{
    if (!bus.isConnected()) {
        qCInfo(lcPaste, "No session bus: no automatic pasting through the desktop portal.");
        setState(State::unavailable);
        return;
    }
    m_bus = bus;
    m_requests = new PortalRequests(
        bus, remoteDesktopInterface,
        [this](const QString &method, const QString &error) {
            qCInfo(lcPaste, "The desktop portal offers no remote keyboard (%s: %s).",
                qUtf8Printable(method), qUtf8Printable(error));
            // The grant may still stand: the token is kept for a portal that comes back.
            closeSession();
            setState(State::unavailable);
        },
        this);
    // A desktop without the portal has no grant to wait for, even before anyone asks: pasting
    // into X11 windows goes on without it.
    DesktopPortal::readVersion(bus, remoteDesktopInterface, this,
        [this](std::optional<uint> version, const QString &error) {
            if (!version) {
                qCInfo(lcPaste, "The desktop portal offers no remote keyboard (%s).",
                    qUtf8Printable(error));
                setState(State::unavailable);
                return;
            }
            setState(State::idle);
            if (m_askWhenConnected || !m_tokens.read().isEmpty())
                createSession();
        });
}

void PortalPasteKeystroke::createSession()
{
    if (!m_requests)
        return;
    setState(State::asking);
    const QVariantMap options {
        {QStringLiteral("session_handle_token"), PortalRequests::newToken()}};
    m_requests->request(QStringLiteral("CreateSession"), {options},
        [this](uint response, const QVariantMap &results) {
            m_session = pathOf(results.value(QStringLiteral("session_handle")));
            if (response != 0 || m_session.isEmpty()) {
                endSession("made no remote-desktop session", response);
                return;
            }
            m_bus->connect(QString(), m_session, DesktopPortal::sessionInterface,
                QStringLiteral("Closed"), this, SLOT(onSessionClosed(QDBusMessage)));
            selectKeyboard();
        });
}

void PortalPasteKeystroke::selectKeyboard()
{
    QVariantMap options {{QStringLiteral("types"), keyboardDevice},
        {QStringLiteral("persist_mode"), persistUntilRevoked}};
    if (const QString token = m_tokens.read(); !token.isEmpty())
        options.insert(QStringLiteral("restore_token"), token);
    m_requests->request(QStringLiteral("SelectDevices"),
        {QVariant::fromValue(QDBusObjectPath(m_session)), options},
        [this](uint response, const QVariantMap &) {
            if (response != 0) {
                endSession("refused the keyboard", response);
                return;
            }
            startSession();
        });
}

void PortalPasteKeystroke::startSession()
{
    m_requests->request(QStringLiteral("Start"),
        {QVariant::fromValue(QDBusObjectPath(m_session)), QString(), QVariantMap()},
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

void PortalPasteKeystroke::onSessionClosed(const QDBusMessage &message)
{
    if (message.path() != m_session)
        return;
    endSession("closed the remote-desktop session", 0);
}

void PortalPasteKeystroke::endSession(const char *why, uint response)
{
    qCWarning(lcPaste, "The desktop %s (%u); automatic pasting is off.", why, response);
    m_tokens.write(QString());
    closeSession();
    setState(State::idle);
}

void PortalPasteKeystroke::closeSession()
{
    if (!m_bus || m_session.isEmpty())
        return;
    m_bus->disconnect(QString(), m_session, DesktopPortal::sessionInterface,
        QStringLiteral("Closed"), this, SLOT(onSessionClosed(QDBusMessage)));
    m_bus->asyncCall(QDBusMessage::createMethodCall(DesktopPortal::service, m_session,
        DesktopPortal::sessionInterface, QStringLiteral("Close")));
    m_session.clear();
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
    QDBusMessage call = QDBusMessage::createMethodCall(DesktopPortal::service, DesktopPortal::path,
        remoteDesktopInterface, QStringLiteral("NotifyKeyboardKeysym"));
    call << QVariant::fromValue(QDBusObjectPath(m_session)) << QVariantMap() << keysym
         << uint(pressed ? 1 : 0);
    auto *watcher = new QDBusPendingCallWatcher(m_bus->asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        if (w->isError())
            qCWarning(lcPaste, "The desktop portal dropped a paste key: %s",
                qUtf8Printable(w->error().message()));
    });
}

void PortalPasteKeystroke::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT changed();
}
