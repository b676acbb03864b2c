#pragma once

#include "Models/ClipItem.h"
#include "Services/FileCheck.h"
#include "UI/ClipItemValues.h"
#include "UI/CopiedColor.h"
#include "UI/CopiedFile.h"
#include "UI/Detail/FileStatusLine.h"
#include "UI/DetailActions.h"
#include "UI/DetailFact.h"
#include "UI/DetailHint.h"
#include "UI/DetailKind.h"
#include "UI/HighlightedText.h"
#include "UI/HistoryListModel.h"
#include "UI/HistoryNotice.h"
#include "UI/HistoryTab.h"
#include "UI/ItemSubset.h"
#include "UI/KindFilter.h"
#include "UI/ListEntry.h"
#include "UI/ListMemo.h"
#include "UI/ListPlaceholder.h"
#include "UI/ListSuggestion.h"
#include "UI/PromptLine.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSizeF>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

class Defaults;
class HistoryStore;
class ThumbnailCache;

// The one state object of the history window: search, tab and kind filter, the selection, the
// image preview, the notice, the clear confirmation and what the panel sets at every showing.
// Every view of the window reads it and calls its operations; the panel controller drives it
// from the keyboard. It never writes the clipboard, opens files or hides the panel itself: it
// calls the callbacks the controller installed.
//
// Bound to the main thread. Each property notifies only when a write changes its value, except
// openCount, which reset() raises every time. The derived values (visibleItems, selectedItem,
// pinnedCount) notify whenever one of their inputs changes. Writing searchText, tab or kind
// selects the first visible item when the value changed; writing notice hands the new notice to
// onNoticeChange when it changed.
//
// The list side's members are defined in HistoryViewModel+List.cpp, the detail side's in
// HistoryViewModel+Detail.cpp.
class HistoryViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The history panel makes the one history model.")

    Q_PROPERTY(
        QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged FINAL)
    // The enum by its namespace, where QML tooling finds it.
    Q_PROPERTY(HistoryTabs::HistoryTab tab READ tab WRITE setTab NOTIFY tabChanged FINAL)
    Q_PROPERTY(KindFilter kind READ kind WRITE setKind NOTIFY kindChanged FINAL)
    Q_PROPERTY(bool isKindMenuOpen READ isKindMenuOpen WRITE setIsKindMenuOpen NOTIFY
            isKindMenuOpenChanged FINAL)
    Q_PROPERTY(KindFilter kindMenuHighlight READ kindMenuHighlight WRITE setKindMenuHighlight NOTIFY
            kindMenuHighlightChanged FINAL)
    // Whether a row's context menu is open, and whether one of its entries is highlighted.
    Q_PROPERTY(bool isRowMenuOpen READ isRowMenuOpen NOTIFY rowMenuChanged FINAL)
    Q_PROPERTY(bool rowMenuHighlighted READ rowMenuHighlighted WRITE setRowMenuHighlighted NOTIFY
            rowMenuChanged FINAL)
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY isRecordingChanged FINAL)
    Q_PROPERTY(qint64 historyCap READ historyCap NOTIFY historyCapChanged FINAL)
    Q_PROPERTY(
        QString selectedID READ selectedID WRITE setSelectedID NOTIFY selectedIDChanged FINAL)
    Q_PROPERTY(int openCount READ openCount NOTIFY openCountChanged FINAL)
    Q_PROPERTY(bool willAutoPaste READ willAutoPaste WRITE setWillAutoPaste NOTIFY
            willAutoPasteChanged FINAL)
    Q_PROPERTY(bool autoPasteBlocked READ autoPasteBlocked WRITE setAutoPasteBlocked NOTIFY
            autoPasteBlockedChanged FINAL)
    Q_PROPERTY(
        std::optional<HistoryNotice> notice READ notice WRITE setNotice NOTIFY noticeChanged FINAL)
    Q_PROPERTY(bool isConfirmingClear READ isConfirmingClear WRITE setIsConfirmingClear NOTIFY
            isConfirmingClearChanged FINAL)
    // Both are undefined in QML when there is no item; writing undefined closes the preview.
    Q_PROPERTY(QVariant previewItem READ previewItemValue WRITE setPreviewItemValue NOTIFY
            previewItemChanged FINAL)
    Q_PROPERTY(bool previewIsLatched READ previewIsLatched WRITE setPreviewIsLatched NOTIFY
            previewIsLatchedChanged FINAL)
    Q_PROPERTY(QList<ClipItem> visibleItems READ visibleItems NOTIFY visibleItemsChanged FINAL)
    Q_PROPERTY(QVariant selectedItem READ selectedItemValue NOTIFY selectedItemChanged FINAL)
    Q_PROPERTY(int pinnedCount READ pinnedCount NOTIFY pinnedCountChanged FINAL)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY itemCountChanged FINAL)
    Q_PROPERTY(bool isPreviewing READ isPreviewing NOTIFY isPreviewingChanged FINAL)

public:
    // What the panel controller does for the model; each is optional, and a call through one
    // that is not installed does nothing.
    struct Callbacks {
        std::function<void()> onGrantAccessibility;
        std::function<void(const ClipItem &)> onPaste;
        std::function<void()> onDismiss;
        std::function<void(const ClipItem &)> onRevealInFinder;
        std::function<void(const ClipItem &)> onOpenFiles;
        std::function<void(const ClipItem &)> onCopy;
        std::function<void(const ClipItem &)> onOpenLink;
        std::function<void(const std::optional<HistoryNotice> &)> onNoticeChange;
    };

    struct Timing {
        // How long a notice shows before it clears itself.
        std::chrono::milliseconds noticeDuration;
        // The longest time between two clicks on a row that still pastes it; asked at each click.
        std::function<std::chrono::milliseconds()> doubleClickInterval;
        // The wall-clock time, which decides the day groups, ages and copy times.
        std::function<QDateTime()> now = &QDateTime::currentDateTime;

        // Five seconds for a notice and the desktop's double-click interval.
        static Timing desktop();
    };

    HistoryViewModel(HistoryStore &store, FileCheck &fileCheck, Defaults &defaults,
        std::shared_ptr<ThumbnailCache> thumbnails, Timing timing = Timing::desktop(),
        QObject *parent = nullptr);
    ~HistoryViewModel() override;

    HistoryStore &store() const { return m_store; }
    ListMemo &listMemo() const { return m_listMemo; }
    const Callbacks &callbacks() const { return m_callbacks; }
    void installCallbacks(Callbacks callbacks);

    // The search text exactly as typed.
    const QString &searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    HistoryTab tab() const { return m_tab; }
    void setTab(HistoryTab tab);
    KindFilter kind() const { return m_kind; }
    void setKind(KindFilter kind);
    bool isKindMenuOpen() const { return m_isKindMenuOpen; }
    void setIsKindMenuOpen(bool open);
    KindFilter kindMenuHighlight() const { return m_kindMenuHighlight; }
    void setKindMenuHighlight(KindFilter highlight);
    // The item of the row whose context menu is open: while it is, the panel's keys act on it
    // (or on the menu), whichever row is selected. The menu reports its opening and closing;
    // closing it here makes the menu close.
    const std::optional<ClipItem> &rowMenuItem() const { return m_rowMenuItem; }
    bool isRowMenuOpen() const { return m_rowMenuItem.has_value(); }
    Q_INVOKABLE void openRowMenu(const ClipItem &item);
    // Asks the list to open the selected row's menu (rowMenuRequested), as a right click on the
    // row does; the kind menu closes. Nothing without a selection.
    void requestRowMenu();
    Q_INVOKABLE void closeRowMenu();
    bool rowMenuHighlighted() const { return m_rowMenuHighlighted; }
    void setRowMenuHighlighted(bool highlighted);
    // Mirrors of the defaults "recordingEnabled" and "historyCap", read by refreshRecording().
    bool isRecording() const { return m_isRecording; }
    qint64 historyCap() const { return m_historyCap; }
    // The id of the selected item; empty when nothing is selected (ids are never empty).
    const QString &selectedID() const { return m_selectedID; }
    void setSelectedID(const QString &id);
    // How many times the panel opened; the list scrolls the selection into view when it changes.
    int openCount() const { return m_openCount; }
    // Set by the panel controller at every showing: whether choosing an item pastes it, and
    // whether automatic pasting is wanted but not allowed.
    bool willAutoPaste() const { return m_willAutoPaste; }
    void setWillAutoPaste(bool willAutoPaste);
    bool autoPasteBlocked() const { return m_autoPasteBlocked; }
    void setAutoPasteBlocked(bool blocked);
    const std::optional<HistoryNotice> &notice() const { return m_notice; }
    void setNotice(const std::optional<HistoryNotice> &notice);
    bool isConfirmingClear() const { return m_isConfirmingClear; }
    void setIsConfirmingClear(bool confirming);
    // The image item the preview overlay shows; closing the overlay sets it to nothing and the
    // latch to false.
    const std::optional<ClipItem> &previewItem() const { return m_previewItem; }
    void setPreviewItem(const std::optional<ClipItem> &item);
    QVariant previewItemValue() const;
    void setPreviewItemValue(const QVariant &item);
    // Whether the open preview stays open when Space is released.
    bool previewIsLatched() const { return m_previewIsLatched; }
    void setPreviewIsLatched(bool latched);

    // The store's items in store order, restricted to the tab, the kind filter and the search
    // query. Worked out again only when the store's revision, the tab, the kind or the query
    // changed. Made into a list of its own at each call while searching: the list side reads
    // visibleSubset() instead.
    QList<ClipItem> visibleItems() const;
    // The same items read in place, without copying one.
    ItemSubset visibleSubset() const;
    // The visible item with the selected id; nothing when it is hidden or gone.
    std::optional<ClipItem> selectedItem() const;
    QVariant selectedItemValue() const;
    // The pinned items of the whole store, whatever the tab, filter and search.
    int pinnedCount() const;
    // Every item of the store, pinned ones included, whatever the tab, filter and search.
    int itemCount() const;
    bool isPreviewing() const { return m_previewItem.has_value(); }

    // The search text without blanks, tabs and other space separators at either end; line breaks
    // stay.
    static QString searchQuery(QStringView searchText);

    // A click on a row: the first selects, a second on the same row within the double-click
    // interval pastes.
    Q_INVOKABLE void activate(const ClipItem &item);
    // Moves the selection by offset rows, stopping at either end; with nothing selected, selects
    // the first row.
    Q_INVOKABLE void moveSelection(qint64 offset);
    // Deletes the item from the store; when it was selected, selects the row that takes its
    // place.
    Q_INVOKABLE void deleteItem(const ClipItem &item);
    Q_INVOKABLE void pasteSelected();

    // Opens the latched preview of an image item and selects it; other items change nothing.
    Q_INVOKABLE void preview(const ClipItem &item);
    // Opens the transient preview of the selected item when it is an image.
    Q_INVOKABLE void openPreview();
    Q_INVOKABLE void latchPreview();
    // Moves the preview and the selection to the next image item in the direction of offset.
    Q_INVOKABLE void movePreview(qint64 offset);

    // Shows the notice and clears it after the notice duration, counted from the latest notice.
    void showNotice(const QString &message, const std::optional<QString> &detail);
    // Asks the search field to take text as pasted, in place of its selection at the cursor.
    void pasteIntoSearch(const QString &text) { Q_EMIT searchPasteRequested(text); }
    // Opens the clear confirmation unless the store is empty.
    Q_INVOKABLE void requestClear();
    // Closes the confirmation and clears the history; when the store has finished, empties the
    // thumbnail cache and selects the first visible item.
    Q_INVOKABLE void confirmClear(bool includingPinned);
    // Asks the panel controller to let Sorrelwick paste automatically (the blocked card's button).
    Q_INVOKABLE void grantAccessibility();
    // Returns the window to its opening state; called at every showing of the panel.
    Q_INVOKABLE void reset();

    // List members, defined in HistoryViewModel+List.cpp, +Entries.cpp and +Placeholder.cpp.
    //
    // The derived values below notify whenever one of their inputs changes. The entry model
    // reads listEntries() again at every opening of the panel, so a new day regroups the list
    // then, and follows every change of its inputs while the list is shown; while it is not, a
    // change only marks the entries stale and the next showing builds them.

    Q_PROPERTY(HistoryListModel *entries READ entryModel CONSTANT FINAL)
    // Whether a window shows the list. The panel controller sets it as it shows and hides the
    // panel; until then the entries follow every change.
    Q_PROPERTY(bool isShown READ isShown WRITE setIsShown NOTIFY isShownChanged FINAL)
    // The ListPlaceholder, or undefined while the list has items.
    Q_PROPERTY(
        QVariant listPlaceholder READ listPlaceholderValue NOTIFY listPlaceholderChanged FINAL)
    Q_PROPERTY(bool canSearch READ canSearch NOTIFY canSearchChanged FINAL)
    Q_PROPERTY(
        QString searchPlaceholder READ searchPlaceholder NOTIFY searchPlaceholderChanged FINAL)
    Q_PROPERTY(QString recordingStatus READ recordingStatus NOTIFY recordingStatusChanged FINAL)
    // count() of every filter, keyed by the filter's name ("any", "text", "link", ...).
    Q_PROPERTY(QVariantMap kindCounts READ kindCounts NOTIFY kindCountsChanged FINAL)
    // KindFilter::allCases(), in the order of the kind menu, for QML to hand back to choose() and
    // count().
    Q_PROPERTY(QList<KindFilter> kindFilters READ kindFilters CONSTANT FINAL)

    // The visible items as group headers and rows: one "matches" group while searching, else one
    // "pinned" group on the Pinned tab, else groups by the local day of last use (today,
    // yesterday, the previous 7 days, then each month). Worked out again only when the store's
    // revision, the tab, the kind, the query, the history limit or the local date changed.
    QList<ListEntry> listEntries() const;
    HistoryListModel *entryModel() const { return m_entryModel; }
    bool isShown() const { return m_isShown; }
    void setIsShown(bool shown);
    // The item's thumbnail file, else its image file, in the images folder, whether or not the
    // file exists; empty for an item with neither, or whose stored name is not a plain file name.
    Q_INVOKABLE QUrl thumbnailURL(const ClipItem &item) const;

    // What the list shows instead of an empty list; nothing while it has items.
    std::optional<ListPlaceholder> listPlaceholder() const;
    // Switches to the suggestion's tab, then to its kind filter; the search text stays.
    Q_INVOKABLE void apply(const ListSuggestion &suggestion);

    // Closes the kind menu, then shows tab.
    Q_INVOKABLE void show(HistoryTab tab);
    // Opens the kind menu with the current filter highlighted, or closes it.
    Q_INVOKABLE void toggleKindMenu();
    // Closes the kind menu, then filters by filter.
    Q_INVOKABLE void choose(KindFilter filter);
    // Return, keypad Enter, Escape and the arrows (KeyCodes) while the kind menu is open; true when
    // the key was used. The arrows stop at either end.
    Q_INVOKABLE bool handleKindMenuKey(int keyCode);
    // The items on the current tab that filter lets through, whatever the search text.
    Q_INVOKABLE qint64 count(KindFilter filter) const;
    QVariantMap kindCounts() const;
    QList<KindFilter> kindFilters() const;
    // Whether the current tab has any item to search.
    bool canSearch() const;
    QString searchPlaceholder() const;
    // The footer line: "Recording · 123 of 500".
    QString recordingStatus() const;

    // Back to the History tab without filter, with the kind menu closed, the caches pruned to the
    // stored items and the recording settings read again.
    void resetList();
    void forgetItemsNoLongerStored();
    // Reads "recordingEnabled" and "historyCap" (Preferences::historyCapLimit) into their mirrors.
    Q_INVOKABLE void refreshRecording();

    // Row members, defined in HistoryViewModel+Rows.cpp: what the rows, their context menu and
    // the list column call and show.

    Q_PROPERTY(bool storeHasItems READ storeHasItems NOTIFY storeHasItemsChanged FINAL)
    // The trimmed search text the rows mark.
    Q_PROPERTY(QString query READ query NOTIFY searchTextChanged FINAL)
    // The history limit and the kind counts with the locale's grouping ("1,000").
    Q_PROPERTY(QString historyCapText READ historyCapText NOTIFY historyCapChanged FINAL)
    Q_PROPERTY(QVariantMap kindCountTexts READ kindCountTexts NOTIFY kindCountsChanged FINAL)

    bool storeHasItems() const;
    QString query() const { return searchQuery(m_searchText); }
    QString historyCapText() const;
    QVariantMap kindCountTexts() const;
    Q_INVOKABLE void togglePin(const ClipItem &item);
    // The context menu's actions, through the callbacks the panel controller installed.
    Q_INVOKABLE void paste(const ClipItem &item);
    Q_INVOKABLE void openFiles(const ClipItem &item);
    Q_INVOKABLE void revealInFinder(const ClipItem &item);
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void storeHasItemsChanged();

private:
    void connectRowValues();

    bool m_storeHadItems = false;

public:
    // Detail members.

    // What the detail column shows for the selection, worked out on each read. Each notifies
    // whenever one of its inputs may have changed: the selected item (also through the store),
    // the search text (hints), willAutoPaste (actions), the file check's results (the missing
    // flag, hints and actions) and every opening of the panel (the age in the header line).
    // selectedDetailKind is undefined in QML when nothing is selected.
    Q_PROPERTY(QVariant selectedDetailKind READ selectedDetailKindValue NOTIFY
            selectedDetailKindChanged FINAL)
    Q_PROPERTY(bool selectedFilesMissing READ selectedFilesMissing NOTIFY
            selectedFilesMissingChanged FINAL)
    Q_PROPERTY(QList<DetailHint> selectedDetailHints READ selectedDetailHints NOTIFY
            selectedDetailHintsChanged FINAL)
    Q_PROPERTY(DetailActions selectedDetailActions READ selectedDetailActions NOTIFY
            selectedDetailActionsChanged FINAL)
    Q_PROPERTY(
        QString selectedDetailMeta READ selectedDetailMeta NOTIFY selectedDetailMetaChanged FINAL)

    std::optional<DetailKind> selectedDetailKind() const;
    QVariant selectedDetailKindValue() const;
    // Whether the file check found every file of the selected item gone. Reading it may start a
    // background check of the item.
    bool selectedFilesMissing() const;
    QList<DetailHint> selectedDetailHints() const;
    DetailActions selectedDetailActions() const;
    // The header line of the selection; empty when nothing is selected.
    QString selectedDetailMeta() const;

    // The facts list of an item: its kind's facts, then when it was first copied (or that it is
    // pinned). The detail column hands in the item's files (the first is enough: the count is
    // the item's), the file check's answer for it and the formats line it has loaded, if any.
    QList<DetailFact> detailFacts(const ClipItem &item, DetailKind kind,
        const QList<CopiedFile> &files, const FileCheck::Info &fileInfo,
        const std::optional<QString> &formats) const;
    // The same for QML, with the item's own kind and files and the file check's present answer;
    // empty formats when none are loaded.
    Q_INVOKABLE QList<DetailFact> detailFacts(const ClipItem &item, const QString &formats) const;
    // Which representations the item holds ("Plain text and rich text"). Text and command items
    // tell rich text only when the item passed carries its blobs.
    Q_INVOKABLE static QString formatsLine(const ClipItem &item);
    // "12 characters", with " · 3 lines" or " · 2 paragraphs"; commands count lines only.
    Q_INVOKABLE static QString lengthLine(const QString &text, DetailKind kind);
    // The runs of non-blank lines in the first limit characters of text.
    Q_INVOKABLE static QStringList paragraphs(const QString &text, qsizetype limit);
    // The first limit lines of a command, each marked whether it starts a new command.
    Q_INVOKABLE static QList<PromptLine> commandLines(const QString &text, qsizetype limit);
    // The same of an item's text, read here: a text of 100,000 characters taken into QML as a
    // string counts towards its garbage collector's limit at every selection.
    Q_INVOKABLE static QStringList itemParagraphs(const ClipItem &item, qsizetype limit);
    Q_INVOKABLE static QList<PromptLine> itemCommandLines(const ClipItem &item, qsizetype limit);
    // "From Firefox · 5 min ago", or the age alone without a source application.
    Q_INVOKABLE QString detailMeta(const ClipItem &item) const;
    // The key hints of the action row, in order.
    QList<DetailHint> detailHints(
        const std::optional<ClipItem> &item, std::optional<DetailKind> kind, bool isMissing) const;
    // The action buttons; no kind means nothing is selected.
    DetailActions detailActions(std::optional<DetailKind> kind, bool isMissing) const;
    // The CopiedColor of a colour item; undefined in QML for any other item.
    Q_INVOKABLE QVariant copiedColor(const ClipItem &item) const;
    // Which preview the detail card shows of the item: "text", "link", "command", "color",
    // "rich", "image", "file" or "files"; empty for none (a file item without files, a colour
    // item whose text no longer reads as a colour). A link without link parts shows as text.
    Q_INVOKABLE static QString previewOf(const ClipItem &item);
    // What the link and rich previews read of an item.
    Q_INVOKABLE static ClipItemValues itemValues(const ClipItem &item)
    {
        return ClipItemValues::of(item);
    }
    // One CopiedFile per stored path of a file item, the first shownFiles of them, which is as
    // many as the previews show, those in folders marked as folders; empty for any other item.
    static QList<CopiedFile> itemFiles(const ClipItem &item, const QSet<QString> &folders = {});
    // itemFiles() with the folders the file check found among the item's paths.
    Q_INVOKABLE QList<CopiedFile> checkedItemFiles(const ClipItem &item) const;
    static constexpr qsizetype shownFiles = 80;
    // Hands the selected item to onCopy, when there is both.
    Q_INVOKABLE void copySelected();
    // Where query occurs in text ignoring case and diacritics; see HighlightedText::matching.
    Q_INVOKABLE static HighlightedText highlighted(const QString &text, const QString &query);

    // Preview members, defined in HistoryViewModel+Preview.cpp: what the image and file previews
    // and the image overlay show. Image URLs lead to files inside the images folder only, and
    // are empty for an item without the file or whose stored name is not a plain file name.

    // The item's thumbnail file through the thumbnail cache; never its image file.
    Q_INVOKABLE QUrl previewThumbnailURL(const ClipItem &item) const;
    // The item's image file decoded off the main thread, at most 1200 pixels on a side.
    Q_INVOKABLE QUrl renditionURL(const ClipItem &item) const;
    // The item's image file decoded off the main thread at full size.
    Q_INVOKABLE QUrl fullImageURL(const ClipItem &item) const;
    // picture's URL asking for corners of radius that read round once the picture is stretched
    // over frame; empty for an empty frame, which draws nothing.
    Q_INVOKABLE static QUrl roundedURL(const QUrl &picture, QSizeF frame, qreal radius);
    // The same for the overlay's frame in box (overlayPictureSize): stretched over the frame of
    // the stored size, else fitted into box as the picture's own size decides.
    Q_INVOKABLE static QUrl overlayRoundedURL(
        const QUrl &picture, const ClipItem &item, QSizeF box, qreal radius);
    // The radius the overlay's picture, its shadows and ring take on frame: radius, but at most
    // a quarter of the frame's shorter side (PictureCorners::fittingRadius).
    Q_INVOKABLE static qreal overlayCornerRadius(qreal radius, QSizeF frame);
    // The item's display title, which names its picture for accessibility.
    Q_INVOKABLE static QString previewTitle(const ClipItem &item) { return item.title(); }
    // "1920 × 1080" from the stored pixel size, else "Image".
    Q_INVOKABLE static QString previewDimensions(const ClipItem &item);
    // "Firefox · 5 min ago", or the age alone without a source application.
    Q_INVOKABLE QString previewMeta(const ClipItem &item) const;
    // The detail card's picture frame in the space offered (ImageFitting::cardFrame).
    Q_INVOKABLE static QSizeF cardPictureSize(const ClipItem &item, QSizeF offered);
    // The overlay's picture frame in box: the stored pixel size decides, else the first loaded
    // picture with a size, the full one before the thumbnail (ImageFitting::overlayFrame).
    Q_INVOKABLE static QSizeF overlayPictureSize(
        const ClipItem &item, QSizeF box, QSizeF fullSize, QSizeF thumbnailSize);
    Q_INVOKABLE static FileStatusLine fileStatusLine(
        const QString &folder, FileCheck::State state, bool claimsPresence);

private:
    std::optional<QString> imageFile(const std::optional<QString> &name) const;

public:
    // The detail column's further values for the selection. selectedValues is what QML reads of
    // the item (all empty when nothing is selected); selectedFiles holds one CopiedFile
    // per stored path of a file item (empty for any other item or none); selectedFileState is
    // what the file check knows of its files (unknown for other items and none).
    // Both change with the selection and when the file check finds folders among its paths.
    Q_PROPERTY(ClipItemValues selectedValues READ selectedValues NOTIFY selectedFilesChanged FINAL)
    Q_PROPERTY(QList<CopiedFile> selectedFiles READ selectedFiles NOTIFY selectedFilesChanged FINAL)
    Q_PROPERTY(FileCheck::State selectedFileState READ selectedFileState NOTIFY
            selectedFileStateChanged FINAL)
    // The formats line of the selection's facts; empty while none is known. Image, file and HTML
    // items tell theirs at once. Text and command items need their blobs, which the list copy
    // lacks: the first selection of an id reads them in the background, and the line is kept per
    // id for the life of the model (also across reset()). A read that ends after the selection
    // moved to another id keeps nothing, and a failed read keeps nothing, so the next selection
    // of the item reads again.
    Q_PROPERTY(QString selectedFormats READ selectedFormats NOTIFY selectedFormatsChanged FINAL)
    // hintLevels() of selectedDetailHints.
    Q_PROPERTY(QList<int> selectedDetailHintLevels READ selectedDetailHintLevels NOTIFY
            selectedDetailHintsChanged FINAL)
    // detailFacts() of the selection with its files, the file check's answer and selectedFormats;
    // empty when nothing is selected.
    Q_PROPERTY(QList<DetailFact> selectedDetailFacts READ selectedDetailFacts NOTIFY
            selectedDetailFactsChanged FINAL)

    ClipItemValues selectedValues() const;
    QList<CopiedFile> selectedFiles() const;
    FileCheck::State selectedFileState() const;
    QString selectedFormats() const;
    QList<DetailFact> selectedDetailFacts() const;
    // The distinct yields of hints, highest first: the levels at which the action row drops
    // hints, one candidate row each.
    static QList<int> hintLevels(const QList<DetailHint> &hints);
    QList<int> selectedDetailHintLevels() const { return hintLevels(selectedDetailHints()); }
    // Hands the item to onOpenLink, when it is installed.
    Q_INVOKABLE void openLink(const ClipItem &item);

Q_SIGNALS:
    void selectedDetailKindChanged();
    void selectedFilesMissingChanged();
    void selectedDetailHintsChanged();
    void selectedDetailActionsChanged();
    void selectedDetailMetaChanged();
    void selectedFileStateChanged();
    void selectedFilesChanged();
    void selectedFormatsChanged();
    void selectedDetailFactsChanged();

private:
    void connectDetailSignals();
    void forgetSelectedDetailFacts();
    void refreshSelectedDetailHints();
    void refreshSelectedDetailActions();
    bool filesMissing(const ClipItem &item) const;
    // Starts the formats read when the selected id changed to an item that needs one.
    void followSelectionFormats();
    void readFormats(const ClipItem &item);

    // Formats lines of text and command items by id.
    QHash<QString, QString> m_formats;
    // The id the formats follow, and the read started for it; a read whose number is no longer
    // current keeps nothing.
    QString m_formatsID;
    quint64 m_formatsRead = 0;
    // selectedDetailFacts() until its change signal: QML reads a list property again for each
    // element it reads, and counting a long text's characters is not free.
    mutable std::optional<QList<DetailFact>> m_selectedDetailFacts;
    // selectedDetailHints() until its change signal, for the same reason.
    mutable std::optional<QList<DetailHint>> m_selectedDetailHints;
    DetailActions m_announcedDetailActions;
    // What the file check knows to be folders among the selection's paths.
    QSet<QString> selectedFolders() const;
    // Announces selectedFilesChanged when the folders among the selection's paths changed.
    void followSelectedFolders();
    // selectedFiles() for the selected id at a revision of the store with the folders the file
    // check knows of: an item's paths never change, and every edit of the store raises its
    // revision.
    using FilesKey = std::tuple<QString, qint64, QSet<QString>>;
    mutable std::optional<std::pair<FilesKey, QList<CopiedFile>>> m_selectedFiles;
    // The folders among the selection's paths as last announced.
    QSet<QString> m_selectedFolders;

Q_SIGNALS:
    void listPlaceholderChanged();
    void canSearchChanged();
    void searchPlaceholderChanged();
    void recordingStatusChanged();
    void kindCountsChanged();
    void isShownChanged();

private:
    void connectListInputs();
    // Fills the memo's folded search texts of the loaded history on a worker thread.
    void foldSearchTextsInBackground();
    // Builds the entries when the list is shown, else marks them stale.
    void refreshEntryModel();
    void rebuildEntryModel();
    QList<ClipItem> tabItems() const;
    QVariant listPlaceholderValue() const;
    std::optional<ListSuggestion> suggestion(const QString &query) const;

    HistoryListModel *const m_entryModel = new HistoryListModel(this);
    // Set while reset() changes several inputs of the entries at once.
    bool m_holdsEntryRefresh = false;
    bool m_isShown = true;
    // Whether the store changed while hidden, and visibleItemsChanged is still owed.
    bool m_visibleItemsAreStale = false;
    bool m_entriesAreStale = false;
    // Whether the store changed while hidden, and the values worked out over its items (the
    // placeholder, the counts per kind) are still owed a notification.
    bool m_itemValuesAreStale = false;

Q_SIGNALS:
    void searchTextChanged();
    void searchPasteRequested(const QString &text);
    void tabChanged();
    void kindChanged();
    void isKindMenuOpenChanged();
    void kindMenuHighlightChanged();
    void rowMenuChanged();
    void rowMenuRequested(const QString &id);
    void isRecordingChanged();
    void historyCapChanged();
    void selectedIDChanged();
    void openCountChanged();
    void willAutoPasteChanged();
    void autoPasteBlockedChanged();
    void noticeChanged();
    void isConfirmingClearChanged();
    void previewItemChanged();
    void previewIsLatchedChanged();
    void visibleItemsChanged();
    void selectedItemChanged();
    void pinnedCountChanged();
    void itemCountChanged();
    void isPreviewingChanged();

private:
    // One query of a search trail, and the positions of its hits in the trail's items.
    struct Search {
        QString query;
        // The query as the search compared it.
        QByteArray foldedQuery;
        QList<qsizetype> hits;
    };

    // The items of one tab, kind filter, locale and store revision before any search, and the
    // last queries searched among them, each query extending the one before it: a letter typed
    // narrows the last hits, a letter taken back finds its hits here again.
    struct SearchTrail {
        qint64 revision = 0;
        HistoryTab tab = HistoryTab::history;
        KindFilter kind;
        QString locale;
        QList<ClipItem> items;
        // The folded searchable text of each item, side by side with them; empty until a query
        // first looks among these items.
        QList<QByteArray> foldedTexts;
        QList<Search> searches;

        ItemSubset hitsOf(const Search &search) const { return ItemSubset(items, search.hits); }
        // The hits of the last search, else every item.
        ItemSubset lastHits() const
        {
            return searches.isEmpty() ? ItemSubset(items) : hitsOf(searches.last());
        }
    };

    // Stores value and emits changed only when it differs; tells whether it did.
    template<typename T>
    bool assign(T &field, const T &value, void (HistoryViewModel::*changed)())
    {
        if (field == value)
            return false;
        field = value;
        Q_EMIT(this->*changed)();
        return true;
    }
    // Tells that the visible items changed, and with them the selected item's contents (a change
    // of the store); while no view shows the list, once one does.
    void notifyVisibleItemsChanged();
    // Tells only of the visible items; false while no view shows the list.
    bool notifyListChanged();
    // Tells of the placeholder and the counts per kind after a change of the store; while no
    // view shows the list, once one does.
    void notifyItemValuesChanged();
    // Changes an input of the list through change, selects the list's first item, then emits
    // inputChanged and what changed with it.
    void changeListInput(const std::function<void()> &change,
        void (HistoryViewModel::*inputChanged)(), bool listChanges);
    // The items of the tab and the kind filter, before any search.
    QList<ClipItem> filteredItems() const;
    // The trail of the present tab, kind filter, locale and store revision, made anew when one
    // of them changed.
    SearchTrail &currentTrail() const;
    // The positions of the trail's last hits (or of all its items) whose folded searchable text
    // contains the folded query, in their order; fills in the trail's folded texts on first use.
    QList<qsizetype> matching(SearchTrail &trail, const QByteArray &foldedQuery) const;
    void keepSearch(Search search) const;
    void selectFirstVisible();
    void setIsRecording(bool recording);
    void setHistoryCap(qint64 cap);

    HistoryStore &m_store;
    FileCheck &m_fileCheck;
    Defaults &m_defaults;
    const std::shared_ptr<ThumbnailCache> m_thumbnails;
    const Timing m_timing;

    QString m_searchText;
    HistoryTab m_tab = HistoryTab::history;
    KindFilter m_kind;
    bool m_isKindMenuOpen = false;
    KindFilter m_kindMenuHighlight;
    std::optional<ClipItem> m_rowMenuItem;
    bool m_rowMenuHighlighted = false;
    bool m_isRecording = true;
    qint64 m_historyCap = 500;
    mutable ListMemo m_listMemo;
    // The store's removal revision when the memo and the file check last forgot deleted items.
    qint64 m_forgottenAtRemoval = -1;
    QString m_selectedID;
    int m_openCount = 0;
    bool m_willAutoPaste = false;
    bool m_autoPasteBlocked = false;
    std::optional<HistoryNotice> m_notice;
    bool m_isConfirmingClear = false;
    std::optional<ClipItem> m_previewItem;
    bool m_previewIsLatched = false;
    Callbacks m_callbacks;
    mutable std::optional<SearchTrail> m_searchTrail;
    // The row clicked last and when, on the monotonic clock: a clock set back must not turn a
    // single click into a paste.
    std::optional<QString> m_lastClickID;
    QElapsedTimer m_lastClickAt;
    QTimer m_noticeTimer;
};
