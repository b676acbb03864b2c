/*
 * Turns each new list of recent copies into the smallest set of row signals it can, so that views
 * keep their delegates where possible. setItems first brings the ids into line by removing, moving
 * and inserting rows, then renews rows whose item changed under the same id; without a usable diff
 * it resets the model. Age, missing state and folder state are cached in the rows, and the refresh
 * methods renew them and announce the differences. The highlight is held as an item id, so it
 * follows its row through moves.
 */
#include "MenuBar/MenuBarRecentModel.h"

#include "UI/CompactAge.h"
#include "UI/HistoryRowValues.h"
#include "UI/RowDiff.h"
#include "UI/ThumbnailImageProvider.h"
#include "UI/Umbra/Brand.h"
#include "UI/Umbra/TextStyle.h"

namespace {

QList<QString> idsOf(const QList<ClipItem> &items)
{
    QList<QString> ids;
    ids.reserve(items.size());
    for (const ClipItem &item : items)
        ids.append(item.id);
    return ids;
}

// Medium 13 for every title but commands and colours, which take the kit's monospaced face.
QFont titleFont(const ClipItem &item)
{
    const CopyKind kind = item.copyKind();
    const bool monospaced = kind == CopyKind::command || kind == CopyKind::color;
    return TextStyle::fontFor(
        Brand::hasInter(), monospaced ? TextStyle::Mono : TextStyle::SmallStrong);
}

} // namespace

MenuBarRecentModel::MenuBarRecentModel(RowContext context, QObject *parent)
    : QAbstractListModel(parent)
    , m_context(std::move(context))
{
}

// Takes the clock and the file check as they stand now; the results stay in the row until a
// refresh or a changed item replaces them.
MenuBarRecentModel::Row MenuBarRecentModel::rowFor(const ClipItem &item) const
{
    return {item, CompactAge::label(item.lastUsedAt, m_context.now()), m_context.isMissing(item),
        m_context.isFolder(item)};
}

void MenuBarRecentModel::setItems(const QList<ClipItem> &items)
{
    if (!applyRowChanges(items)) {
        beginResetModel();
        m_rows.clear();
        for (const ClipItem &item : items)
            m_rows.append(rowFor(item));
        endResetModel();
        return;
    }
    reportChangedItems(items);
}

bool MenuBarRecentModel::applyRowChanges(const QList<ClipItem> &items)
{
    QList<ClipItem> shown;
    for (const Row &row : std::as_const(m_rows))
        shown.append(row.item);
    // Only ids are compared here. An item with new contents under an old id counts as the same row
    // and is left to reportChangedItems.
    const std::optional<RowDiff> diff = RowDiff::between(idsOf(shown), idsOf(items));
    if (!diff)
        return false;
    // Rows that left go first, so the moves below deal only with rows that stay.
    for (const RowDiff::Removal &removal : diff->removals) {
        beginRemoveRows(QModelIndex(), int(removal.first), int(removal.last));
        m_rows.remove(removal.first, removal.last - removal.first + 1);
        endRemoveRows();
    }
    for (const RowDiff::Move &move : diff->moves) {
        // Qt counts the destination in the list before the move.
        const qsizetype destination = move.to > move.from ? move.to + 1 : move.to;
        // Moving row 0 to 2 passes 3 here, while moving row 2 to 0 passes 0. m_rows.move takes the
        // final position in both cases.
        beginMoveRows(
            QModelIndex(), int(move.from), int(move.from), QModelIndex(), int(destination));
        m_rows.move(move.from, move.to);
        endMoveRows();
    }
    // Insertions come last because their positions are those of the new list: the same position
    // indexes both m_rows and items.
    for (const RowDiff::Insertion &insertion : diff->insertions) {
        beginInsertRows(QModelIndex(), int(insertion.first), int(insertion.last));
        for (qsizetype position = insertion.first; position <= insertion.last; ++position)
            m_rows.insert(position, rowFor(items.at(position)));
        endInsertRows();
    }
    return true;
}

// The rows now hold the new ids in the new order; a row whose item changed (a pin, a new last
// use) is worked out again and announced.
void MenuBarRecentModel::reportChangedItems(const QList<ClipItem> &items)
{
    // Relies on applyRowChanges having succeeded, which leaves m_rows as long as items and in the
    // same order.
    for (qsizetype position = 0; position < m_rows.size(); ++position) {
        if (m_rows.at(position).item == items.at(position))
            continue;
        m_rows[position] = rowFor(items.at(position));
        const QModelIndex changed = index(int(position));
        // Without a role list this tells views that every role may have changed, as a new item can
        // affect them all.
        Q_EMIT dataChanged(changed, changed);
    }
}

// Works on one cached field, chosen by the member pointer, and computes it from the item already
// in the row. Rows whose value stays equal send no signal, so a refresh without news costs the
// views nothing.
template<typename T, typename Value>
void MenuBarRecentModel::refresh(T Row::*field, const Value &value, const QList<int> &roles)
{
    for (qsizetype position = 0; position < m_rows.size(); ++position) {
        Row &row = m_rows[position];
        T now = value(row.item);
        if (row.*field == now)
            continue;
        row.*field = std::move(now);
        const QModelIndex changed = index(int(position));
        Q_EMIT dataChanged(changed, changed, roles);
    }
}

void MenuBarRecentModel::refreshAges()
{
    // Read once, so that all rows count their age to the same instant.
    const QDateTime now = m_context.now();
    refresh(&Row::age,
        [&now](const ClipItem &item) { return CompactAge::label(item.lastUsedAt, now); },
        {AgeRole});
}

void MenuBarRecentModel::refreshMissing()
{
    // The glyph depends on both flags, so either one changing announces it. Only the missing flag
    // has a role of its own.
    refresh(&Row::isMissing, m_context.isMissing, {IsMissingRole, GlyphRole});
    refresh(&Row::isFolder, m_context.isFolder, {GlyphRole});
}

void MenuBarRecentModel::setHighlightedID(const QString &id)
{
    if (id == m_highlightedID)
        return;
    // The new id is stored before either signal, because data() compares against m_highlightedID
    // when a view reads the role again. The old row then reads false and the new one true.
    const QString before = std::exchange(m_highlightedID, id);
    announceHighlight(before);
    announceHighlight(m_highlightedID);
}

// Does nothing for an empty id or one that no row holds, such as an item that has left the list.
void MenuBarRecentModel::announceHighlight(const QString &id)
{
    if (id.isEmpty())
        return;
    for (qsizetype position = 0; position < m_rows.size(); ++position) {
        if (m_rows.at(position).item.id != id)
            continue;
        const QModelIndex changed = index(int(position));
        Q_EMIT dataChanged(changed, changed, {IsHighlightedRole});
        return;
    }
}

int MenuBarRecentModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children, so a valid parent gets 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant MenuBarRecentModel::data(const QModelIndex &index, int role) const
{
    // Rejects an index that is invalid, out of range or from another model, so the row lookup
    // below stays within m_rows.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Row &row = m_rows.at(index.row());
    const ClipItem &item = row.item;
    switch (role) {
    case ItemRole:
        return QVariant::fromValue(item);
    case ItemIDRole:
        return item.id;
    case TargetKeyRole:
        return m_context.targetKey(item);
    case IsHighlightedRole:
        return item.id == m_highlightedID;
    case ThumbnailRole: {
        // Other kinds skip the picture callback altogether.
        const QUrl picture = item.kind == ClipKind::image ? m_context.picture(item) : QUrl();
        return picture.isEmpty() ? QUrl() : ThumbnailImageProvider::url(picture.toLocalFile());
    }
    case TitleRole:
        return item.title();
    case TitleRunsRole:
        return HistoryRowValues::titleRunsValue(item);
    case TitleFontRole:
        return titleFont(item);
    case GlyphRole:
        return HistoryRowValues::glyph(item, row.isMissing, row.isFolder);
    case SwatchRole: {
        const std::optional<QColor> color = HistoryRowValues::swatch(item);
        // An invalid QVariant reaches QML as undefined, which sets "no colour" apart from a real
        // one.
        return color ? QVariant(*color) : QVariant();
    }
    // Answered from the cache, so reading it does not consult the clock.
    case AgeRole:
        return row.age;
    case IsMissingRole:
        return row.isMissing;
    }
    return QVariant();
}

// QML delegates bind to these names, so renaming one here breaks its bindings there.
QHash<int, QByteArray> MenuBarRecentModel::roleNames() const
{
    return {
        {ItemRole, "item"},
        {ItemIDRole, "itemID"},
        {TargetKeyRole, "targetKey"},
        {IsHighlightedRole, "isHighlighted"},
        {ThumbnailRole, "thumbnail"},
        {TitleRole, "title"},
        {TitleRunsRole, "titleRuns"},
        {TitleFontRole, "titleFont"},
        {GlyphRole, "glyph"},
        {SwatchRole, "swatch"},
        {AgeRole, "age"},
        {IsMissingRole, "isMissing"},
    };
}
