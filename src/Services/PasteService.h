#pragma once

#include "Models/ClipItem.h"
#include "Platform/Interfaces/Pasteboard.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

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
    enum class Written {
        yes,
        // The item had nothing to write.
        nothing,
        // The clipboard did not take it: another application took the clipboard at the same
        // time. Pasting now would paste that application's copy.
        refused,
    };

    // The most text a paste into one of the application's fields takes.
    static constexpr qsizetype fieldPasteLimit = 1024 * 1024;

    PasteService(ClipboardMonitor &monitor, HistoryStore &history, PasteKeystroke &keystroke,
        QObject *parent = nullptr);

    // Writes the item, completed with its blobs from the database, and moves it to the top of
    // the history when it was written; otherwise the clipboard keeps its contents. When the
    // service is destroyed while it reads the item, nothing is written and the task throws
    // Async::OwnerGone.
    QCoro::Task<Written> copyToPasteboard(ClipItem item);
    // The clipboard's text, as a paste into one of the application's own fields takes it:
    // read on the clipboard's reading thread within its deadlines, never by the main thread.
    // None without text or when the owner does not deliver it in time.
    QCoro::Task<std::optional<QString>> readTextForField();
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
