/*
 * Routes the updater's offer steps to the panel and translates the user's choice there into the
 * updater's answer. Bringing to front and dismissing also involve the base class, which handles
 * the status dialog.
 */
#include "Updates/BrandedUserDriver.h"

#include "Platform/Support/Logging.h"

#include <QStringDecoder>

namespace {

UpdateAnswer answerFor(UpdateChoice choice)
{
    switch (choice) {
    case UpdateChoice::install:
        return UpdateAnswer::install;
    case UpdateChoice::remindLater:
        // Reminding later has no answer of its own: it closes this offer without skipping the
        // version.
        return UpdateAnswer::dismiss;
    case UpdateChoice::skip:
        return UpdateAnswer::skip;
    }
    Q_UNREACHABLE();
    return UpdateAnswer::dismiss;
}

std::optional<QString> decodedUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // Asked only after the conversion to QString above, because decode() does its work lazily at
    // that point.
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

BrandedUserDriver::BrandedUserDriver(const Setup &setup, QObject *parent)
    : StandardUserDriver(setup.engine, parent)
    , m_panel(setup.engine, setup.defaults, setup.opener)
    , m_currentVersion(setup.currentVersion)
{
}

void BrandedUserDriver::presentOffer(
    const UpdateRelease &release, std::function<void(UpdateAnswer)> reply)
{
    const UpdateOffer offer {
        .version = release.version,
        .currentVersion = m_currentVersion,
        .contentLength = release.archive ? quint64(release.archive->length) : 0,
        .releaseNotesHtml = release.notesHtml,
        .isInstallable = !release.isInformationOnly(),
    };
    m_panel.show(offer, [reply = std::move(reply)](UpdateChoice choice) {
        // Calling an empty std::function would throw.
        if (reply)
            reply(answerFor(choice));
    });
}

void BrandedUserDriver::showReleaseNotes(const QByteArray &html)
{
    m_panel.setReleaseNotes(decodedUtf8(html));
}

void BrandedUserDriver::showReleaseNotesFailed(const QString &reason)
{
    // Only logged: the panel is not told, so the offer stays as it is.
    qCWarning(lcUpdates, "Sorrelwick: release notes failed to download: %s", qPrintable(reason));
}

void BrandedUserDriver::showUpdateInFocus()
{
    // False means the panel had nothing to raise, so the status dialog gets the request.
    if (!m_panel.bringToFront())
        StandardUserDriver::showUpdateInFocus();
}

void BrandedUserDriver::dismissUpdateInstallation()
{
    m_panel.dismiss();
    StandardUserDriver::dismissUpdateInstallation();
}
