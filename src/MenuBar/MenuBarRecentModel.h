#pragma once

#include "Models/ClipItem.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The tray panel's recent copies for QML: one row per item, most recently used first, with what
// a recent row draws. The panel model hands it every new list; rows are removed, moved and
// inserted where items left, moved and came (a capture is one insertion at the top and one
// removal at the bottom), and a row whose item changed reports only that.
class MenuBarRecentModel final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tray panel's model owns its recent list.")

public:
    enum Roles {
        ItemRole = Qt::UserRole + 1,
        ItemIDRole,
        // The key of the row's target, for the panel model's hover and perform.
        TargetKeyRole,
        IsHighlightedRole,
        // The "image://thumbnails/" URL of an image item's picture; empty for other items.
        ThumbnailRole,
        // The full display title, for the tooltip.
        TitleRole,
        // The title in runs of one colour: a link's host, then its remainder muted.
        TitleRunsRole,
        TitleFontRole,
        GlyphRole,
        // The colour of a colour copy; undefined for other items.
        SwatchRole,
        AgeRole,
        // Whether the file check found every file of a file item gone.
        IsMissingRole,
    };
    Q_ENUM(Roles)

    // What the rows need beyond their items, from the panel model.
    struct RowContext {
        // The file URL of the item's picture; empty when it has none.
        std::function<QUrl(const ClipItem &)> picture;
        // Whether every file of the item is gone; may start a background check.
        std::function<bool(const ClipItem &)> isMissing;
        // Whether the file check found every path of the item to be a folder.
        std::function<bool(const ClipItem &)> isFolder;
        // The key of the item's row target.
        std::function<QString(const ClipItem &)> targetKey;
        std::function<QDateTime()> now;
    };

    MenuBarRecentModel(RowContext context, QObject *parent);

    void setItems(const QList<ClipItem> &items);
    // The id of the highlighted row's item; empty for none.
    void setHighlightedID(const QString &id);
    // Works the ages out again; announces the rows whose label changed.
    void refreshAges();
    // Asks the file check again; announces the rows whose missing state or folders changed.
    void refreshMissing();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Row {
        ClipItem item;
        QString age;
        bool isMissing = false;
        bool isFolder = false;
    };

    Row rowFor(const ClipItem &item) const;
    // False when the list is better replaced whole.
    bool applyRowChanges(const QList<ClipItem> &items);
    void reportChangedItems(const QList<ClipItem> &items);
    // Sets the field of every row to what value gives for it and announces roles on the rows
    // that changed.
    template<typename T, typename Value>
    void refresh(T Row::*field, const Value &value, const QList<int> &roles);
    void announceHighlight(const QString &id);

    RowContext m_context;
    QList<Row> m_rows;
    QString m_highlightedID;
};
