/*
 * Keeps the tray panel's displayed state in step with its sources and turns their changes into
 * property notifications. A store revision renews the recent rows and the summary, while a
 * file-check change only makes the rows ask again about their files. The row model reaches back
 * here through callbacks that capture this object, which is also its parent. The setters share one
 * compare-then-store helper and signal after the new value is in place.
 */
#include "MenuBar/MenuBarPanelModel.h"

#include "Platform/Support/LocaleFormat.h"
#include "Services/FileCheck.h"
#include "Services/HistoryStore.h"
#include "UI/HistoryRowValues.h"

#include <algorithm>

namespace {

constexpr qsizetype kRecentCount = 5;

// Stores value and returns true only when it differs from field, so a caller can tie its change
// signal to the result.
template<typename T>
bool assign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

MenuBarPanelModel::MenuBarPanelModel(
    HistoryStore &store, FileCheck &fileCheck, std::function<QDateTime()> now, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_fileCheck(fileCheck)
    , m_recentModel(new MenuBarRecentModel(
          {
              .picture
              = [this](const ClipItem &item) { return thumbnailURL(item).value_or(QUrl()); },
              .isMissing =
                  [this](const ClipItem &item) {
                      // Every state other than missing leaves the row drawn as present.
                      return m_fileCheck.info(item).state == FileCheck::State::missing;
                  },
              .isFolder =
                  [this](const ClipItem &item) {
                      return HistoryRowValues::isFolderCopy(item, m_fileCheck.info(item));
                  },
              .targetKey = [](const ClipItem &item) { return Target::recent(item.id).key(); },
              .now = std::move(now),
          },
          this))
    , m_historySummary(historySummary())
{
    // The rows are filled here because the connection below only brings later revisions.
    m_recentModel->setItems(recent());
    connect(&m_store, &HistoryStore::revisionChanged, this, &MenuBarPanelModel::followStore);
    const auto refreshMissing = [this] { m_recentModel->refreshMissing(); };
    connect(&m_fileCheck, &FileCheck::passiveChanged, this, refreshMissing);
    connect(&m_fileCheck, &FileCheck::actedChanged, this, refreshMissing);
}

void MenuBarPanelModel::followStore()
{
    // Runs on every revision, since setItems works out for itself which rows changed. The summary
    // signals only when its text differs, so a used item that merely moves up stays silent there.
    m_recentModel->setItems(recent());
    if (assign(m_historySummary, historySummary()))
        Q_EMIT historySummaryChanged();
}

void MenuBarPanelModel::setVersion(const QString &version)
{
    if (assign(m_version, version))
        Q_EMIT versionChanged();
}

void MenuBarPanelModel::setBuild(const QString &build)
{
    if (assign(m_build, build))
        Q_EMIT buildChanged();
}

void MenuBarPanelModel::setShortcutKeys(const QStringList &keys)
{
    if (assign(m_shortcutKeys, keys))
        Q_EMIT shortcutKeysChanged();
}

void MenuBarPanelModel::setIsRecording(bool recording)
{
    if (assign(m_isRecording, recording))
        Q_EMIT isRecordingChanged();
}

void MenuBarPanelModel::setCanCheckForUpdates(bool canCheck)
{
    if (assign(m_canCheckForUpdates, canCheck))
        Q_EMIT canCheckForUpdatesChanged();
}

void MenuBarPanelModel::setHighlighted(const std::optional<Target> &target)
{
    if (!assign(m_highlighted, target))
        return;
    // The row model knows only item ids, so a target of another kind, or none, becomes an empty
    // id. It is updated before the signal, so a listener finds the key and the row flags both
    // moved.
    const bool onRecentRow = m_highlighted && m_highlighted->kind == Target::Kind::recent;
    m_recentModel->setHighlightedID(onRecentRow ? m_highlighted->id : QString());
    Q_EMIT highlightedChanged();
}

QString MenuBarPanelModel::highlightedKey() const
{
    return m_highlighted ? m_highlighted->key() : QString();
}

QList<ClipItem> MenuBarPanelModel::recent() const
{
    // first() needs a length within the list: three stored items give min(5, 3) = 3, and an empty
    // store gives an empty list.
    return m_store.items().first(std::min(kRecentCount, m_store.items().size()));
}

QString MenuBarPanelModel::historySummary() const
{
    const QList<ClipItem> &items = m_store.items();
    if (items.isEmpty())
        return QStringLiteral("No copies yet");
    // Twelve items with three pinned read "12 copies · 3 pinned"; a single unpinned one reads "1
    // copy".
    QString summary = items.size() == 1
        ? QStringLiteral("1 copy")
        : LocaleFormat::count(items.size()) + QStringLiteral(" copies");
    const qsizetype pinned = std::count_if(
        items.cbegin(), items.cend(), [](const ClipItem &item) { return item.isPinned; });
    if (pinned > 0)
        summary += QStringLiteral(" · ") + LocaleFormat::count(pinned) + QStringLiteral(" pinned");
    return summary;
}

std::optional<QUrl> MenuBarPanelModel::thumbnailURL(const ClipItem &item) const
{
    // The store gives no path for a name with a separator or "..", so a tampered database cannot
    // point a row at a file outside the images folder.
    const std::optional<QString> path = m_store.pictureFilePath(item);
    return path ? std::optional(QUrl::fromLocalFile(*path)) : std::nullopt;
}

void MenuBarPanelModel::refreshAges()
{
    m_recentModel->refreshAges();
}
