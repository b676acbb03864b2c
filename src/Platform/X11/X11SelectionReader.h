#pragma once

#include "Platform/Clipboard/MimeSelectionReader.h"
#include "Platform/X11/X11SelectionConnection.h"

#include <QDeadlineTimer>

#include <atomic>
#include <chrono>

// One read of the CLIPBOARD selection on the readers' own connection: ConvertSelection into a
// property of its hidden window, with the incremental (INCR) protocol for large transfers.
//
// Each conversion keeps MimeSelectionReader's deadlines and limits. Lives on one thread for the
// length of one read.
class X11SelectionReader final : public MimeSelectionReader {
public:
    X11SelectionReader(X11SelectionConnection &connection, const std::atomic_bool &cancelled);
    ~X11SelectionReader() override = default;
    X11SelectionReader(const X11SelectionReader &) = delete;
    X11SelectionReader &operator=(const X11SelectionReader &) = delete;

    // The selection's owner window was made by the same client as the window manager's check
    // window: under XWayland the compositor is the window manager and bridges native copies.
    bool ownerIsSessionBridge() override;

    // Whether every conversion was answered to its end. After one that timed out, was cancelled
    // or was left unfinished, the owner may still answer, and the connection must not serve
    // another read.
    bool leftConnectionReusable() const { return !m_isInterrupted; }

protected:
    // The targets the owner offers, asked once per read.
    const QStringList &offeredFormats() override;
    // One conversion of the selection to target; none when the owner refuses it.
    std::optional<Pasteboard::Data> transfer(const QString &target, qsizetype limit) override;

private:
    using Event = XcbReply<xcb_generic_event_t>;

    // The property's value from its first piece on.
    Pasteboard::Data readProperty(XcbReply<xcb_get_property_reply_t> first, qsizetype limit);
    // One piece of the property, from offset (in 32-bit units).
    XcbReply<xcb_get_property_reply_t> propertyFrom(uint32_t offset);
    Pasteboard::Data readIncrementally(
        qsizetype announced, qsizetype limit, const QString &target, const QDeadlineTimer &total);
    // The next event that accept takes, waiting until the earlier of the idle and total
    // deadlines; throws OwnerTimedOut past them.
    template<typename Accept>
    Event nextEvent(Accept accept, const QString &target, const QDeadlineTimer &total);

    X11SelectionConnection &m_connection;
    const std::atomic_bool &m_cancelled;
    std::optional<QStringList> m_targets;
    bool m_isInterrupted = false;
};
