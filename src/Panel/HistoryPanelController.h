#pragma once

#include "Models/ClipItem.h"
#include "Platform/Interfaces/WindowActivation.h"
#include "Platform/Keyboard/Shortcut.h"
#include "UI/PanelKeys.h"

#include <QList>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class ActiveWindowWatcher;
class ClickOutsideWatcher;
class Defaults;
class DesktopOpener;
class FileCheck;
class FloatingWindow;
class HistoryPanel;
class HistoryStore;
class HistoryViewModel;
struct HistoryNotice;
class ListColumnServices;
class NoticeWindowController;
class NotificationCenter;
class PasteService;
class QKeyEvent;
class QQmlEngine;
class ThumbnailCache;

// The one owner of the history window: the panel, its view model and view tree, the key filter
// and the watchers of clicks elsewhere and of the active window that live while the panel shows,
// and the window that was active when it opened, which gets the focus back when the panel hides
// (except when the user went on in another application's window, which chose its own). The panel is
// built once and then only shown and hidden; every showing resets the model, hiding leaves it as it
// is until the history changes, when the hidden panel is reset and drawn unseen for the next
// showing.
//
// Bound to the main thread. The key rules act only on key events aimed at the panel window.
class HistoryPanelController final : public QObject {
    Q_OBJECT

public:
    // What the window needs of the application besides the store and the paste service.
    struct Services {
        FileCheck &fileCheck;
        Defaults &defaults;
        NotificationCenter &notifications;
        std::shared_ptr<ThumbnailCache> thumbnails;
        // The shortcut bound to open the history, for the list's reopen hint.
        std::function<std::optional<Shortcut>()> boundShortcut;
    };

    // The desktop the panel runs on; the live X11 one, or substitutes in tests.
    struct System {
        WindowActivation &activation;
        FloatingWindow &floating;
        ClickOutsideWatcher &clickOutside;
        // Another application's window became active: the user went on elsewhere.
        ActiveWindowWatcher &activeWindow;
        // Whether synthetic paste keystrokes may be posted (PasteKeystroke::isTrusted).
        std::function<bool()> isTrusted;
        // Asks for that permission where the desktop can (PasteKeystroke::isTrustedWithPrompt).
        std::function<bool()> promptForTrust;
        // Opens links and files and shows files in the file manager.
        DesktopOpener &opener;
        // Whether a paste keystroke reaches the window the panel opened over (none: the desktop
        // named no window active), once it has the focus again (PasteKeystroke::reaches).
        std::function<bool(const std::optional<WindowActivation::Handle> &)> keystrokeReaches;
        // The identifier of the application that has the keyboard (Workspace); nothing when
        // it cannot be named. It decides which key a notice tells the user to paste with.
        std::function<std::optional<QString>()> frontmostApplication;

        // A steady clock started with the controller.
        static std::function<std::chrono::nanoseconds()> steadyClock();
    };

    // The shadows a hidden panel keeps in the shared cache: a few row-sized ones of the last
    // drawn, so that those of pictures, each a megabyte or more, do not stay while nothing shows.
    static constexpr qsizetype hiddenShadowBytes = 1024 * 1024;
    // How long after a change of the history the hidden panel is drawn unseen: past the work of
    // the copy itself (its row committed, the views following the change), which the drawing would
    // hold up; long before a person presses the shortcut after copying.
    static constexpr std::chrono::milliseconds unseenDrawingDelay {250};
    // How long after a hiding the hidden panel gives back the pictures of its hidden items (a
    // drawing unseen): not in the way of the hiding, nor of a showing right after it.
    static constexpr std::chrono::milliseconds hiddenReleaseDelay {1500};

    HistoryPanelController(HistoryStore &history, PasteService &paste, const Services &services,
        const System &system, QObject *parent = nullptr);
    ~HistoryPanelController() override;

    HistoryViewModel &model() const { return *m_model; }
    // The engine of the window's views; a test may give it a desktop appearance as a child before
    // the panel is built.
    QQmlEngine &engine() const { return *m_engine; }
    // Nothing until ensurePanel() first runs.
    HistoryPanel *panel() const { return m_panel.get(); }

    // Builds the panel and its view tree on the first call, without showing it.
    HistoryPanel &ensurePanel();
    // Builds the panel and draws it once unseen, freshly reset as a showing would, so that the
    // first showing costs what later ones do. Nothing while it shows. From then on the hidden
    // panel is drawn unseen again after the history changes, so that a showing right after a
    // copy costs what one with nothing new does.
    void prepareFirstShowing();
    // Shows the panel freshly reset on the screen under the pointer, holding the keyboard; shown
    // again while visible, it resets and places it again.
    void show();
    // Hides the panel and gives the focus back to the window that was active when it opened.
    void hide();
    bool isVisible() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void installCallbacks();
    void rememberPreviousWindow();
    void installKeyFilter();
    // Watches for a click outside the panel and for another application's window becoming
    // active, while the panel shows.
    void startWatchers();
    void removeMonitors();
    void takeDown();
    // The user went on in another application's window, by a click or otherwise: hides without
    // taking the focus back.
    void hideForOtherWindow();
    void releasePictures();
    void takeFocusOnceExposed();
    // Draws the built, hidden panel once unseen, reset as a showing would reset it; not while a
    // notice shows, which the reset would clear.
    void drawUnseen();
    // A while after a change of the history while the panel is hidden: once for the changes
    // within that while.
    void drawUnseenAfterChange();

    // Keyboard, in HistoryPanelController+Keyboard.cpp: true consumes the event.
    bool handle(const QKeyEvent &event);
    bool handleKeyUp(const QKeyEvent &event);
    bool handleSpaceDown(const QKeyEvent &event);
    bool handleConfirmationKey(std::optional<PanelKeys::Action> action, const QKeyEvent &event);
    bool handlePreviewKey(std::optional<PanelKeys::Action> action, const QKeyEvent &event);
    bool handleRowMenuKey(std::optional<PanelKeys::Action> action, const ClipItem &item);
    bool handleListKey(std::optional<PanelKeys::Action> action, const QKeyEvent &event);
    void selectFirstVisible();
    void selectLastVisible();
    void closePreview();
    // Shows the model's notice above the shown panel, or takes the notice window down.
    void relayNotice(const std::optional<HistoryNotice> &notice);
    // Pastes the clipboard's text into the search field, read as the clipboard's reader reads
    // it: Qt's own paste would wait on the main thread for the clipboard's owner.
    QCoro::Task<> pasteIntoSearch();

    // The hand-off of a chosen item, in HistoryPanelController+Handoff.cpp. Each runs as a task
    // of its own on the main thread that nobody awaits.
    using HandOff = QCoro::Task<> (HistoryPanelController::*)(ClipItem item);
    std::function<void(const ClipItem &)> startsTask(HandOff handOff);
    QCoro::Task<> pasteItem(ClipItem item);
    QCoro::Task<> copyItem(ClipItem item);
    QCoro::Task<> showInFolder(ClipItem item);
    QCoro::Task<> openFiles(ClipItem item);
    void openLink(const ClipItem &item);
    void grantAccessibility();
    // Whether a paste or copy of item may go ahead: items of other kinds always may, file items
    // as filesForAction decides.
    QCoro::Task<bool> passesFileGuard(ClipItem item);
    // The files to act on; nothing, after showing the missing-files notice, when none is left.
    QCoro::Task<std::optional<QList<QUrl>>> filesForAction(ClipItem item);
    void showMissingFilesNotice(const ClipItem &item);
    // Said where the panel was, after it hid for the write.
    void showRefusedWriteNotice();
    HistoryNotice copiedOnlyNotice() const;

    HistoryStore &m_history;
    PasteService &m_paste;
    Defaults &m_defaults;
    FileCheck &m_fileCheck;
    NotificationCenter &m_notifications;
    const std::shared_ptr<ThumbnailCache> m_thumbnails;
    System m_system;
    std::unique_ptr<HistoryViewModel> m_model;
    std::unique_ptr<ListColumnServices> m_listServices;
    std::unique_ptr<QQmlEngine> m_engine;
    // Declared after the engine it makes the capsule in, so that it goes first.
    std::unique_ptr<NoticeWindowController> m_notices;
    std::unique_ptr<HistoryPanel> m_panel;
    QTimer m_unseenDrawing;
    QTimer m_hiddenRelease;
    std::optional<WindowActivation::Handle> m_previousWindow;
    bool m_keyFilterInstalled = false;
    bool m_focusPending = false;
    // The window system's time, in milliseconds, of the Space press that controls the image
    // preview; nothing while no press is tracked.
    std::optional<quint64> m_previewKeyDownAt;
    bool m_previewWasLatched = false;
};
