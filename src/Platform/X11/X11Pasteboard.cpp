#include "Platform/X11/X11Pasteboard.h"

#include "Platform/Clipboard/ClipboardFormats.h"
#include "Platform/Support/Logging.h"
#include "Platform/X11/X11SelectionConnection.h"
#include "Platform/X11/X11SelectionReader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace {

QtMessageHandler handlerBeforeWrite = nullptr;

// Qt's own warning about a selection it could not take: the write's caller says so itself.
void withoutOwnerWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && qstrcmp(context.category, "qt.qpa.clipboard") == 0
        && message.contains(u"Cannot set X11 selection owner"))
        return;
    handlerBeforeWrite(type, context, message);
}

} // namespace

X11Pasteboard::X11Pasteboard(QClipboard *clipboard)
    : m_clipboard(clipboard)
    , m_clipboardSignalsWereBlocked(clipboard->blockSignals(true))
    , m_owners([this](xcb_window_t owner) { ownerChanged(owner); })
{
    m_readingThread.setMaxThreadCount(1);
    m_lastOwner = m_owners.owner();
}

X11Pasteboard::~X11Pasteboard()
{
    m_clipboard->blockSignals(m_clipboardSignalsWereBlocked);
    m_cancelled = true;
    m_readingThread.waitForDone();
}

qint64 X11Pasteboard::changeCount() const
{
    if (!announcesEveryChange()) {
        const xcb_window_t owner = m_owners.owner();
        if (owner != m_lastOwner)
            ++m_changeCount;
        m_lastOwner = owner;
    }
    return m_changeCount;
}

void X11Pasteboard::ownerChanged(xcb_window_t owner)
{
    // Our own copies were counted as they were written.
    if (!X11ClipboardOwnerWatch::isThisProcess(owner))
        countChange();
}

void X11Pasteboard::countChange()
{
    ++m_changeCount;
    if (m_changeHandler)
        m_changeHandler();
}

void X11Pasteboard::setChangeHandler(std::function<void()> handler)
{
    m_changeHandler = std::move(handler);
}

QFuture<void> X11Pasteboard::read(std::function<void(Reader &)> read)
{
    return QtConcurrent::run(&m_readingThread, [this, read = std::move(read)] {
        if (!m_selection || !m_selection->isUsable())
            m_selection = std::make_unique<X11SelectionConnection>();
        // A server with every client slot taken refuses the connection; the next read asks
        // again.
        if (!m_selection->isUsable()) {
            qCWarning(lcMonitor,
                "Skipped reading the clipboard: the X server refused a new connection (xcb "
                "error %d).",
                xcb_connection_has_error(m_selection->get()));
            m_selection.reset();
            return;
        }
        X11SelectionReader reader(*m_selection, m_cancelled);
        try {
            read(reader);
        } catch (const X11SelectionReader::Cancelled &) {
        }
        if (!reader.leftConnectionReusable())
            m_selection.reset();
    });
}

bool X11Pasteboard::write(const QList<Representation> &representations)
{
    auto contents = std::make_unique<QMimeData>();
    for (const Representation &representation : representations)
        contents->setData(
            ClipboardFormats::formatsOfType(representation.type).constFirst(), representation.data);
    handlerBeforeWrite = qInstallMessageHandler(withoutOwnerWarning);
    m_clipboard->setMimeData(contents.release(), QClipboard::Clipboard);
    qInstallMessageHandler(handlerBeforeWrite);
    // Qt takes the selection with the time of the last event it saw, and the server ignores that
    // when another client took the selection later (a burst of copies); Qt then still says it
    // owns the clipboard. Only the server knows.
    const xcb_window_t owner = m_owners.owner();
    if (!X11ClipboardOwnerWatch::isThisProcess(owner))
        return false;
    m_lastOwner = owner;
    countChange();
    return true;
}

bool X11Pasteboard::copyClipboardToPrimary()
{
    const QMimeData *written
        = m_clipboard->ownsClipboard() ? m_clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    if (!written)
        return false;
    auto contents = std::make_unique<QMimeData>();
    for (const QString &format : written->formats())
        contents->setData(format, written->data(format));
    m_clipboard->setMimeData(contents.release(), QClipboard::Selection);
    return m_clipboard->ownsSelection();
}

bool X11Pasteboard::readsOtherApplications() const
{
    // Qt's other platforms either have no shared clipboard (offscreen, minimal) or, on Wayland,
    // only let the focused application read it.
    return QGuiApplication::platformName() == QLatin1String("xcb");
}
