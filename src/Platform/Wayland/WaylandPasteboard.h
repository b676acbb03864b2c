#pragma once

#include "Platform/Interfaces/Pasteboard.h"
#include "Platform/Wayland/WaylandClipboardConnection.h"

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <chrono>

// The Wayland selection, through the compositor's data-control protocol on a connection of our
// own (WaylandClipboardConnection): every new selection of another client is one change,
// announced without polling; reads go through WaylandOfferReader on a thread of the
// pasteboard's own, so that no owner can stall the main thread; a write is a data source that
// the connection serves for as long as it is the selection. Representations are MIME types
// mapped as on X11 (ClipboardFormats).
class WaylandPasteboard final : public QObject, public Pasteboard {
    Q_OBJECT

public:
    // How long the start waits for the compositor, and a write for it to take the selection.
    static constexpr std::chrono::milliseconds startLimit {2000};
    static constexpr std::chrono::milliseconds writeLimit {1000};

    explicit WaylandPasteboard(QObject *parent = nullptr);
    // Cancels a read under way and waits for it to end.
    ~WaylandPasteboard() override;

    // Connects to the compositor; anything but ready leaves this pasteboard unusable.
    WaylandClipboardConnection::Start start();

    qint64 changeCount() const override { return m_changeCount; }
    void setChangeHandler(std::function<void()> handler) override;
    bool announcesEveryChange() const override { return true; }
    QFuture<void> read(std::function<void(Reader &)> read) override;
    bool write(const QList<Representation> &representations) override;
    bool readsOtherApplications() const override { return true; }

    // Offers PRIMARY the contents this application last wrote to the clipboard, while they are
    // still the clipboard's. The change count stays: it follows only the clipboard.
    bool copyClipboardToPrimary();

    // The connection, for the toplevels (which one is activated) and the virtual keyboard it
    // also serves.
    WaylandClipboardConnection &connection() { return m_connection; }

Q_SIGNALS:
    // The compositor closed the connection or went away (once, on the main thread); the
    // pasteboard reads and writes nothing from then on.
    void connectionLost(const QString &reason);

private:
    void countChange();

    std::atomic<qint64> m_changeCount = 0;
    std::function<void()> m_changeHandler;
    QList<WaylandClipboardConnection::Format> m_lastWritten;
    std::atomic_bool m_cancelled = false;
    QThreadPool m_readingThread;
    // Last: destroyed first, so that no callback of its thread outlives the members above.
    WaylandClipboardConnection m_connection;
};
