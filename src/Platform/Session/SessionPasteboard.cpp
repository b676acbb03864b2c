/*
 * Puts the X11 and the Wayland clipboard behind one interface and lets m_kind decide, at each
 * call, which one answers. The constructor builds the X11 one in every case and switches to the
 * Wayland one only when its connection is ready; fallBackToX11() switches back, once and for good.
 * Changes of both arrive in handlers that test m_kind again, so they stay correct after that
 * switch.
 */
#include "Platform/Session/SessionPasteboard.h"

#include "Platform/Support/Logging.h"
#include "Platform/Wayland/WaylandPasteboard.h"
#include "Platform/X11/X11Pasteboard.h"

#include <QGuiApplication>
#include <QScopedValueRollback>

namespace {

// failure is used for Start::failed alone; ready gives a null string.
QString whyNoDataControl(WaylandClipboardConnection::Start start, const QString &failure)
{
    switch (start) {
    case WaylandClipboardConnection::Start::noCompositor:
        return QStringLiteral("could not connect to the Wayland compositor");
    case WaylandClipboardConnection::Start::noDataControl:
        return QStringLiteral("the Wayland compositor offers no data-control protocol");
    case WaylandClipboardConnection::Start::noSeat:
        return QStringLiteral("the Wayland compositor has no seat");
    case WaylandClipboardConnection::Start::timedOut:
        return QStringLiteral("the Wayland compositor did not answer in time");
    case WaylandClipboardConnection::Start::failed:
        return QStringLiteral("the Wayland compositor ended the connection: %1").arg(failure);
    case WaylandClipboardConnection::Start::ready:
        break;
    }
    return {};
}

} // namespace

SessionPasteboard::SessionPasteboard(QClipboard *clipboard, QObject *parent)
    : QObject(parent)
    // Kept in every kind of session: while it exists Qt's clipboard announces nothing, whose
    // text fields would otherwise ask the X11 owner on the main thread at every change.
    , m_x11(std::make_unique<X11Pasteboard>(clipboard))
{
    m_x11->setChangeHandler([this] {
        if (m_kind == Kind::waylandDataControl)
            x11OwnerChanged();
        else if (m_changeHandler)
            m_changeHandler();
    });
    // Without an X display the application records nothing at all, as its windows cannot run.
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    m_wayland = std::make_unique<WaylandPasteboard>();
    const WaylandClipboardConnection::Start start = m_wayland->start();
    if (start != WaylandClipboardConnection::Start::ready) {
        qCInfo(lcMonitor,
            "Wayland session without the compositor's clipboard (%s): only copies that XWayland "
            "passes on to X11 are recorded.",
            qUtf8Printable(whyNoDataControl(start, m_wayland->connection().failure())));
        // m_kind is still x11Selection, so no method reaches for the pointer cleared here;
        // failure() has to be read before this.
        m_wayland.reset();
        return;
    }
    m_kind = Kind::waylandDataControl;
    qCInfo(
        lcMonitor, "Reading the Wayland clipboard through the compositor's data-control protocol.");
    // m_wayland outlives a fallback; without the test a late report from it would still call the
    // change handler.
    m_wayland->setChangeHandler([this] {
        if (m_kind == Kind::waylandDataControl)
            waylandSelectionChanged();
    });
    connect(m_wayland.get(), &WaylandPasteboard::connectionLost, this,
        &SessionPasteboard::fallBackToX11);
}

SessionPasteboard::~SessionPasteboard() = default;

void SessionPasteboard::fallBackToX11(const QString &reason)
{
    if (m_kind == Kind::x11Selection)
        return;
    qCWarning(lcMonitor,
        "Lost the connection to the Wayland compositor (%s): from now on only copies that "
        "XWayland passes on to X11 are recorded.",
        qUtf8Printable(reason));
    // The count goes on from where the Wayland one stopped; what X11 holds now is no new copy.
    m_x11CountBase = m_dataControlCount - m_x11->changeCount();
    // With 12 changes counted so far and 5 on the X11 side the base is 7: changeCount() still
    // gives 12, and 13 after the next X11 change. Base and kind are set before the signal, so a
    // slot that asks sees the new state. Resetting m_wayland here would destroy the sender of the
    // signal being handled.
    m_kind = Kind::x11Selection;
    Q_EMIT kindChanged(m_kind);
}

Pasteboard &SessionPasteboard::active() const
{
    // m_wayland is set whenever this kind is: the constructor assigns the kind after a successful
    // start and nothing clears the pointer later.
    if (m_kind == Kind::waylandDataControl)
        return *m_wayland;
    return *m_x11;
}

qint64 SessionPasteboard::changeCount() const
{
    if (m_kind == Kind::waylandDataControl)
        return m_dataControlCount;
    return m_x11CountBase + m_x11->changeCount();
}

void SessionPasteboard::setChangeHandler(std::function<void()> handler)
{
    m_changeHandler = std::move(handler);
}

bool SessionPasteboard::announcesEveryChange() const
{
    return active().announcesEveryChange();
}

QFuture<void> SessionPasteboard::read(std::function<void(Reader &)> read)
{
    // The Wayland selection that active() would read may not hold the last X11 copy.
    if (m_kind == Kind::waylandDataControl && m_lastChangeFromX11)
        return m_x11->read(std::move(read));
    return active().read(std::move(read));
}

bool SessionPasteboard::write(const QList<Representation> &representations)
{
    // While this is set, waylandSelectionChanged() skips its mirror test: a change announced
    // during the write counts as a new Wayland copy even if an X11 window has the focus and still
    // owns the last X11 copy.
    const QScopedValueRollback writing(m_writing, true);
    return active().write(representations);
}

bool SessionPasteboard::readsOtherApplications() const
{
    return active().readsOtherApplications();
}

bool SessionPasteboard::copyClipboardToPrimary()
{
    if (m_kind == Kind::waylandDataControl)
        return m_wayland->copyClipboardToPrimary();
    return m_x11->copyClipboardToPrimary();
}

std::optional<QString> SessionPasteboard::activatedWaylandAppId() const
{
    const WaylandClipboardConnection *connection = waylandConnection();
    return connection ? connection->activatedAppId() : std::nullopt;
}

bool SessionPasteboard::tellsActivatedWaylandWindow() const
{
    const WaylandClipboardConnection *connection = waylandConnection();
    return connection && connection->tellsActivatedToplevel();
}

WaylandClipboardConnection *SessionPasteboard::waylandConnection() const
{
    // Ask again for each use: the answer turns to nullptr with the fallback, though the object
    // behind it still exists.
    return m_kind == Kind::waylandDataControl ? &m_wayland->connection() : nullptr;
}
