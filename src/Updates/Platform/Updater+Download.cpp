/*
 * Carries an update cycle from the chosen release to the installed version. download() streams the
 * archive into a temporary file, downloadArrived() sorts the outcome, verify() checks the
 * signature off the main thread, and install() hands the file to the installer only when that
 * check succeeds. The steps follow each other through whileCycle() callbacks, so the chain stops
 * once the cycle has ended. The file belongs to m_cycle and lasts as long as it does.
 */
#include "Updates/Platform/Updater.h"

#include "Platform/Support/OffMainThread.h"
#include "Updates/Platform/Installer.h"
#include "Updates/Platform/UpdateSignature.h"
#include "Updates/Platform/UpdateTransfer.h"
#include "Updates/Platform/UserDriver.h"

#include <QDir>

namespace {

// The execute bit lets the owner enter the folder; without it no file could be made inside.
constexpr QFile::Permissions ownerOnlyFolder
    = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

} // namespace

void Updater::download(const UpdateRelease &release)
{
    m_setup.driver.showDownloading(cancelling());
    const QString folder = QDir(m_setup.layout.dataFolder).filePath(QStringLiteral("updates"));
    if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, ownerOnlyFolder)) {
        failUpdate(QStringLiteral("The download stopped: %1 cannot be written.").arg(folder));
        return;
    }
    // A temporary file is made 0600 and removed when the cycle lets go of it.
    auto archive = std::make_unique<QTemporaryFile>(
        QDir(folder).filePath(QStringLiteral("sorrelwick-XXXXXX.download")));
    if (!archive->open()) {
        failUpdate(QStringLiteral("The download stopped: %1.").arg(archive->errorString()));
        return;
    }
    // The cycle owns the file before the transfer starts, because the transfer keeps a plain
    // pointer to it as its sink.
    m_cycle->archive = std::move(archive);
    // The length is exact: an archive announced with 5000 bytes fails at 4999 as well as at 5001.
    m_cycle->transfer = startTransfer(
        release.archive->url, release.archive->length, true, m_cycle->archive.get());
    connect(m_cycle->transfer, &UpdateTransfer::progressed, this,
        whileCycle([this](qint64 received, qint64 total) {
            m_setup.driver.showDownloadProgress(received, total);
        }));
    // The release is captured by value, since finished() comes after this call has returned.
    connect(m_cycle->transfer, &UpdateTransfer::finished, this,
        whileCycle([this, release] { downloadArrived(release); }));
}

void Updater::downloadArrived(const UpdateRelease &release)
{
    const UpdateTransfer &transfer = *m_cycle->transfer;
    switch (transfer.failure()) {
    case UpdateTransfer::Failure::none:
        verify(release);
        return;
    case UpdateTransfer::Failure::tooLarge:
    case UpdateTransfer::Failure::tooShort:
        failUpdate(QStringLiteral("The download has the wrong size."));
        return;
    case UpdateTransfer::Failure::refused:
    case UpdateTransfer::Failure::network:
    case UpdateTransfer::Failure::stalled:
        failUpdate(QStringLiteral("The download stopped: %1.").arg(transfer.reason()));
        return;
    }
}

void Updater::verify(const UpdateRelease &release)
{
    // The signature check gets only the path, so bytes still in this object's write buffer would
    // be missing from what it reads.
    if (!m_cycle->archive->flush()) {
        failUpdate(
            QStringLiteral("The download stopped: %1.").arg(m_cycle->archive->errorString()));
        return;
    }
    // The work on the other thread has its own copies of path, signature and key and touches
    // neither the updater nor the cycle, which may end meanwhile.
    runOffMainThread(
        this,
        [path = m_cycle->archive->fileName(), signature = release.archive->signature,
            key = m_setup.configuration.publicKeyBytes()] {
            return UpdateSignature::verifies(path, signature, key);
        },
        whileCycle([this, release](bool signedByUs) {
            if (signedByUs)
                install(release);
            else
                failUpdate(QStringLiteral("The download is not signed by Sorrelwick."));
        }));
}

void Updater::install(const UpdateRelease &release)
{
    m_setup.driver.showInstalling();
    // The cycle, and with it the archive file, stays until the callback ends it, unless something
    // else ends the cycle first.
    m_setup.installer.install(m_cycle->archive->fileName(), release,
        whileCycle([this, version = release.version](const std::optional<QString> &failure) {
            if (failure) {
                failUpdate(*failure);
                return;
            }
            // Not wrapped in whileCycle(): the cycle ends just below, and the user may choose to
            // relaunch long after. The pointer check covers an updater that is gone by then.
            m_setup.driver.showInstalled(version, [self = QPointer(this)] {
                if (self)
                    Q_EMIT self->relaunchRequested();
            });
            endCycle(std::nullopt);
        }));
}
