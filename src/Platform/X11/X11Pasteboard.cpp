#include "Platform/X11/X11Pasteboard.h"

#include "Platform/X11/X11ClipboardFormats.h"
#include "Platform/X11/X11SelectionConnection.h"
#include "Platform/X11/X11SelectionReader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

X11Pasteboard::X11Pasteboard(QClipboard *clipboard)
    : m_clipboard(clipboard)
    , m_changed(QObject::connect(clipboard, &QClipboard::dataChanged, [this] {
        ++m_changeCount;
        if (m_changeHandler)
            m_changeHandler();
    }))
{
    m_readingThread.setMaxThreadCount(1);
}

X11Pasteboard::~X11Pasteboard()
{
    QObject::disconnect(m_changed);
    m_cancelled = true;
    m_readingThread.waitForDone();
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
        contents->setData(X11ClipboardFormats::formatsOfType(representation.type).constFirst(),
            representation.data);
    m_clipboard->setMimeData(contents.release(), QClipboard::Clipboard);
    return m_clipboard->ownsClipboard();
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
