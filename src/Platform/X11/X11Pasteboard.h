#pragma once

#include "Platform/Pasteboard.h"

#include <QMetaObject>
#include <QThreadPool>

#include <atomic>
#include <memory>

class QClipboard;
class X11SelectionConnection;

// The CLIPBOARD selection. Changes are counted from Qt's clipboard (XFixes selection events)
// and this application's own copies are written through it; reading other applications' copies
// goes through X11SelectionReader on a thread of its own, so that no owner can stall the main
// thread, over one connection that the reads share as long as each ends cleanly. Representations
// are MIME types (X11 targets): the application's type names map to them through
// X11ClipboardFormats, every other target keeps its name.
class X11Pasteboard final : public Pasteboard {
public:
    explicit X11Pasteboard(QClipboard *clipboard);
    // Cancels a read under way and waits for it to end.
    ~X11Pasteboard() override;
    X11Pasteboard(const X11Pasteboard &) = delete;
    X11Pasteboard &operator=(const X11Pasteboard &) = delete;

    qint64 changeCount() const override { return m_changeCount; }
    void setChangeHandler(std::function<void()> handler) override;
    QFuture<void> read(std::function<void(Reader &)> read) override;
    bool write(const QList<Representation> &representations) override;
    bool readsOtherApplications() const override;

    // Gives the PRIMARY selection the contents this application last wrote to the clipboard,
    // for the terminals that paste only PRIMARY. False when the clipboard holds another
    // application's copy or PRIMARY was not taken. The change count stays: it follows only the
    // clipboard.
    bool copyClipboardToPrimary();

private:
    QClipboard *m_clipboard;
    qint64 m_changeCount = 0;
    std::function<void()> m_changeHandler;
    QMetaObject::Connection m_changed;
    std::atomic_bool m_cancelled = false;
    // Touched only by the read under way.
    std::unique_ptr<X11SelectionConnection> m_selection;
    QThreadPool m_readingThread;
};
