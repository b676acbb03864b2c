#pragma once

#include "Platform/Pasteboard.h"
#include "Platform/X11/X11ClientConnection.h"

#include <QDeadlineTimer>
#include <QHash>

#include <atomic>
#include <chrono>
#include <exception>

// One read of the CLIPBOARD selection on a connection of its own: ConvertSelection into a
// property of a hidden window, with the incremental (INCR) protocol for large transfers.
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

    explicit X11SelectionReader(const std::atomic_bool &cancelled);
    ~X11SelectionReader() override;
    X11SelectionReader(const X11SelectionReader &) = delete;
    X11SelectionReader &operator=(const X11SelectionReader &) = delete;

    QStringList types() override;
    std::optional<Pasteboard::Data> data(const QString &type, qsizetype limit) override;
    std::optional<QString> string(qsizetype limit) override;
    QList<QUrl> fileURLs() override;

private:
    using Event = XcbReply<xcb_generic_event_t>;

    // The targets the owner offers, asked once per read.
    const QStringList &targets();
    std::optional<QString> offeredFormat(const QStringList &formats);
    // One conversion of the selection to target; none when the owner refuses it.
    std::optional<Pasteboard::Data> convert(const QString &target, qsizetype limit);
    Pasteboard::Data readProperty(qsizetype limit);
    Pasteboard::Data readIncrementally(
        qsizetype announced, qsizetype limit, const QString &target, const QDeadlineTimer &total);
    // The next event that accept takes, waiting until the earlier of the idle and total
    // deadlines; throws OwnerTimedOut past them.
    template<typename Accept>
    Event nextEvent(Accept accept, const QString &target, const QDeadlineTimer &total);
    xcb_atom_t atom(const QString &name);
    QStringList atomNames(const QList<xcb_atom_t> &atoms);

    const std::atomic_bool &m_cancelled;
    X11ClientConnection m_connection;
    xcb_window_t m_window = XCB_NONE;
    xcb_atom_t m_clipboard = XCB_NONE;
    xcb_atom_t m_incr = XCB_NONE;
    xcb_atom_t m_property = XCB_NONE;
    QHash<QString, xcb_atom_t> m_atoms;
    std::optional<QStringList> m_targets;
};
