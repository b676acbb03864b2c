/*
 * Supplies the details of the selected history item: its facts, key hints, buttons, file list and
 * preview texts. Most reads start at selectedItem(), take the kind from DetailKinds::of() and the
 * state of files from m_fileCheck. connectDetailSignals() ties changes of selection, search text,
 * paste mode, panel openings and file checks to the properties that depend on them. Facts and
 * hints are kept until a signal drops them, while the file list is kept under a key; a stored
 * value has to be replaced before its change signal goes out, because listeners read it at once.
 */
#include "UI/HistoryViewModel.h"

#include "Platform/Support/LocaleFormat.h"
#include "Services/HistoryStore.h"
#include "Support/FilePaths.h"
#include "Support/Graphemes.h"
#include "Support/Whitespace.h"
#include "UI/CopyTime.h"
#include "UI/PanelKeys.h"
#include "UI/QmlOptional.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace {

// Counted in characters, not paragraphs: lengthLine() looks for paragraphs in this much of the
// text, which bounds the work on a huge copy.
constexpr qsizetype kParagraphLimit = 4000;

const QString kMiddleDot = QStringLiteral(" · ");

// The pieces of text between line feeds, at most limit of them. A carriage return followed by a
// line feed is one character, not a line feed, so it does not split.
QList<QStringView> splitAtLineFeeds(
    QStringView text, qsizetype limit = std::numeric_limits<qsizetype>::max())
{
    // The pieces are views into text, so its characters must outlive the list.
    QList<QStringView> pieces;
    if (limit <= 0)
        return pieces;
    qsizetype start = 0;
    for (qsizetype offset = 0; offset < text.size(); ++offset) {
        // "a\r\nb\nc" gives two pieces, "a\r\nb" and "c".
        if (text[offset] != u'\n' || (offset > 0 && text[offset - 1] == u'\r'))
            continue;
        pieces.append(text.sliced(start, offset - start));
        // At the limit the rest of the text is dropped, not joined to the last piece.
        if (pieces.size() == limit)
            return pieces;
        start = offset + 1;
    }
    // Runs even when nothing is left, so empty text gives one empty piece and "a\n" gives "a" and
    // an empty one.
    pieces.append(text.sliced(start));
    return pieces;
}

bool isBlank(QStringView line)
{
    return Whitespace::trimmedSpacesAndTabs(line).isEmpty();
}

QString characterCount(const QString &text)
{
    // QString::size() would count UTF-16 units, which is two for many an emoji.
    const qsizetype characters = Graphemes::count(text);
    return characters == 1 ? QStringLiteral("1 character")
                           : LocaleFormat::count(characters) + QStringLiteral(" characters");
}

QString withLineCount(const QString &characters, const QString &text)
{
    // Line breaks at the ends are trimmed for the line count but stay in the character count:
    // "ls\ncd\n" gives "6 characters · 2 lines".
    const qsizetype lines = splitAtLineFeeds(Whitespace::trimmedLineBreaks(text)).size();
    if (lines < 2)
        return characters;
    return characters + kMiddleDot + QString::number(lines) + QStringLiteral(" lines");
}

QString imageSize(const ClipItem &item)
{
    const QString bytes = LocaleFormat::byteCount(item.byteSize);
    // A size with one side unknown is not shown; the byte count stands alone.
    if (!item.pixelWidth || !item.pixelHeight)
        return bytes;
    return QStringLiteral("%1 × %2").arg(*item.pixelWidth).arg(*item.pixelHeight) + kMiddleDot
        + bytes;
}

// "1 file", "3 folders".
QString counted(qsizetype count, const QString &one, const QString &many)
{
    return LocaleFormat::count(count) + u' ' + (count == 1 ? one : many);
}

// How many files and folders an item holds: "3 files" while no folder is known among them,
// else "2 files and 1 folder", "3 folders".
QString fileCount(qsizetype count, qsizetype folders)
{
    // Needs folders to be at most count, as the difference is taken as the number of files.
    const QString files = counted(count - folders, QStringLiteral("file"), QStringLiteral("files"));
    if (folders == 0)
        return files;
    const QString folderCount
        = counted(folders, QStringLiteral("folder"), QStringLiteral("folders"));
    // When all are folders, files holds a zero count and is left out.
    return folders == count ? folderCount : files + QStringLiteral(" and ") + folderCount;
}

// The total a background check found; "more than" it when its walk through folders stopped
// short.
QString totalSize(qint64 bytes, bool atLeast)
{
    const QString size = LocaleFormat::byteCount(bytes);
    return atLeast ? QStringLiteral("more than ") + size : size;
}

QList<DetailFact> singleFileFacts(const QList<CopiedFile> &files, const FileCheck::Info &info)
{
    if (files.isEmpty())
        return {};
    // Callers may pass just the first file, so nothing here may depend on the length of the list.
    const CopiedFile &first = files.first();
    const QString where = FilePaths::abbreviatingWithTilde(first.path);
    switch (info.state) {
    case FileCheck::State::unknown:
        return {{QStringLiteral("Where"), where, DetailFact::Style::path}};
    case FileCheck::State::present: {
        QList<DetailFact> facts;
        // A present file may still have no byte count; then the location is shown without a size.
        if (info.bytes)
            facts.append({QStringLiteral("Size"),
                info.bytesAreAtLeast ? QStringLiteral("More than ") + first.sizeLine(*info.bytes)
                                     : first.sizeLine(*info.bytes),
                DetailFact::Style::plain});
        facts.append({QStringLiteral("Where"), where, DetailFact::Style::path});
        return facts;
    }
    case FileCheck::State::missing:
        return {{QStringLiteral("Was at"), where, DetailFact::Style::gonePath}};
    }
    Q_UNREACHABLE();
    return {};
}

QList<DetailFact> manyFilesFacts(
    qsizetype count, const QList<CopiedFile> &files, const FileCheck::Info &info)
{
    // The number comes from count, not files.size(), because detailFacts() passes a list cut to
    // one file.
    QString size = fileCount(count, info.folders.size());
    // A total of zero is left out, so the line then ends after the file count.
    if (info.state == FileCheck::State::present && info.bytes && *info.bytes > 0)
        size += kMiddleDot + totalSize(*info.bytes, info.bytesAreAtLeast);
    QList<DetailFact> facts {{QStringLiteral("Size"), size, DetailFact::Style::plain}};
    if (files.isEmpty())
        return facts;
    const QString folder
        = FilePaths::abbreviatingWithTilde(FilePaths::deletingLastComponent(files.first().path));
    // An unknown state is worded like a present one: the past tense waits until the check has
    // found the files missing.
    if (info.state == FileCheck::State::missing)
        facts.append({QStringLiteral("Were in"), folder, DetailFact::Style::gonePath});
    else
        facts.append({QStringLiteral("Where"), folder, DetailFact::Style::path});
    return facts;
}

// The facts of the item's kind, the Formats fact included where the kind has one.
QList<DetailFact> kindFacts(const ClipItem &item, DetailKind kind, const QList<CopiedFile> &files,
    const FileCheck::Info &fileInfo, const std::optional<QString> &formats)
{
    QList<DetailFact> facts;
    switch (kind) {
    case DetailKind::file:
        // File kinds return here and so skip the Formats fact added after the switch.
        return singleFileFacts(files, fileInfo);
    case DetailKind::files:
        return manyFilesFacts(item.fileURLs().size(), files, fileInfo);
    case DetailKind::text:
    case DetailKind::link:
    case DetailKind::command:
        facts.append({QStringLiteral("Length"),
            HistoryViewModel::lengthLine(item.text.value_or(QString()), kind),
            DetailFact::Style::plain});
        break;
    case DetailKind::image:
        facts.append({QStringLiteral("Size"), imageSize(item), DetailFact::Style::plain});
        break;
    case DetailKind::rich:
        facts.append({QStringLiteral("Size"), LocaleFormat::byteCount(item.byteSize),
            DetailFact::Style::plain});
        break;
    // A colour has no fact of its own; it shows Formats, if given, and the closing fact.
    case DetailKind::color:
        break;
    }
    if (formats)
        facts.append({QStringLiteral("Formats"), *formats, DetailFact::Style::plain});
    return facts;
}

QList<CopiedFile> copiedFiles(const ClipItem &item, const QSet<QString> &folders,
    qsizetype limit = std::numeric_limits<qsizetype>::max())
{
    QList<CopiedFile> files;
    // mid() clamps to the list, so the default limit takes every path and a limit of 1 is fine on
    // an empty list.
    for (const QString &path : item.fileURLs().mid(0, limit))
        files.append(CopiedFile {path, folders.contains(path)});
    return files;
}

DetailFact closingFact(const ClipItem &item, const QDateTime &now)
{
    // A pinned item shows this in place of the day it was first copied, so there is one closing
    // fact either way.
    if (item.isPinned)
        return {QStringLiteral("Pinned"), QStringLiteral("Kept until you unpin it"),
            DetailFact::Style::plain};
    return {QStringLiteral("First copied"), CopyTime::day(item.createdAt, now),
        DetailFact::Style::plain};
}

DetailHint closeHint(bool searching, int yieldsWhenClosing, int yieldsWhenClearing)
{
    // The same key has two meanings, and the caller gives a separate yields level for each.
    return searching ? DetailHint {PanelKeys::symbols(PanelKeys::Close),
               QStringLiteral("Clear search"), yieldsWhenClearing}
                     : DetailHint {PanelKeys::symbols(PanelKeys::Close), QStringLiteral("Close"),
                         yieldsWhenClosing};
}

} // namespace

void HistoryViewModel::connectDetailSignals()
{
    connect(this, &HistoryViewModel::selectedItemChanged, this, [this] {
        // Must come before the signals: selectedFiles() and selectedValues() read
        // m_selectedFolders, and listeners would otherwise get the previous item's folders.
        m_selectedFolders = selectedFolders();
        Q_EMIT selectedFilesChanged();
        Q_EMIT selectedDetailKindChanged();
        Q_EMIT selectedFilesMissingChanged();
        refreshSelectedDetailHints();
        refreshSelectedDetailActions();
        Q_EMIT selectedDetailMetaChanged();
        Q_EMIT selectedFileStateChanged();
        followSelectionFormats();
    });
    // The search text decides whether the close key reads "Clear search" or "Close".
    connect(this, &HistoryViewModel::searchTextChanged, this,
        &HistoryViewModel::refreshSelectedDetailHints);
    // The paste mode sets the primary button's label and whether a separate copy button is
    // offered.
    connect(this, &HistoryViewModel::willAutoPasteChanged, this,
        &HistoryViewModel::refreshSelectedDetailActions);
    // "Just now" turns into minutes while the panel is hidden.
    connect(this, &HistoryViewModel::openCountChanged, this,
        &HistoryViewModel::selectedDetailMetaChanged);
    // Facts follow the formats line (which every change of the selection announces), the file
    // check and the day of "First copied".
    connect(this, &HistoryViewModel::selectedFormatsChanged, this,
        &HistoryViewModel::forgetSelectedDetailFacts);
    connect(this, &HistoryViewModel::openCountChanged, this,
        &HistoryViewModel::forgetSelectedDetailFacts);
    const auto fileCheckChanged = [this] {
        // Comes first so that m_selectedFolders is up to date when the signals below make
        // listeners read again.
        followSelectedFolders();
        Q_EMIT selectedFilesMissingChanged();
        Q_EMIT selectedFileStateChanged();
        forgetSelectedDetailFacts();
        refreshSelectedDetailHints();
        refreshSelectedDetailActions();
    };
    connect(&m_fileCheck, &FileCheck::passiveChanged, this, fileCheckChanged);
    connect(&m_fileCheck, &FileCheck::actedChanged, this, fileCheckChanged);
}

bool HistoryViewModel::filesMissing(const ClipItem &item) const
{
    // An unknown state is not missing, so an item keeps its normal hints and buttons until a check
    // says otherwise.
    return m_fileCheck.info(item).state == FileCheck::State::missing;
}

std::optional<DetailKind> HistoryViewModel::selectedDetailKind() const
{
    const std::optional<ClipItem> item = selectedItem();
    if (!item)
        return std::nullopt;
    return DetailKinds::of(*item);
}

QVariant HistoryViewModel::selectedDetailKindValue() const
{
    return QmlOptional::toVariant(selectedDetailKind());
}

bool HistoryViewModel::selectedFilesMissing() const
{
    const std::optional<ClipItem> item = selectedItem();
    return item && filesMissing(*item);
}

// Like the facts, the hints are worked out again before their change is heard; unlike them,
// they are announced only when they differ. Most keystrokes and most new selections keep the
// hints, and each announcement has the action row bind all its key caps again.
void HistoryViewModel::refreshSelectedDetailHints()
{
    // The exchange also empties the store, which forces selectedDetailHints() below to work the
    // hints out again. If nobody had read them, before is empty, compares as different, and the
    // signal is sent.
    const std::optional<QList<DetailHint>> before
        = std::exchange(m_selectedDetailHints, std::nullopt);
    if (selectedDetailHints() != before)
        Q_EMIT selectedDetailHintsChanged();
}

// The buttons, too, are announced only when they differ.
void HistoryViewModel::refreshSelectedDetailActions()
{
    // Readers get freshly worked out buttons from selectedDetailActions(); the member holds the
    // last announced ones to compare with.
    assign(m_announcedDetailActions, selectedDetailActions(),
        &HistoryViewModel::selectedDetailActionsChanged);
}

QList<DetailHint> HistoryViewModel::selectedDetailHints() const
{
    // Filled on first read and kept until refreshSelectedDetailHints() empties it, so whatever
    // detailHints() comes to depend on needs a signal that leads there.
    if (!m_selectedDetailHints) {
        const std::optional<ClipItem> item = selectedItem();
        m_selectedDetailHints = item
            ? detailHints(item, DetailKinds::of(*item), filesMissing(*item))
            : detailHints(std::nullopt, std::nullopt, false);
    }
    return *m_selectedDetailHints;
}

DetailActions HistoryViewModel::selectedDetailActions() const
{
    const std::optional<ClipItem> item = selectedItem();
    if (!item)
        return detailActions(std::nullopt, false);
    return detailActions(DetailKinds::of(*item), filesMissing(*item));
}

QString HistoryViewModel::selectedDetailMeta() const
{
    const std::optional<ClipItem> item = selectedItem();
    return item ? detailMeta(*item) : QString();
}

QSet<QString> HistoryViewModel::selectedFolders() const
{
    const std::optional<ClipItem> item = selectedItem();
    return item ? m_fileCheck.info(*item).folders : QSet<QString>();
}

void HistoryViewModel::followSelectedFolders()
{
    QSet<QString> folders = selectedFolders();
    // File checks can report without altering the folders; stopping here spares QML from reading
    // the file list again.
    if (folders == m_selectedFolders)
        return;
    m_selectedFolders = std::move(folders);
    Q_EMIT selectedFilesChanged();
}

ClipItemValues HistoryViewModel::selectedValues() const
{
    const std::optional<ClipItem> item = selectedItem();
    if (!item)
        return {};
    // Goes by m_selectedFolders, as selectedFiles() does, so label and list agree. For an item
    // without paths, value(0) yields an empty string instead of failing.
    ClipItemValues values = ClipItemValues::of(*item);
    // One copied folder is named as what it is.
    if (DetailKinds::of(*item) == DetailKind::file
        && m_selectedFolders.contains(item->fileURLs().value(0)))
        values.typeLabel = QStringLiteral("Folder");
    return values;
}

QList<CopiedFile> HistoryViewModel::selectedFiles() const
{
    // QML reads the whole list again for each file it reads: the list is made once per selected
    // item, not once per file, which made showing a long list quadratic.
    const FilesKey key {m_selectedID, m_store.revision(), m_selectedFolders};
    // The key holds the selected ID, the store's revision and the folders, so a change in any of
    // them makes a new list on the next read and no signal has to clear the old one.
    if (!m_selectedFiles || m_selectedFiles->first != key) {
        const std::optional<ClipItem> item = selectedItem();
        m_selectedFiles.emplace(
            key, item ? itemFiles(*item, m_selectedFolders) : QList<CopiedFile>());
    }
    return m_selectedFiles->second;
}

// The facts are forgotten before anyone hears they changed: QML's bindings hear a change signal
// before any connection made to it, so a connection could not forget them in time.
void HistoryViewModel::forgetSelectedDetailFacts()
{
    m_selectedDetailFacts.reset();
    Q_EMIT selectedDetailFactsChanged();
}

QList<DetailFact> HistoryViewModel::selectedDetailFacts() const
{
    // Kept until forgetSelectedDetailFacts(); an empty list is a stored result too, so having no
    // selection is not worked out again on each read.
    if (!m_selectedDetailFacts) {
        const std::optional<ClipItem> item = selectedItem();
        m_selectedDetailFacts = item ? detailFacts(*item, selectedFormats()) : QList<DetailFact>();
    }
    return *m_selectedDetailFacts;
}

FileCheck::State HistoryViewModel::selectedFileState() const
{
    const std::optional<ClipItem> item = selectedItem();
    return item ? m_fileCheck.info(*item).state : FileCheck::State::unknown;
}

QList<int> HistoryViewModel::hintLevels(const QList<DetailHint> &hints)
{
    QList<int> levels;
    for (const DetailHint &hint : hints) {
        // Collects each level once, highest first. The hints of an image outside a search have
        // levels 0, 1, 3 and 4, which gives 4, 3, 1, 0.
        if (!levels.contains(hint.yields))
            levels.append(hint.yields);
    }
    std::sort(levels.begin(), levels.end(), std::greater<>());
    return levels;
}

void HistoryViewModel::openLink(const ClipItem &item)
{
    if (m_callbacks.onOpenLink)
        m_callbacks.onOpenLink(item);
}

QList<DetailFact> HistoryViewModel::detailFacts(const ClipItem &item, DetailKind kind,
    const QList<CopiedFile> &files, const FileCheck::Info &fileInfo,
    const std::optional<QString> &formats) const
{
    QList<DetailFact> facts = kindFacts(item, kind, files, fileInfo, formats);
    // Added after the facts of the kind, so it is last for every item and the only fact when the
    // kind has none.
    facts.append(closingFact(item, m_timing.now()));
    return facts;
}

QList<DetailFact> HistoryViewModel::detailFacts(const ClipItem &item, const QString &formats) const
{
    // The facts name the first file only: the count comes from the item, so that what they cost
    // does not grow with its files.
    const FileCheck::Info info = m_fileCheck.info(item);
    // Empty formats become nullopt, which keeps a Formats fact without a value off the list.
    return detailFacts(item, DetailKinds::of(item), copiedFiles(item, info.folders, 1), info,
        formats.isEmpty() ? std::nullopt : std::optional(formats));
}

QString HistoryViewModel::formatsLine(const ClipItem &item)
{
    switch (item.kind) {
    case ClipKind::image:
        return QStringLiteral("PNG");
    case ClipKind::file:
        return item.fileURLs().size() < 2 ? QStringLiteral("File reference")
                                          : QStringLiteral("File references");
    case ClipKind::html:
        // Text of nothing but whitespace does not count as a plain text format.
        return Whitespace::trimmed(item.text.value_or(QString())).isEmpty()
            ? QStringLiteral("HTML")
            : QStringLiteral("HTML and plain text");
    case ClipKind::text:
    case ClipKind::command:
        // Either kind of rich data is enough for the longer line.
        return item.rtfData || item.htmlData ? QStringLiteral("Plain text and rich text")
                                             : QStringLiteral("Plain text");
    }
    Q_UNREACHABLE();
    return QString();
}

QString HistoryViewModel::lengthLine(const QString &text, DetailKind kind)
{
    const QString characters = characterCount(text);
    // Commands skip the paragraph count: a blank line in a script does not make it prose, so lines
    // are what is counted.
    if (kind == DetailKind::command)
        return withLineCount(characters, text);
    const qsizetype count = paragraphs(text, kParagraphLimit).size();
    // "a\n\nb" gives "4 characters · 2 paragraphs". "a\nb" is a single paragraph and falls through
    // to "3 characters · 2 lines".
    if (count >= 2)
        return characters + kMiddleDot + QString::number(count) + QStringLiteral(" paragraphs");
    return withLineCount(characters, text);
}

QStringList HistoryViewModel::paragraphs(const QString &text, qsizetype limit)
{
    // The limit is in characters while first() takes UTF-16 units, so it is converted to an offset
    // before the cut.
    const QStringView kept = QStringView(text).first(Graphemes::offsetAfter(text, limit));
    QStringList result;
    QStringList current;
    const auto close = [&result, &current] {
        // Several blank lines in a row call this repeatedly; without the test each extra one would
        // add an empty paragraph.
        if (current.isEmpty())
            return;
        result.append(current.join(u'\n'));
        current.clear();
    };
    // "a\nb\n\n\nc" gives "a\nb" and "c": lines stay together until a blank one ends the
    // paragraph.
    for (const QStringView line : splitAtLineFeeds(kept)) {
        if (isBlank(line))
            close();
        else
            current.append(line.toString());
    }
    // The last paragraph usually has no blank line after it and would be lost without this call.
    close();
    return result;
}

QStringList HistoryViewModel::itemParagraphs(const ClipItem &item, qsizetype limit)
{
    return paragraphs(item.text.value_or(QString()), limit);
}

QList<PromptLine> HistoryViewModel::itemCommandLines(const ClipItem &item, qsizetype limit)
{
    return commandLines(item.text.value_or(QString()), limit);
}

QList<PromptLine> HistoryViewModel::commandLines(const QString &text, qsizetype limit)
{
    QList<PromptLine> lines;
    bool continued = false;
    // Here the limit counts lines, unlike the character limit of paragraphs().
    for (const QStringView line : splitAtLineFeeds(Whitespace::trimmedLineBreaks(text), limit)) {
        // front() must not be called on an empty view, so an empty line counts as not indented.
        const bool indented = !line.isEmpty() && line.front().isSpace();
        // The second value is true where a new command starts. For "git add \", "  ." and "ls" it
        // is true, false, true: the middle line is indented and also follows a backslash.
        lines.append({line.toString(), !continued && !indented});
        // Set after the line is added, because a backslash affects the line that follows it.
        // Spaces and tabs after the backslash are ignored.
        continued = Whitespace::trimmedSpacesAndTabs(line).endsWith(u'\\');
    }
    return lines;
}

QString HistoryViewModel::detailMeta(const ClipItem &item) const
{
    const QString age = CopyTime::ago(item.lastUsedAt, m_timing.now());
    const QString source = item.sourceAppName.value_or(QString());
    // An empty source name is treated like an absent one, so "From" never stands without a name.
    return source.isEmpty() ? age : QStringLiteral("From ") + source + kMiddleDot + age;
}

QList<DetailHint> HistoryViewModel::detailHints(
    const std::optional<ClipItem> &item, std::optional<DetailKind> kind, bool isMissing) const
{
    // Tests the query made from the search text, not the raw text, so the hint follows what
    // searchQuery() accepts as a search.
    const bool searching = !searchQuery(m_searchText).isEmpty();
    if (!item)
        return {closeHint(searching, 0, 0)};
    // With its files gone, the item offers deletion alone; not even the close hint is listed.
    if (isMissing)
        return {{PanelKeys::symbols(PanelKeys::Delete), QStringLiteral("Delete"), 0}};
    QList<DetailHint> hints {
        {PanelKeys::symbols(PanelKeys::MoveUp) + PanelKeys::symbols(PanelKeys::MoveDown),
            QStringLiteral("Move"), 0}};
    if (kind == DetailKind::image)
        hints.append({PanelKeys::symbols(PanelKeys::Preview), QStringLiteral("Preview"), 1});
    hints.append({PanelKeys::symbols(PanelKeys::Pin),
        item->isPinned ? QStringLiteral("Unpin") : QStringLiteral("Pin"), 3});
    // Yields levels run from Move 0 and Preview 1 to Pin 3. "Clear search" takes 2, below Pin,
    // while "Close" takes 4, above it.
    hints.append(closeHint(searching, 4, 2));
    return hints;
}

DetailActions HistoryViewModel::detailActions(std::optional<DetailKind> kind, bool isMissing) const
{
    const QString primary = m_willAutoPaste ? QStringLiteral("Paste") : QStringLiteral("Copy");
    // Without a selection the primary label still follows the paste mode, while the last value is
    // false, as for missing files.
    if (!kind)
        return {primary, DetailActions::Secondary::none, false};
    // Files offer opening in either paste mode, so they never get the separate copy button.
    if (kind == DetailKind::file || kind == DetailKind::files)
        return {primary, DetailActions::Secondary::open, !isMissing};
    // Copy is a second button only while the primary one pastes; otherwise the primary button
    // already copies.
    return {primary,
        m_willAutoPaste ? DetailActions::Secondary::copy : DetailActions::Secondary::none,
        !isMissing};
}

QVariant HistoryViewModel::copiedColor(const ClipItem &item) const
{
    return QmlOptional::toVariant(CopiedColor::from(item));
}

QString HistoryViewModel::previewOf(const ClipItem &item)
{
    switch (DetailKinds::of(item)) {
    case DetailKind::text:
        return QStringLiteral("text");
    case DetailKind::link:
        // A link without parts to show is previewed as plain text.
        return ClipItemValues::of(item).hasLinkParts ? QStringLiteral("link")
                                                     : QStringLiteral("text");
    case DetailKind::image:
        return QStringLiteral("image");
    case DetailKind::file:
        return item.fileURLs().isEmpty() ? QString() : QStringLiteral("file");
    case DetailKind::files:
        return QStringLiteral("files");
    case DetailKind::command:
        return QStringLiteral("command");
    case DetailKind::color:
        // An empty string means there is no preview to show, here because no colour could be made
        // from the item.
        return CopiedColor::from(item) ? QStringLiteral("color") : QString();
    case DetailKind::rich:
        return QStringLiteral("rich");
    }
    return {};
}

QList<CopiedFile> HistoryViewModel::itemFiles(const ClipItem &item, const QSet<QString> &folders)
{
    // The list is cut to shownFiles, so its length is not the item's number of files; counts have
    // to come from fileURLs().
    return item.kind == ClipKind::file ? copiedFiles(item, folders, shownFiles)
                                       : QList<CopiedFile>();
}

QList<CopiedFile> HistoryViewModel::checkedItemFiles(const ClipItem &item) const
{
    // Asks the file check directly, so it works for any item, while selectedFiles() uses the
    // folders stored for the selection.
    return itemFiles(item, m_fileCheck.info(item).folders);
}

void HistoryViewModel::copySelected()
{
    const std::optional<ClipItem> selected = selectedItem();
    // Does nothing without a selection or a callback.
    if (selected && m_callbacks.onCopy)
        m_callbacks.onCopy(*selected);
}

HighlightedText HistoryViewModel::highlighted(const QString &text, const QString &query)
{
    return HighlightedText::matching(text, query);
}
