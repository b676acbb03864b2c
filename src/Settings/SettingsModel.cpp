/*
 * Holds the state behind the Settings window and keeps it in step with the services and the
 * history. A setter changes the field, announces it and passes the change to m_services; refresh
 * goes the other way and reads the services' values back in. Texts derived from several fields
 * have no storage, so the constructor chains the signals of their inputs to theirs. Clearing the
 * history is a coroutine that compares the items before and after to report what went.
 */
#include "Settings/SettingsModel.h"

#include "Platform/Support/AssignProperty.h"
#include "Platform/Support/Async.h"
#include "Platform/Support/LocaleFormat.h"
#include "Platform/Support/WhileAlive.h"
#include "Services/HistoryStore.h"
#include "Settings/SettingsLogging.h"
#include "Support/LaunchAtLoginFailure.h"
#include "Support/SettingsSaveFailure.h"
#include "UI/QmlOptional.h"
#include "UI/ThumbnailCache.h"

#include <QSet>

#include <algorithm>

// m_preferences and m_session are read through m_services, so the class must declare m_services
// before them: members are initialised in order of declaration, not in the order written here.
// Trust, clipboard access, launch at login and the shortcut are not read here but by refresh.
SettingsModel::SettingsModel(HistoryStore &history, std::shared_ptr<ThumbnailCache> thumbnails,
    SettingsServices services, SettingsPage page, QObject *parent)
    : QObject(parent)
    , m_history(history)
    , m_thumbnails(std::move(thumbnails))
    , m_services(std::move(services))
    , m_page(page)
    , m_preferences(m_services.preferences())
    , m_session(m_services.session())
{
    // Counted once by hand, since the signal connected next reports only later changes.
    updatePinnedCount();
    connect(&m_history, &HistoryStore::itemsChanged, this, &SettingsModel::updatePinnedCount);
    // From here on signals are connected to signals. A new input to one of the derived texts needs
    // its connection here, or views keep showing the old text.
    connect(this, &SettingsModel::preferencesChanged, this, &SettingsModel::pasteDetailChanged);
    connect(this, &SettingsModel::accessibilityTrustedChanged, this,
        &SettingsModel::pasteDetailChanged);
    // The session's capabilities can arrive after the window opened (a portal's grant, the
    // compositor's answers): every text built from them follows.
    for (const auto output : {&SettingsModel::shortcutTextsChanged,
             &SettingsModel::pasteDetailChanged, &SettingsModel::permissionCardsChanged})
        connect(this, &SettingsModel::sessionChanged, this, output);
    for (const auto input :
        {&SettingsModel::accessibilityTrustedChanged, &SettingsModel::pasteboardAccessChanged})
        connect(this, input, this, &SettingsModel::permissionCardsChanged);
    for (const auto input : {&SettingsModel::preferencesChanged, &SettingsModel::diskUseChanged,
             &SettingsModel::clearResultChanged})
        connect(this, input, this, &SettingsModel::historyFiguresChanged);
    // Qt calls slots in the order of connection, so updatePinnedCount, connected above, has run by
    // the time views read the figures.
    connect(&m_history, &HistoryStore::itemsChanged, this, &SettingsModel::historyFiguresChanged);
    for (const auto input :
        {&SettingsModel::accessibilityTrustedChanged, &SettingsModel::pasteboardAccessChanged})
        connect(this, input, this, &SettingsModel::permissionsNeedYouChanged);
    for (const auto input : {&SettingsModel::openHistoryShortcutChanged,
             &SettingsModel::isRecordingShortcutChanged, &SettingsModel::shortcutProblemChanged})
        connect(this, input, this, &SettingsModel::shortcutTextsChanged);
}

SettingsModel::~SettingsModel() = default;

void SettingsModel::setPage(SettingsPage page)
{
    // Choosing the open page again must not end a recording or wipe the result of a clear.
    if (page == m_page)
        return;
    m_page = page;
    Q_EMIT pageChanged();
    // Leaving the page during a recording would otherwise keep the hotkeys paused.
    endRecordingShortcut();
    assignProperty(
        *this, m_clearResult, std::optional<QString>(), &SettingsModel::clearResultChanged);
    m_services.rememberPage(page);
}

void SettingsModel::setIsRecording(bool on)
{
    // The field changes and is announced before the save, so the switch responds at once. Whether
    // saving failed is learned in reloadPreferences, from saveFailure.
    m_preferences.recordingEnabled = on;
    Q_EMIT preferencesChanged();
    m_services.save(SettingsChange::recording(on));
}

void SettingsModel::setChecksAutomatically(bool on)
{
    m_preferences.automaticUpdateChecks = on;
    Q_EMIT preferencesChanged();
    m_services.save(SettingsChange::automaticUpdateChecks(on));
}

void SettingsModel::setDiskUse(std::optional<qint64> bytes)
{
    // An empty value is passed on as well; it makes SettingsDiskUse measure at the next history
    // change without the quiet time.
    assignProperty(*this, m_diskUse, bytes, &SettingsModel::diskUseChanged);
}

void SettingsModel::setIsConfirmingClear(bool confirming)
{
    assignProperty(
        *this, m_isConfirmingClear, confirming, &SettingsModel::isConfirmingClearChanged);
}

// Reads again what may have changed outside this window. Each value has its own signal, and the
// derived texts follow through the constructor's connections.
void SettingsModel::refresh()
{
    reloadPreferences();
    assignProperty(*this, m_accessibilityTrusted, m_services.accessibilityTrusted(),
        &SettingsModel::accessibilityTrustedChanged);
    assignProperty(*this, m_pasteboardAccess, m_services.pasteboardAccess(),
        &SettingsModel::pasteboardAccessChanged);
    assignProperty(
        *this, m_launchAtLogin, m_services.launchAtLogin(), &SettingsModel::launchAtLoginChanged);
    assignProperty(*this, m_session, m_services.session(), &SettingsModel::sessionChanged);
}

void SettingsModel::reloadPreferences()
{
    assignProperty(
        *this, m_preferences, m_services.preferences(), &SettingsModel::preferencesChanged);
    // The shortcut comes from its own service call rather than with the preferences, so it has to
    // be fetched separately.
    setOpenHistoryShortcut(m_services.openHistoryShortcut());
    assignProperty(*this, m_saveProblem, SettingsSaveFailure::text(m_services.saveFailure()),
        &SettingsModel::saveProblemChanged);
}

void SettingsModel::setHistoryCap(int cap)
{
    // Unlike the switches, the cap is compared first, so picking the current value saves nothing.
    if (cap == m_preferences.historyCap)
        return;
    m_preferences.historyCap = cap;
    Q_EMIT preferencesChanged();
    m_services.save(SettingsChange::historyCap(cap));
}

void SettingsModel::setAutoPaste(bool on)
{
    m_preferences.autoPaste = on;
    Q_EMIT preferencesChanged();
    m_services.save(SettingsChange::autoPaste(on));
    // Asks the service afresh, because m_accessibilityTrusted is only as recent as the last
    // refresh. The preference stays on whatever the answer is; pasteDetail warns while trust is
    // missing.
    if (on && !m_services.accessibilityTrusted())
        m_services.requestAccessibility();
}

void SettingsModel::setLaunchAtLogin(bool on)
{
    // On success the requested value becomes the state and an earlier error goes.
    if (m_services.setLaunchAtLogin(on)) {
        assignProperty(*this, m_launchAtLogin, on, &SettingsModel::launchAtLoginChanged);
        assignProperty(*this, m_launchAtLoginError, std::optional<QString>(),
            &SettingsModel::launchAtLoginErrorChanged);
        return;
    }
    assignProperty(*this, m_launchAtLoginError, std::optional<QString>(launchAtLoginFailure()),
        &SettingsModel::launchAtLoginErrorChanged);
    // The request failed, so the real state is read back instead of taking the wish for it.
    assignProperty(
        *this, m_launchAtLogin, m_services.launchAtLogin(), &SettingsModel::launchAtLoginChanged);
}

QString SettingsModel::launchAtLoginFailure()
{
    return LaunchAtLoginFailure::text();
}

void SettingsModel::resetShortcut()
{
    endRecordingShortcut();
    // shortcutDetail puts a problem first, so one left from an earlier try would hide the text for
    // the restored shortcut.
    setShortcutProblem(std::nullopt);
    m_services.resetOpenHistoryShortcut();
    setOpenHistoryShortcut(m_services.openHistoryShortcut());
}

QCoro::Task<> SettingsModel::clear(bool includingPinned)
{
    setIsConfirmingClear(false);
    QSet<QString> idsBefore;
    for (const ClipItem &item : m_history.items())
        idsBefore.insert(item.id);
    // Copied before the await, because updatePinnedCount changes the field while the history
    // clears.
    const int pinnedBefore = m_pinnedCount;

    // The model may be destroyed during this wait, and everything after it uses members, so the
    // wait is tied to the model's life.
    co_await Async::whileAlive(this, m_history.clear(includingPinned));

    // The whole cache goes, including the thumbnails of pinned copies that stayed.
    m_thumbnails->removeAll();
    // Counted by id: a copy captured while the database cleared must not make the count smaller.
    for (const ClipItem &item : m_history.items())
        idsBefore.remove(item.id);
    // With 10 copies, 3 of them pinned and kept, 7 ids are left in the set: "Cleared 7 copies. 3
    // pinned copies stayed." A copy captured meanwhile was not in the set, so the count is still
    // 7, where comparing list sizes, 10 and 4, would give 6.
    const std::optional<QString> line
        = clearResultLine(idsBefore.size(), includingPinned ? 0 : pinnedBefore);
    assignProperty(*this, m_clearResult, line, &SettingsModel::clearResultChanged);
}

void SettingsModel::startClear(bool includingPinned)
{
    // For callers that cannot await. The flag is passed on by value, so the coroutine keeps its
    // own copy and does not depend on the lambda living on.
    Async::onMainThread([this, includingPinned] { return clear(includingPinned); }, lcSettings());
}

QString SettingsModel::clearResultLine(qsizetype removed, int pinnedKept)
{
    // Only exactly 1 takes the singular; 0 reads "Cleared 0 copies."
    QString line = removed == 1
        ? QStringLiteral("Cleared 1 copy.")
        : QStringLiteral("Cleared %1 copies.").arg(LocaleFormat::count(removed));
    // Zero adds no sentence: either nothing was pinned or the pinned copies were cleared too.
    if (pinnedKept == 1)
        line += QStringLiteral(" 1 pinned copy stayed.");
    else if (pinnedKept > 1)
        line += QStringLiteral(" %1 pinned copies stayed.").arg(pinnedKept);
    return line;
}

QVariant SettingsModel::launchAtLoginErrorValue() const
{
    // QML cannot read a std::optional, so this and the three getters below hand theirs out as a
    // QVariant.
    return QmlOptional::toVariant(m_launchAtLoginError);
}

QVariant SettingsModel::diskUseValue() const
{
    return QmlOptional::toVariant(m_diskUse);
}

QVariant SettingsModel::clearResultValue() const
{
    return QmlOptional::toVariant(m_clearResult);
}

QVariant SettingsModel::shortcutProblemValue() const
{
    return QmlOptional::toVariant(m_shortcutProblem);
}

void SettingsModel::setOpenHistoryShortcut(const std::optional<Shortcut> &shortcut)
{
    assignProperty(
        *this, m_openHistoryShortcut, shortcut, &SettingsModel::openHistoryShortcutChanged);
}

void SettingsModel::setShortcutProblem(const std::optional<QString> &problem)
{
    assignProperty(*this, m_shortcutProblem, problem, &SettingsModel::shortcutProblemChanged);
}

void SettingsModel::updatePinnedCount()
{
    const QList<ClipItem> &items = m_history.items();
    // Counted afresh over the whole list at every change, so the number cannot drift from the
    // items. count_if returns a wider type than the int kept here.
    const int pinned = int(std::count_if(
        items.cbegin(), items.cend(), [](const ClipItem &item) { return item.isPinned; }));
    assignProperty(*this, m_pinnedCount, pinned, &SettingsModel::pinnedCountChanged);
}
