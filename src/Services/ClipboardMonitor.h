#pragma once

#include "Platform/Interfaces/Pasteboard.h"
#include "Services/ClipProcessor.h"
#include "Services/RawClip.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

class Workspace;
struct RunningApplication;

// Notices every new copy on the general clipboard and reads it while recording is on: a change
// the clipboard announces is polled for at once unless the last read began less than an interval
// ago, and then an interval after that read; a clipboard that may leave changes unannounced is
// also polled by a timer. Each new copy that is not marked as concealed, transient,
// auto-generated or this application's own is read in its best representation and handed to the
// capture callback. Lives on the main thread; the clipboard is read on the clipboard's reading
// thread, and the result comes back to the main thread.
class ClipboardMonitor final : public QObject {
    Q_OBJECT

public:
    enum class AccessState { allowed, willAsk, denied };
    Q_ENUM(AccessState)

    using CaptureCallback = std::function<void(const RawClip &)>;
    // The readable text of an HTML document; none when it has none. Called on any thread.
    using HtmlReader = std::function<std::optional<QString>(const QString &html)>;

    // Declared on everything the application writes to the clipboard except file lists.
    static constexpr auto internalMarker = "io.quillhaven.sorrelwick.internal";
    // A copy offering any of these is never read.
    static const QStringList &excludedTypes();
    // Image types in order of preference.
    static const QStringList &imageTypes();
    // Text is read up to this many bytes: what the first million characters that processing
    // keeps take in any script (16 bytes a character covers four code points of four bytes).
    static constexpr qsizetype maxTextBytes = ClipProcessor::textLimit * 16;
    static constexpr std::chrono::milliseconds interval {350};

    // Starts stopped, with the clipboard's current change count as the last one seen. Where
    // changes may go unannounced, the timer polls every pollInterval after the last poll.
    ClipboardMonitor(Pasteboard &pasteboard, const Workspace &workspace, HtmlReader readableText,
        std::chrono::milliseconds pollInterval = interval, QObject *parent = nullptr);

    // Begins polling and keeps onCapture; while running it does nothing and keeps the callback
    // it has. Copies made while the monitor was stopped are never read.
    void start(CaptureCallback onCapture);
    void stop();
    bool isRunning() const { return m_isRunning; }
    // Whether a copy is being read; no other read starts meanwhile.
    bool isReading() const { return m_isReading; }

    Pasteboard &pasteboard() const { return m_pasteboard; }
    // The change count last seen. Whoever writes to the clipboard moves it past the write so
    // that the write is not read back as a copy.
    qint64 lastChangeCount() const { return m_lastChangeCount; }
    void setLastChangeCount(qint64 changeCount) { m_lastChangeCount = changeCount; }

    // Whether copies made in other applications can be read; computed on every call.
    AccessState accessState() const;
    // Says in the log when copies cannot be read, so that recording nothing is never silent.
    void logAccessState() const;

    // One poll: starts reading the clipboard when its change count moved since the last one
    // seen and no read is under way.
    void tick();

private:
    // An announced change is read at once, but never sooner than interval after the last
    // read began: a burst of copies is still read at most once an interval.
    void changeAnnounced();
    // Where every change is announced, a change not read yet is polled for an interval after
    // the last read began; otherwise the polling timer finds it.
    void pollWhenDue();
    void finishReading(qint64 changeCount, const std::optional<RunningApplication> &source,
        std::optional<RawClip::Payload> payload);

    // The reading rules, run on the clipboard's reading thread.
    static std::optional<RawClip::Payload> readCopy(
        Pasteboard::Reader &reader, const HtmlReader &readableText);
    static std::optional<RawClip::Payload> readContents(
        Pasteboard::Reader &reader, const QSet<QString> &types, const HtmlReader &readableText);
    static std::optional<RawClip::Payload> readFiles(
        Pasteboard::Reader &reader, const QSet<QString> &types);
    static std::optional<RawClip::Payload> readImage(
        Pasteboard::Reader &reader, const QSet<QString> &types, const HtmlReader &readableText);
    // What the rules after the image would read, so that a copy whose image cannot be decoded
    // still keeps its text.
    static std::optional<std::variant<RawClip::Text, RawClip::Html>> readBesideImage(
        Pasteboard::Reader &reader, const QSet<QString> &types, const HtmlReader &readableText);
    static std::optional<RawClip::Text> readText(
        Pasteboard::Reader &reader, const QSet<QString> &types);
    // The bytes of a rich form offered beside the text, when they are whole within limit.
    static std::optional<QByteArray> richForm(
        Pasteboard::Reader &reader, const QSet<QString> &types, const char *type, qsizetype limit);
    // The HTML the copy offers, read up to its limit; nothing when it offers none or it is empty.
    static std::optional<Pasteboard::Data> htmlData(
        Pasteboard::Reader &reader, const QSet<QString> &types);
    static std::optional<RawClip::Payload> readHTML(
        Pasteboard::Reader &reader, const QSet<QString> &types, const HtmlReader &readableText);
    // Made with the read, off the main thread: summarising a large document takes seconds.
    static std::optional<QString> summary(const QByteArray &html, const HtmlReader &readableText);

    Pasteboard &m_pasteboard;
    const Workspace &m_workspace;
    HtmlReader m_readableText;
    qint64 m_lastChangeCount;
    std::chrono::milliseconds m_pollInterval;
    // Polls every m_pollInterval, or fires once for a change held back by the interval.
    QTimer m_timer;
    QElapsedTimer m_sinceLastRead;
    CaptureCallback m_onCapture;
    bool m_isRunning = false;
    bool m_pollsOnTimer = true;
    bool m_isReading = false;
};
