/*
 * Joins the clipboard connection to the pasteboard interface. Changes reported by the connection
 * raise an atomic count at once and reach the handler later through this object's event loop.
 * Reads run one after another on a pool of one thread, while writes go straight to the connection
 * and keep their formats for a later copy to PRIMARY.
 */
#include "Platform/Wayland/WaylandPasteboard.h"

#include "Platform/Clipboard/ClipboardFormats.h"
#include "Platform/Wayland/WaylandOfferReader.h"

#include <QtConcurrent/QtConcurrentRun>

namespace {

// The formats a representation is offered in: those X11 offers for it, but Latin-1 STRING,
// which would need its own encoding of the text.
QList<WaylandClipboardConnection::Format> formatsOf(
    const QList<Pasteboard::Representation> &representations)
{
    QList<WaylandClipboardConnection::Format> formats;
    for (const Pasteboard::Representation &representation : representations) {
        for (const QString &format : ClipboardFormats::formatsOfType(representation.type)) {
            if (format != u"STRING")
                formats.append({format, representation.data});
        }
    }
    return formats;
}

} // namespace

WaylandPasteboard::WaylandPasteboard(QObject *parent)
    : QObject(parent)
    , m_connection({
          .selectionChanged =
              [this] {
                  // Counted before the handler is queued, so by the time the handler runs the
                  // count may already include later changes.
                  ++m_changeCount;
                  QMetaObject::invokeMethod(
                      this,
                      [this] {
                          // Looked up when the queued call runs, so a handler replaced in the
                          // meantime is not called.
                          if (m_changeHandler)
                              m_changeHandler();
                      },
                      Qt::QueuedConnection);
              },
          .lost =
              [this](const QString &reason) {
                  QMetaObject::invokeMethod(
                      this, [this, reason] { Q_EMIT connectionLost(reason); },
                      Qt::QueuedConnection);
              },
      })
{
    m_readingThread.setMaxThreadCount(1);
    // Started now and kept: a thread started later, at the process's descriptor limit, could not
    // make its event dispatcher's wake-up pipe, which aborts the process.
    m_readingThread.setExpiryTimeout(-1);
    m_readingThread.start([] {});
}

WaylandPasteboard::~WaylandPasteboard()
{
    // The flag comes first so that a running read gives up early. The wait must end before the
    // members go, because the reader holds references to m_connection and m_cancelled.
    m_cancelled = true;
    m_readingThread.waitForDone();
}

WaylandClipboardConnection::Start WaylandPasteboard::start()
{
    return m_connection.start(startLimit);
}

void WaylandPasteboard::setChangeHandler(std::function<void()> handler)
{
    m_changeHandler = std::move(handler);
}

QFuture<void> WaylandPasteboard::read(std::function<void(Reader &)> read)
{
    return QtConcurrent::run(&m_readingThread, [this, read = std::move(read)] {
        WaylandOfferReader reader(m_connection, m_cancelled);
        try {
            // A cancelled read ends here, so its future finishes like that of a completed one.
            read(reader);
        } catch (const WaylandOfferReader::Cancelled &) {
        }
    });
}

bool WaylandPasteboard::write(const QList<Representation> &representations)
{
    QList<WaylandClipboardConnection::Format> formats = formatsOf(representations);
    if (!m_connection.setSelection(formats, false, writeLimit))
        return false;
    // Kept only once the selection is set: after a failed write, the formats of the last
    // successful one remain.
    m_lastWritten = std::move(formats);
    // Calls the handler directly, before write returns, unlike the queued call for the
    // connection's changes.
    countChange();
    return true;
}

bool WaylandPasteboard::copyClipboardToPrimary()
{
    // Without ownership m_lastWritten may be older than what the clipboard now holds, so nothing
    // is offered.
    return m_connection.ownsSelection()
        && m_connection.setSelection(m_lastWritten, true, writeLimit);
}

void WaylandPasteboard::countChange()
{
    ++m_changeCount;
    if (m_changeHandler)
        m_changeHandler();
}
