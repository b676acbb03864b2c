#pragma once

#include "Platform/Clipboard/MimeSelectionReader.h"
#include "Platform/Wayland/WaylandClipboardConnection.h"

#include <atomic>
#include <optional>

// One read of the Wayland selection: the offer's MIME types are the formats, and each transfer
// is the offer's receive into a pipe, read under MimeSelectionReader's deadlines and limits. The
// read keeps to the selection that was current at its first question: once another copy has
// come, the rest of it reads as not offered. Lives on one thread for the length of one read.
class WaylandOfferReader final : public MimeSelectionReader {
public:
    WaylandOfferReader(WaylandClipboardConnection &connection, const std::atomic_bool &cancelled);

    // Every application copies into the Wayland clipboard itself (an X11 one through XWayland,
    // whose window the X11 side names): no copy here is passed on by a bridge.
    bool ownerIsSessionBridge() override { return false; }

protected:
    const QStringList &offeredFormats() override;
    std::optional<Pasteboard::Data> transfer(const QString &format, qsizetype limit) override;

private:
    WaylandClipboardConnection &m_connection;
    const std::atomic_bool &m_cancelled;
    std::optional<WaylandClipboardConnection::Offer> m_offer;
};
