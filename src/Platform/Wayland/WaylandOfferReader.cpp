/*
 * Answers one read from a single offer, fetched on the first question and kept in m_offer. A
 * transfer checks the format, asks the connection for a pipe and drains it. Timeouts and
 * cancelling leave as exceptions, other failures as no data.
 */
#include "Platform/Wayland/WaylandOfferReader.h"

#include "Platform/Support/Logging.h"
#include "Platform/Wayland/WaylandPipe.h"

#include <cerrno>
#include <cstring>

WaylandOfferReader::WaylandOfferReader(
    WaylandClipboardConnection &connection, const std::atomic_bool &cancelled)
    : m_connection(connection)
    , m_cancelled(cancelled)
{
}

const QStringList &WaylandOfferReader::offeredFormats()
{
    if (!m_offer)
        m_offer = m_connection.currentOffer();
    return m_offer->mimeTypes;
}

std::optional<Pasteboard::Data> WaylandOfferReader::transfer(const QString &format, qsizetype limit)
{
    // This call also fills m_offer, which the receive below dereferences.
    if (!offeredFormats().contains(format))
        return std::nullopt;
    const int fd = m_connection.receive(m_offer->serial, format, idleLimit);
    if (fd < 0)
        return std::nullopt;
    Pasteboard::Data data;
    switch (WaylandPipe::readAll(fd, limit, {idleLimit, totalLimit, m_cancelled}, data)) {
    case WaylandPipe::ReadEnd::timedOut:
        throw Pasteboard::OwnerTimedOut(format);
    case WaylandPipe::ReadEnd::cancelled:
        throw Cancelled();
    case WaylandPipe::ReadEnd::failed:
        // errno is still the read's own: readAll restores it after closing fd.
        qCWarning(lcMonitor, "Could not read %s from the Wayland clipboard: %s",
            qUtf8Printable(format), std::strerror(errno));
        return std::nullopt;
    case WaylandPipe::ReadEnd::complete:
    // With a limit of 10 and 12 bytes read, bytes holds 10 and size says 12.
    case WaylandPipe::ReadEnd::atLimit:
        break;
    }
    return data;
}
