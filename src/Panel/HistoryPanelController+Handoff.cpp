#include "Panel/HistoryPanelController.h"

#include "Panel/HistoryPanel.h"
#include "Platform/Interfaces/DesktopOpener.h"
#include "Platform/Process/Defaults.h"
#include "Platform/Support/Async.h"
#include "Platform/Support/Logging.h"
#include "Platform/Support/WhileAlive.h"
#include "Services/FileCheck.h"
#include "Services/PasteService.h"
#include "Support/AppCommand.h"
#include "Support/Preferences.h"
#include "Support/SessionTexts.h"
#include "UI/Detail/NoticeWindowController.h"
#include "UI/HistoryNotice.h"
#include "UI/HistoryViewModel.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <qcoro/qcorotimer.h>

using namespace std::chrono_literals;

namespace {

// The pause between giving the previous window the focus and pasting into it, so that the
// window is ready for the keystroke.
constexpr auto kPasteDelay = 90ms;

const QString permissionsPage = QStringLiteral("permissions");

} // namespace

std::function<void(const ClipItem &)> HistoryPanelController::startsTask(HandOff handOff)
{
    return [controller = QPointer(this), handOff](const ClipItem &item) {
        if (!controller)
            return;
        Async::onMainThread(
            [controller, handOff, item] { return (controller.data()->*handOff)(item); }, lcPaste());
    };
}

QCoro::Task<> HistoryPanelController::pasteItem(ClipItem item)
{
    if (!co_await passesFileGuard(item))
        co_return;
    // Kept as a value: a showing while this task waits cannot change where it pastes.
    const std::optional<WindowActivation::Handle> previous = m_previousWindow;
    hide();
    const PasteService::Written written
        = co_await Async::whileAlive(this, m_paste.copyToPasteboard(item));
    // No keystroke after a refused write: it would paste the other application's copy.
    if (written == PasteService::Written::refused)
        showRefusedWriteNotice();
    if (written != PasteService::Written::yes)
        co_return;
    // Read again now: a change in Settings while the panel showed counts.
    if (!m_defaults.boolValue(Preferences::autoPaste) || !m_system.isTrusted())
        co_return;
    if (!m_system.keystrokeReaches(previous)) {
        qCInfo(lcPaste,
            "No keystroke of ours reaches the window the panel opened over; the copy waits "
            "on the clipboard for the user's paste");
        const HistoryNotice notice = copiedOnlyNotice();
        m_model->showNotice(notice.message, notice.detail);
        co_return;
    }
    if (previous && !m_system.activation.isActive(*previous)
        && !m_system.activation.activate(*previous))
        qCInfo(lcPaste, "The window the panel opened over is gone; pasting where the focus is");
    co_await Async::whileAlive(this, QCoro::sleepFor(kPasteDelay));
    m_paste.sendPasteKeystroke();
}

QCoro::Task<> HistoryPanelController::copyItem(ClipItem item)
{
    if (!co_await passesFileGuard(item))
        co_return;
    hide();
    const PasteService::Written written
        = co_await Async::whileAlive(this, m_paste.copyToPasteboard(item));
    if (written == PasteService::Written::refused)
        showRefusedWriteNotice();
}

QCoro::Task<> HistoryPanelController::showInFolder(ClipItem item)
{
    const std::optional<QList<QUrl>> files = co_await filesForAction(item);
    if (!files)
        co_return;
    hide();
    m_system.opener.showItems(*files);
}

QCoro::Task<> HistoryPanelController::openFiles(ClipItem item)
{
    const std::optional<QList<QUrl>> files = co_await filesForAction(item);
    if (!files)
        co_return;
    hide();
    for (const QUrl &file : *files)
        m_system.opener.openUrl(file);
}

void HistoryPanelController::openLink(const ClipItem &item)
{
    const QUrl url(item.text.value_or(QString()).trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return;
    hide();
    m_system.opener.openUrl(url);
}

void HistoryPanelController::grantAccessibility()
{
    hide();
    m_system.promptForTrust();
    m_defaults.setString(Preferences::settingsPage, permissionsPage);
    AppCommand(AppCommand::openSettings).send(m_notifications);
}

QCoro::Task<bool> HistoryPanelController::passesFileGuard(ClipItem item)
{
    if (item.kind != ClipKind::file)
        co_return true;
    co_return (co_await filesForAction(std::move(item))).has_value();
}

QCoro::Task<std::optional<QList<QUrl>>> HistoryPanelController::filesForAction(ClipItem item)
{
    // Off the main thread: a look at a path on a slow or hung mount must not freeze the panel.
    const std::optional<QList<QUrl>> existing = co_await Async::whileAlive(this,
        Async::detached(
            Async::Priority::userInitiated, [item] { return item.checkFilesForAction(); }));
    if (!existing) {
        // Undecidable: act on every stored path and let the desktop report what is missing.
        QList<QUrl> all;
        for (const QString &path : item.fileURLs())
            all.append(QUrl::fromLocalFile(path));
        co_return all;
    }
    m_fileCheck.record(item, *existing);
    if (existing->isEmpty()) {
        showMissingFilesNotice(item);
        co_return std::nullopt;
    }
    co_return existing;
}

void HistoryPanelController::showRefusedWriteNotice()
{
    const HistoryNotice notice {
        QStringLiteral("Another application took the clipboard"), QStringLiteral("try again")};
    // The model's notice ends it on time; shown by hand, as the panel has hidden.
    m_model->showNotice(notice.message, notice.detail);
    if (m_panel)
        m_notices->show(notice, m_panel->geometry(), m_panel->screen());
}

HistoryNotice HistoryPanelController::copiedOnlyNotice() const
{
    // Asked after the panel hid, when the window the user came back to has the keyboard again.
    const std::optional<QString> target
        = m_system.frontmostApplication ? m_system.frontmostApplication() : std::nullopt;
    return {SessionTexts::copiedOnlyNotice(TerminalApplications::pasteKey(target)), std::nullopt};
}

void HistoryPanelController::showMissingFilesNotice(const ClipItem &item)
{
    const QStringList paths = item.fileURLs();
    if (paths.size() == 1) {
        const QString name = QFileInfo(QDir::cleanPath(paths.first())).fileName();
        m_model->showNotice(u'\u201C' + name + QStringLiteral("\u201D has moved or been deleted"),
            QStringLiteral("since you copied it"));
    } else {
        m_model->showNotice(QStringLiteral("Those files have moved or been deleted"),
            QStringLiteral("since you copied them"));
    }
}
