#pragma once

#include "MenuBar/MenuBarRecentModel.h"
#include "Models/ClipItem.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class FileCheck;
class HistoryStore;

// The state behind the tray panel: what it shows besides the history (version, build, the
// open-history keycaps, the recording flag, whether an update check may start), the one highlight
// that the pointer and the arrow keys move, and the five most recent copies with a summary of the
// history, which follow the store live. It never writes the clipboard, the defaults or the
// command bus: every effect goes to the callbacks its controller installed.
//
// Bound to the main thread. Each property notifies only when its value changed. QML names a target
// by its key (Target::key), so a binding compares highlightedKey with a tile's or row's key.
class MenuBarPanelModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tray panel's controller makes its one model.")

    Q_PROPERTY(QString version READ version WRITE setVersion NOTIFY versionChanged FINAL)
    Q_PROPERTY(QString build READ build WRITE setBuild NOTIFY buildChanged FINAL)
    Q_PROPERTY(QStringList shortcutKeys READ shortcutKeys WRITE setShortcutKeys NOTIFY
            shortcutKeysChanged FINAL)
    Q_PROPERTY(
        bool isRecording READ isRecording WRITE setIsRecording NOTIFY isRecordingChanged FINAL)
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates WRITE setCanCheckForUpdates NOTIFY
            canCheckForUpdatesChanged FINAL)
    // The highlighted target's key; empty when nothing is highlighted.
    Q_PROPERTY(QString highlightedKey READ highlightedKey NOTIFY highlightedChanged FINAL)
    Q_PROPERTY(QString historySummary READ historySummary NOTIFY historySummaryChanged FINAL)
    Q_PROPERTY(MenuBarRecentModel *recent READ recentModel CONSTANT FINAL)

public:
    // Everything the panel can highlight or perform, from top to bottom.
    struct Target {
        enum class Kind {
            openHistory,
            recording,
            recent, // one row of the recent list; id is its item's
            clearHistory,
            settings,
            checkForUpdates,
            quit,
        };

        Kind kind = Kind::openHistory;
        QString id;

        friend bool operator==(const Target &, const Target &) = default;

        static Target recent(const QString &id) { return {Kind::recent, id}; }
        // "openHistory", "recording", "clearHistory", "settings", "checkForUpdates", "quit", or
        // "recent:" followed by the item's id.
        QString key() const;
        // Nothing for a key that names no target.
        static std::optional<Target> fromKey(const QString &key);
    };

    // What the model asks its controller to do; item is set for copy only.
    struct Action {
        enum class Kind { copy, openHistory, clearHistory, settings, checkForUpdates, quit };

        Kind kind = Kind::openHistory;
        std::optional<ClipItem> item;

        friend bool operator==(const Action &, const Action &) = default;
    };

    // Installed by the controller; a call through one that is not installed does nothing.
    struct Callbacks {
        std::function<void(const Action &)> onAction;
        // Receives the new recording state after the recording target was performed.
        std::function<void(bool)> onSetRecording;
    };

    // fileCheck tells the recent rows whether a file item's files are gone; now is the clock the
    // ages count to.
    MenuBarPanelModel(HistoryStore &store, FileCheck &fileCheck,
        std::function<QDateTime()> now = &QDateTime::currentDateTime, QObject *parent = nullptr);

    void installCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }

    const QString &version() const { return m_version; }
    void setVersion(const QString &version);
    const QString &build() const { return m_build; }
    void setBuild(const QString &build);
    // The caps of the open-history shortcut as the models write them ("⌃", "⌘", "V"); empty when
    // none is bound.
    const QStringList &shortcutKeys() const { return m_shortcutKeys; }
    void setShortcutKeys(const QStringList &keys);
    bool isRecording() const { return m_isRecording; }
    void setIsRecording(bool recording);
    // True while a manual update check may start.
    bool canCheckForUpdates() const { return m_canCheckForUpdates; }
    void setCanCheckForUpdates(bool canCheck);
    const std::optional<Target> &highlighted() const { return m_highlighted; }
    void setHighlighted(const std::optional<Target> &target);
    QString highlightedKey() const;

    // The first five items of the store, most recently used first.
    QList<ClipItem> recent() const;
    // "No copies yet", or the count of copies and, when some are pinned, of pinned ones.
    QString historySummary() const;
    // The live targets in panel order: the two tiles, the recent rows, then the menu rows, with
    // the update check only while one may start.
    QList<Target> targets() const;
    MenuBarRecentModel *recentModel() const { return m_recentModel; }

    // Moves the highlight by step through targets(), wrapping at either end; from nothing, or from
    // a target no longer live, it goes to the first target for a step down and the last one for a
    // step up.
    void moveHighlight(int step);
    // The pointer entered (inside) or left a target; leaving clears the highlight only when it is
    // still that target's.
    void hover(const Target &target, bool inside);
    Q_INVOKABLE void hover(const QString &targetKey, bool inside);
    // Carries the target out, whatever is highlighted; a recent row whose item left the first
    // five, and the update check while none may start, do nothing.
    void perform(const Target &target);
    Q_INVOKABLE void perform(const QString &targetKey);
    // The file URL of the image a recent row shows for item: its thumbnail, else its image;
    // nothing when it has neither or the name would leave the images folder. Not checked for
    // existence.
    std::optional<QUrl> thumbnailURL(const ClipItem &item) const;

    // Works the recent rows' ages out again against the clock; the controller calls it at each
    // showing, as nothing ticks while the panel shows.
    void refreshAges();

Q_SIGNALS:
    void versionChanged();
    void buildChanged();
    void shortcutKeysChanged();
    void isRecordingChanged();
    void canCheckForUpdatesChanged();
    void highlightedChanged();
    void historySummaryChanged();

private:
    void followStore();
    void act(Action::Kind kind, std::optional<ClipItem> item = std::nullopt);

    HistoryStore &m_store;
    FileCheck &m_fileCheck;
    MenuBarRecentModel *m_recentModel;
    Callbacks m_callbacks;
    QString m_version;
    QString m_build;
    QStringList m_shortcutKeys;
    bool m_isRecording = true;
    bool m_canCheckForUpdates = true;
    std::optional<Target> m_highlighted;
    QString m_historySummary;
};
