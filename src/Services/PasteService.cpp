#include "Services/PasteService.h"

#include "Platform/Interfaces/PasteKeystroke.h"
#include "Platform/Support/Async.h"
#include "Platform/Support/Logging.h"
#include "Platform/Support/WhileAlive.h"
#include "Services/ClipboardMonitor.h"
#include "Services/HistoryStore.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <qcoro/qcorofuture.h>

#include <memory>
#include <optional>
#include <utility>

namespace {

using Representation = Pasteboard::Representation;

Representation representation(const char *type, QByteArray data = {})
{
    return {QString::fromLatin1(type), std::move(data)};
}

Representation internalMarker()
{
    return representation(ClipboardMonitor::internalMarker);
}

QList<Representation> textRepresentations(const ClipItem &item)
{
    if (!item.text)
        return {};
    QList<Representation> written {internalMarker()};
    if (item.rtfData)
        written.append(representation(PasteboardType::rtf, *item.rtfData));
    if (item.htmlData)
        written.append(representation(PasteboardType::html, *item.htmlData));
    written.append(representation(PasteboardType::string, item.text->toUtf8()));
    return written;
}

QList<Representation> htmlRepresentations(const ClipItem &item)
{
    if (!item.htmlData)
        return {};
    QList<Representation> written {
        internalMarker(), representation(PasteboardType::html, *item.htmlData)};
    if (item.text)
        written.append(representation(PasteboardType::string, item.text->toUtf8()));
    return written;
}

// Without the marker: the change count alone keeps the monitor from reading it back. The paths
// as plain text come last, as file managers offer them, so that a text field or a terminal,
// which take no file list, paste the paths.
QList<Representation> fileRepresentations(const ClipItem &item)
{
    QByteArray uriList;
    QByteArray copiedFiles("copy");
    QStringList paths;
    for (const QString &path : item.fileURLs()) {
        const QByteArray url = QUrl::fromLocalFile(path).toEncoded();
        uriList += url + "\r\n";
        copiedFiles += '\n' + url;
        paths.append(path);
    }
    if (uriList.isEmpty())
        return {};
    return {representation(PasteboardType::fileURL, uriList),
        representation(PasteboardType::copiedFiles, copiedFiles),
        representation(PasteboardType::string, paths.join(u'\n').toUtf8())};
}

// An empty file counts as unreadable: written, it would offer a PNG with nothing behind it.
std::optional<QByteArray> readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

} // namespace

PasteService::PasteService(
    ClipboardMonitor &monitor, HistoryStore &history, PasteKeystroke &keystroke, QObject *parent)
    : QObject(parent)
    , m_monitor(monitor)
    , m_history(history)
    , m_keystroke(keystroke)
{
}

QCoro::Task<PasteService::Written> PasteService::copyToPasteboard(ClipItem item)
{
    // Items of the history's list carry no RTF or HTML. The service may go while the reads
    // run (at the end of the process): then nothing is written.
    const ClipItem complete = co_await Async::whileAlive(this, m_history.withBlobs(item));
    const Representations representations
        = co_await Async::whileAlive(this, representationsOf(complete));

    // Nothing may suspend from the write to the resynchronisation: a tick of the monitor in
    // between would read this write back as a new copy. A refused write leaves the clipboard to
    // the copy that outran it, which is still to be read.
    Pasteboard &pasteboard = m_monitor.pasteboard();
    const Written written = representations.isEmpty() ? Written::nothing
        : pasteboard.write(representations)           ? Written::yes
                                                      : Written::refused;
    if (written != Written::refused)
        m_monitor.setLastChangeCount(pasteboard.changeCount());

    switch (written) {
    case Written::yes:
        m_history.markUsed(complete);
        break;
    case Written::nothing:
        qCWarning(lcPaste, "Nothing to write for clip %s.", qUtf8Printable(complete.id));
        break;
    case Written::refused:
        qCWarning(lcPaste,
            "Could not put clip %s on the clipboard: another application took it at the same "
            "time.",
            qUtf8Printable(complete.id));
        break;
    }
    co_return written;
}

QCoro::Task<std::optional<QString>> PasteService::readTextForField()
{
    auto text = std::make_shared<std::optional<QString>>();
    QFuture<void> reading = m_monitor.pasteboard().read([text](Pasteboard::Reader &reader) {
        try {
            *text = reader.string(fieldPasteLimit);
        } catch (const Pasteboard::OwnerTimedOut &) {
        }
    });
    co_await reading;
    co_return *text;
}

void PasteService::sendPasteKeystroke()
{
    m_keystroke.send();
}

QCoro::Task<PasteService::Representations> PasteService::representationsOf(
    const ClipItem &item) const
{
    switch (item.kind) {
    case ClipKind::text:
    case ClipKind::command:
        co_return textRepresentations(item);
    case ClipKind::html:
        co_return htmlRepresentations(item);
    case ClipKind::image:
        co_return co_await imageRepresentations(item);
    case ClipKind::file:
        co_return fileRepresentations(item);
    }
    co_return Representations {};
}

QCoro::Task<PasteService::Representations> PasteService::imageRepresentations(
    const ClipItem &item) const
{
    const std::optional<QString> path
        = item.imagePath ? m_history.imageFilePath(*item.imagePath) : std::nullopt;
    if (!path)
        co_return Representations {};
    std::optional<QByteArray> png = co_await Async::detached(
        Async::Priority::userInitiated, [path = *path] { return readWholeFile(path); });
    if (!png)
        co_return Representations {};
    co_return Representations {
        internalMarker(), representation(PasteboardType::png, std::move(*png))};
}
