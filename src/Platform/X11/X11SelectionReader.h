#pragma once

#include "Platform/Pasteboard.h"
#include "Platform/X11/X11SelectionConnection.h"

#include <QDeadlineTimer>

#include <atomic>
#include <chrono>
#include <exception>

// One read of the CLIPBOARD selection on the readers' own connection: ConvertSelection into a
// property of its hidden window, with the incremental (INCR) protocol for large transfers.
//
// Each conversion has a deadline: idleLimit without any progress, totalLimit in all; past
// either it throws Pasteboard::OwnerTimedOut. A transfer stops at the limit it is given, so an
// owner offering far more than will be kept costs no more than the limit. Lives on one thread
// for the length of one read.
class X11SelectionReader final : public Pasteboard::Reader {
public:
    static constexpr std::chrono::milliseconds idleLimit {1000};
    static constexpr std::chrono::milliseconds totalLimit {4000};
    // The largest file list read; the lines past it are left out.
    static constexpr qsizetype fileListLimit = 16 * 1024 * 1024;

    // Thrown when cancelled turns true while the reader waits for the owner.
    struct Cancelled : std::exception { };

    X11SelectionReader(X11SelectionConnection &connection, const std::atomic_bool &cancelled);
    ~X11SelectionReader() override = default;
    X11SelectionReader(const X11SelectionReader &) = delete;
    X11SelectionReader &operator=(const X11SelectionReader &) = delete;

    QStringList types() override;
    QStringList formats() override;
    std::optional<Pasteboard::Data> data(const QString &type, qsizetype limit) override;
    std::optional<QString> string(qsizetype limit) override;
    QList<QUrl> fileURLs() override;
    // The selection's owner window was made by the same client as the window manager's check
    // window: under XWayland the compositor is the window manager and bridges native copies.
    bool ownerIsSessionBridge() override;

    // Whether every conversion was answered to its end. After one that timed out, was cancelled
    // or was left unfinished, the owner may still answer, and the connection must not serve
    // another read.
    bool leftConnectionReusable() const { return !m_isInterrupted; }

private:
    using Event = XcbReply<xcb_generic_event_t>;

    // The targets the owner offers, asked once per read.
    const QStringList &targets();
    std::optional<QString> offeredFormat(const QStringList &formats);
    // One conversion of the selection to target; none when the owner refuses it.
    std::optional<Pasteboard::Data> convert(const QString &target, qsizetype limit);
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
