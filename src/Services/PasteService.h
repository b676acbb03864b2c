#pragma once

#include "Models/ClipItem.h"
#include "Platform/Pasteboard.h"

#include <QList>
#include <QObject>

#include <qcoro/qcorotask.h>

class ClipboardMonitor;
class HistoryStore;
class PasteKeystroke;

// Puts history items back on the clipboard, in the representations other applications read,
// and pastes them into the window the user works in. Lives on the main thread.
//
// Everything it writes except file lists carries the monitor's internal marker, and after every
// attempt the monitor's change count is moved past the clipboard's, so the monitor never records
// the application's own write as a new copy.
class PasteService final : public QObject {
    Q_OBJECT

public:
    PasteService(ClipboardMonitor &monitor, HistoryStore &history, PasteKeystroke &keystroke,
        QObject *parent = nullptr);

    // Writes the item, completed with its blobs from the database, and moves it to the top of
    // the history. False when there was nothing to write or the clipboard refused it; the
    // clipboard then keeps its contents.
    QCoro::Task<bool> copyToPasteboard(ClipItem item);
    // Posts the paste keystroke to the focused window; without trust it only logs that it skips.
    void sendPasteKeystroke();

private:
    using Representations = QList<Pasteboard::Representation>;

    // Empty when the item has nothing to write.
    QCoro::Task<Representations> representationsOf(const ClipItem &item) const;
    QCoro::Task<Representations> imageRepresentations(const ClipItem &item) const;

    ClipboardMonitor &m_monitor;
    HistoryStore &m_history;
    PasteKeystroke &m_keystroke;
};
