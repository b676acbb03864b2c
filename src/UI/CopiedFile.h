#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// One file of a file item, as the detail column describes it.
class CopiedFile {
    Q_GADGET
    QML_VALUE_TYPE(copiedFile)
    Q_PROPERTY(QString path MEMBER path FINAL)
    Q_PROPERTY(bool isFolder MEMBER isFolder FINAL)
    Q_PROPERTY(QString name READ name FINAL)
    Q_PROPERTY(QString extensionLabel READ extensionLabel FINAL)
    // kindDescription(), empty when there is none.
    Q_PROPERTY(QString kindDescription READ kindDescriptionText FINAL)

public:
    QString path;
    // Whether the file check found a folder at the path.
    bool isFolder = false;

    friend bool operator==(const CopiedFile &, const CopiedFile &) = default;

    // What kind of file the extension says it is, from the shared MIME database ("PDF
    // document"), written in sentence case; nothing without an extension or a known type.
    // "Folder" for a folder, whatever its name ends with.
    std::optional<QString> kindDescription() const;
    QString kindDescriptionText() const { return kindDescription().value_or(QString()); }
    // The last component of the path ("report.pdf").
    QString name() const;
    // What the drawn page of a file shows: the extension upper-cased, at most 4 characters
    // ("report.markdown" gives "MARK"); empty without an extension and for a folder.
    QString extensionLabel() const;
    // The size of bytes as file sizes are shown, followed by " · " and the kind description when
    // there is one ("1.5 MB · PDF document").
    QString sizeLine(qint64 bytes) const;

    // A type description in sentence case: the first word as it is, later words in lower case
    // unless they hold a capital, digit or sign after their first letter (acronyms such as
    // "PNG" stay), then the first letter in capitals.
    static QString sentenceCased(const QString &description);
};
