#pragma once

#include "Platform/Interfaces/Pasteboard.h"
#include "Platform/X11/X11ClipboardOwnerWatch.h"

#include <QThreadPool>

#include <atomic>
#include <memory>

class QClipboard;
class X11SelectionConnection;

// The CLIPBOARD selection. Changes are counted from XFixes selection events on a connection of
// our own (X11ClipboardOwnerWatch), and this application's own copies are written through Qt's
// clipboard; reading other applications' copies goes through X11SelectionReader on a thread of its
// own, so that no owner can stall the main thread, over one connection that the reads share as
// long as each ends cleanly. Representations are MIME types (X11 targets): the application's type
// names map to them through ClipboardFormats, every other target keeps its name.
//
// While it exists, Qt's clipboard announces nothing: on each announcement Qt's text fields ask
// whether they could paste, and Qt asks the owner on the main thread, waiting up to 5 s twice.
class X11Pasteboard final : public Pasteboard {
public:
    explicit X11Pasteboard(QClipboard *clipboard);
    // Cancels a read under way and waits for it to end.
    ~X11Pasteboard() override;
    X11Pasteboard(const X11Pasteboard &) = delete;
    X11Pasteboard &operator=(const X11Pasteboard &) = delete;

    qint64 changeCount() const override;
    void setChangeHandler(std::function<void()> handler) override;
    QFuture<void> read(std::function<void(Reader &)> read) override;
    bool write(const QList<Representation> &representations) override;
    bool announcesEveryChange() const override { return m_owners.isWatching(); }
    bool readsOtherApplications() const override;

    // Gives the PRIMARY selection the contents this application last wrote to the clipboard,
    // for the terminals that paste only PRIMARY. False when the clipboard holds another
    // application's copy or PRIMARY was not taken. The change count stays: it follows only the
    // clipboard.
    bool copyClipboardToPrimary();

    // Who holds the clipboard now, asked of the server (never of the holder).
    X11ClipboardHolder holder() const { return m_owners.holder(); }
    // Counts the owner changes the server announced before now and that are still unread.
    void takePendingChanges() { m_owners.takePendingChanges(); }

private:
    void ownerChanged(xcb_window_t owner);
    void countChange();

    QClipboard *m_clipboard;
    bool m_clipboardSignalsWereBlocked;
    // Without XFixes every read of the count asks the server for the owner, and a new one
    // counts as a change.
    mutable qint64 m_changeCount = 0;
    mutable xcb_window_t m_lastOwner = XCB_NONE;
    std::function<void()> m_changeHandler;
    X11ClipboardOwnerWatch m_owners;
    std::atomic_bool m_cancelled = false;
    // Touched only by the read under way.
    std::unique_ptr<X11SelectionConnection> m_selection;
    QThreadPool m_readingThread;
};
