/*
 * Holds one offer and builds its texts afresh on each read, so none can go stale. One shared
 * signal tells listeners to read them all again.
 */
#include "Updates/UpdateOfferModel.h"

#include "Platform/Support/LocaleFormat.h"

UpdateOfferModel::UpdateOfferModel(UpdateOffer offer, QObject *parent)
    : QObject(parent)
    , m_offer(std::move(offer))
{
}

void UpdateOfferModel::setOffer(const UpdateOffer &offer)
{
    // An equal offer, compared field by field, emits nothing, so bindings do not run again.
    if (m_offer == offer)
        return;
    m_offer = offer;
    Q_EMIT offerChanged();
}

QString UpdateOfferModel::title() const
{
    return QStringLiteral("Sorrelwick %1 is ready").arg(m_offer.version);
}

QString UpdateOfferModel::subtitle() const
{
    const QString stays = QStringLiteral("You have %1. Your history, pins, and permissions stay as "
                                         "they are.")
                              .arg(m_offer.currentVersion);
    if (m_offer.contentLength == 0)
        return stays;
    // arg() fills only this second text, so a percent mark in the version stays untouched.
    return stays
        + QStringLiteral(" %1 download.").arg(LocaleFormat::megabytes(m_offer.contentLength));
}

QString UpdateOfferModel::notesHtml() const
{
    return m_offer.releaseNotesHtml.value_or(QString());
}

QString UpdateOfferModel::installTitle() const
{
    return m_offer.isInstallable ? QStringLiteral("Install update")
                                 : QStringLiteral("Download update");
}
