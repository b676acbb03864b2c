#pragma once

#include "Services/FileCheck.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The status line of the file previews: whether the copied files are still where they were
// copied from, as far as the file check knows.
class FileStatusLine {
    Q_GADGET
    QML_VALUE_TYPE(fileStatusLine)
    Q_PROPERTY(QString text MEMBER text FINAL)
    // A dot before the text: green for files still there, orange for files gone.
    Q_PROPERTY(bool hasDot MEMBER hasDot FINAL)
    Q_PROPERTY(bool isMissing MEMBER isMissing FINAL)

public:
    QString text;
    bool hasDot = false;
    bool isMissing = false;

    friend bool operator==(const FileStatusLine &, const FileStatusLine &) = default;

    // folder is the name of the folder the files were copied from, empty when unknown. Only a
    // preview of a single file claims that it is still there (claimsPresence): a list's state
    // covers several files at once.
    static FileStatusLine make(const QString &folder, FileCheck::State state, bool claimsPresence);
};
