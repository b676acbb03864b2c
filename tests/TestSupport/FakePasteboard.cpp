#include "TestSupport/FakePasteboard.h"

#include "Platform/UriList.h"

void FakePasteboard::copy(QList<Offer> offers)
{
    m_offers = std::move(offers);
    ++m_changeCount;
}

QStringList FakePasteboard::types() const
{
    QStringList types;
    for (const Offer &offer : m_offers)
        types.append(offer.type);
    return types;
}

std::optional<QByteArray> FakePasteboard::data(const QString &type) const
{
    for (const Offer &offer : m_offers) {
        if (offer.type == type)
            return offer.data;
    }
    return std::nullopt;
}

std::optional<QString> FakePasteboard::string() const
{
    const std::optional<QByteArray> text = data(QString::fromLatin1(PasteboardType::string));
    if (!text)
        return std::nullopt;
    return QString::fromUtf8(*text);
}

QList<QUrl> FakePasteboard::fileURLs() const
{
    return UriList::localFiles(
        data(QString::fromLatin1(PasteboardType::fileURL)).value_or(QByteArray()));
}

bool FakePasteboard::write(const QList<Representation> &representations)
{
    m_writes.append(representations);
    QList<Offer> offers;
    for (const Representation &representation : representations)
        offers.append({representation.type, representation.data});
    copy(std::move(offers));
    return true;
}
