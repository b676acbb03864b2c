#pragma once

#include "Platform/Interfaces/Pasteboard.h"

#include <QObject>

#include <memory>
#include <optional>

class QClipboard;
class WaylandClipboardConnection;
class WaylandPasteboard;
class X11Pasteboard;

// The clipboard of this desktop session, chosen at the start: in a Wayland session whose
// compositor offers data control (and whose XWayland the application's windows run on), the
// Wayland selection itself (WaylandPasteboard); otherwise
// the X11 CLIPBOARD selection (X11Pasteboard), which under XWayland holds only what the
// compositor passes on. When the compositor's connection ends, it goes on with the X11 one for
// the rest of the run. Every choice and change is said once in the "monitor" log.
//
// While the Wayland selection is read, an X11 application's copy that the compositor does not
// pass on to it (KWin passes only a focused X11 client's, sway only while an X11 window has the
// focus) is read from X11; what X11 receives from the compositor is a mirror of the Wayland
// selection and no copy, and the Wayland change that mirrors the last X11 copy is none either.
class SessionPasteboard final : public QObject, public Pasteboard {
    Q_OBJECT

public:
    enum class Kind {
        // The X11 selection: an X11 session, a Wayland one whose compositor offers no data
        // control, or one whose compositor connection ended.
        x11Selection,
        // The Wayland selection through the compositor's data-control protocol.
        waylandDataControl,
    };
    Q_ENUM(Kind)

    explicit SessionPasteboard(QClipboard *clipboard, QObject *parent = nullptr);
    ~SessionPasteboard() override;

    // Which clipboard is read and written now.
    Kind kind() const { return m_kind; }

    qint64 changeCount() const override;
    void setChangeHandler(std::function<void()> handler) override;
    bool announcesEveryChange() const override;
    QFuture<void> read(std::function<void(Reader &)> read) override;
    bool write(const QList<Representation> &representations) override;
    bool readsOtherApplications() const override;

    // Gives the PRIMARY selection the contents this application last wrote to the clipboard,
    // for the terminals that paste only PRIMARY; false when it could not.
    bool copyClipboardToPrimary();

    // While the Wayland selection is read, the app_id of the toplevel window the compositor has
    // activated (empty when it names none), where the compositor tells; otherwise none.
    std::optional<QString> activatedWaylandAppId() const;
    // Whether the compositor names the toplevel window it has activated (activatedWaylandAppId()
    // can answer), while the Wayland selection is read; otherwise false.
    bool tellsActivatedWaylandWindow() const;
    // While the Wayland selection is read, the compositor's connection, which also activates
    // toplevels and types the paste chord; otherwise nullptr.
    WaylandClipboardConnection *waylandConnection() const;

Q_SIGNALS:
    // The kind changed (the compositor's connection ended: from then on the X11 selection).
    void kindChanged(SessionPasteboard::Kind kind);

private:
    Pasteboard &active() const;
    void fallBackToX11(const QString &reason);
    // Both selections' changes while the Wayland one is read (SessionPasteboard+X11Copies.cpp).
    void x11OwnerChanged();
    void waylandSelectionChanged();
    bool mirrorsLastX11Copy() const;
    void countDataControlChange(bool fromX11);

    std::unique_ptr<X11Pasteboard> m_x11;
    std::unique_ptr<WaylandPasteboard> m_wayland;
    Kind m_kind = Kind::x11Selection;
    // What the X11 count adds up to after a change of kind, so that the count never goes back.
    qint64 m_x11CountBase = 0;
    // While the Wayland selection is read: the changes of both selections that are copies, counted
    // on the main thread; whether the last was an X11 copy (read from X11), and its owner window.
    qint64 m_dataControlCount = 0;
    bool m_lastChangeFromX11 = false;
    quint32 m_lastX11CopyOwner = 0;
    bool m_writing = false;
    std::function<void()> m_changeHandler;
};
