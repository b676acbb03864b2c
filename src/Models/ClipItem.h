#pragma once

#include "Models/BoxedOptional.h"
#include "Models/ClipKind.h"
#include "Models/CopyKind.h"
#include "Platform/Files/FileAttributes.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>

class DatabaseRow;

// One copy in the history: a row of the `clipItem` table and an element of the store's list.
//
// Only isPinned and lastUsedAt change after capture. Items in the store's list never carry
// rtfData or htmlData; those are loaded on demand for one item. Every derived value below
// depends on the fields alone, so any thread may ask; all but fileURLs() are computed afresh on
// each call.
struct ClipItem {
    struct HexColor {
        double red = 0;
        double green = 0;
        double blue = 0;
        double alpha = 1;
        friend bool operator==(const HexColor &, const HexColor &) = default;
    };

    struct LinkParts {
        QString host;
        QString rest;
        friend bool operator==(const LinkParts &, const LinkParts &) = default;
    };

    // Column handles used by the store's queries.
    struct Columns {
        static inline const QString isPinned = QStringLiteral("isPinned");
    };

    static inline const QString tableName = QStringLiteral("clipItem");

    QString id;
    ClipKind kind = ClipKind::text;
    std::optional<QString> text;
    // Held behind a pointer each: a list of thousands of texts leaves them all empty.
    BoxedOptional<QByteArray> rtfData;
    BoxedOptional<QByteArray> htmlData;
    BoxedOptional<QString> imagePath;
    BoxedOptional<QString> thumbPath;
    BoxedOptional<QString> fileURLsJSON;
    std::optional<qint64> pixelWidth;
    std::optional<qint64> pixelHeight;
    std::optional<QString> sourceAppBundleID;
    std::optional<QString> sourceAppName;
    QString contentHash;
    qint64 byteSize = 0;
    bool isPinned = false;
    QDateTime createdAt;
    QDateTime lastUsedAt;

    friend bool operator==(const ClipItem &, const ClipItem &) = default;

    // The copied paths (despite the name), in the order of the copy; empty when the JSON is
    // absent or unreadable. Parsed once and shared by the item's copies: file lists are read at
    // every file check and drawing, and a list of thousands of paths takes milliseconds to parse.
    QStringList fileURLs() const;
    // The name of the folder holding the first path.
    std::optional<QString> fileFolderName() const;
    QString title() const;
    // The kind word of a row's meta line.
    QString typeLabel() const;
    CopyKind copyKind() const;
    QString searchableText() const;
    std::optional<HexColor> hexColor() const;
    std::optional<LinkParts> linkParts() const;

    // The check before acting on a file item, on the thread that acts: the files that exist now,
    // in stored order. No result when a path's attributes failed to read for another reason
    // than its absence; the caller cannot tell then and acts on every path.
    std::optional<QList<QUrl>> checkFilesForAction(
        const FileAttributesReader &readAttributes = readFileAttributes) const;
    // Whether a failed attribute read means that nothing is at the path.
    static bool isNoSuchFile(std::error_code error);

    static bool looksLikeLink(QStringView text);
    static bool isColorCode(QStringView trimmedText);

    // The record's columns and values in field order, for inserting. Dates are UTC text
    // "yyyy-MM-dd HH:mm:ss.SSS", Booleans 0 or 1, the kind its raw value.
    static const QStringList &columnNames();
    QVariantList encodedValues() const;
    // Throws RecordDecodingError when a required value is missing or unreadable, or the kind is
    // not one of the five raw values.
    static ClipItem decode(const DatabaseRow &row);

    static QString encodeDate(const QDateTime &date);
    static std::optional<QDateTime> decodeDate(const QVariant &value);

private:
    // The last parse of fileURLsJSON, shared by the copies of an item and valid while the
    // item's JSON is the very text it was made from (it keeps that text alive, so a changed
    // JSON never shares its buffer). Not part of the item's value.
    //
    // The cell is made by the first parse: most items are texts that never ask, and thousands
    // of them are kept. Copies made after that parse share its cell; any thread may make it, so
    // the pointer is swapped in atomically and a cell made by a losing thread is dropped.
    class FileListCache {
    public:
        FileListCache() = default;
        FileListCache(const FileListCache &other);
        FileListCache &operator=(const FileListCache &other);

        QStringList paths(const QString &json) const;
        friend bool operator==(const FileListCache &, const FileListCache &) { return true; }

    private:
        struct Cell {
            std::mutex mutex;
            QString json;
            QStringList paths;
        };
        std::shared_ptr<Cell> cell() const;

        mutable std::atomic<std::shared_ptr<Cell>> m_cell;
    };

    QStringView trimmedText() const;

    FileListCache m_fileURLs;
};
