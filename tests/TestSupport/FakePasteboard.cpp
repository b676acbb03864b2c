/*
 * Keeps one list of offers in memory and lets a reader look through it. A test's copy and a write
 * that is not refused take the same path: the offers are replaced, the change count goes up, and
 * then the change handler runs. A read counts itself, builds a reader over the current offers and
 * runs the callback before it returns, so its future is already finished.
 */
#include "TestSupport/FakePasteboard.h"

#include "Platform/Clipboard/UriList.h"

namespace {

// Refers to the pasteboard's own list, so it must not outlive the read that made it.
class OfferReader final : public Pasteboard::Reader {
public:
    OfferReader(const QList<FakePasteboard::Offer> &offers, bool bridged)
        : m_offers(offers)
        , m_bridged(bridged)
    {
    }

    bool ownerIsSessionBridge() override { return m_bridged; }

    QStringList types() override
    {
        QStringList types;
        for (const FakePasteboard::Offer &offer : m_offers)
            types.append(offer.type);
        return types;
    }

    // The fake's own names are the types.
    QStringList formats() override { return types(); }

    // The first offer of the type decides; a later duplicate is not reached. With 10 bytes offered
    // and a limit of 4, the result carries the first 4 bytes and the full size 10, which tells the
    // caller that data was cut.
    std::optional<Pasteboard::Data> data(const QString &type, qsizetype limit) override
    {
        for (const FakePasteboard::Offer &offer : m_offers) {
            if (offer.type != type)
                continue;
            // Tested before the data, so a stalling offer throws even when it has bytes.
            if (offer.stalls)
                throw Pasteboard::OwnerTimedOut(type);
            if (!offer.data)
                return std::nullopt;
            return Pasteboard::Data {
                offer.data->first(std::min(limit, offer.data->size())), offer.data->size()};
        }
        return std::nullopt;
    }

    // The plain-text type's data as UTF-8.
    std::optional<QString> string(qsizetype limit) override
    {
        const std::optional<Pasteboard::Data> text
            = data(QString::fromLatin1(PasteboardType::string), limit);
        if (!text)
            return std::nullopt;
        return QString::fromUtf8(text->bytes);
    }

    // The local files of the file-URL type's data read as a text/uri-list.
    QList<QUrl> fileURLs() override
    {
        // Reads at most 1 << 20 = 1048576 bytes of the list; a missing offer is parsed as an empty
        // list.
        const std::optional<Pasteboard::Data> list
            = data(QString::fromLatin1(PasteboardType::fileURL), 1 << 20);
        return UriList::localFiles(list ? list->bytes : QByteArray());
    }

private:
    const QList<FakePasteboard::Offer> &m_offers;
    bool m_bridged;
};

} // namespace

void FakePasteboard::copy(QList<Offer> offers)
{
    copyUnannounced(std::move(offers));
    if (m_changeHandler)
        m_changeHandler();
}

void FakePasteboard::copyUnannounced(QList<Offer> offers)
{
    m_offers = std::move(offers);
    // Raised after the contents are in place and before copy() calls the handler, so a handler
    // sees both new.
    ++m_changeCount;
}

void FakePasteboard::setChangeHandler(std::function<void()> handler)
{
    m_changeHandler = std::move(handler);
}

QFuture<void> FakePasteboard::read(std::function<void(Reader &)> read)
{
    ++m_reads;
    OfferReader reader(m_offers, m_bridged);
    read(reader);
    return QtFuture::makeReadyFuture();
}

bool FakePasteboard::write(const QList<Representation> &representations)
{
    // Recorded before the refusal, so writes() also shows the writes that failed.
    m_writes.append(representations);
    if (m_refusesWrites)
        return false;
    QList<Offer> offers;
    for (const Representation &representation : representations)
        offers.append({representation.type, representation.data});
    copy(std::move(offers));
    return true;
}
