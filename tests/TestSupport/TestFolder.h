#pragma once

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

// A temporary folder in which a test makes the files of its items, removed with it.
class TestFolder {
public:
    // Writes content to the file name in the folder and returns its path; ends the test program
    // when it cannot, as nothing after it could run.
    QString write(const QString &name, const QByteArray &content);
    QString path(const QString &name) const { return m_folder.filePath(name); }
    // What the file name in the folder holds now; empty when there is no such file.
    QByteArray read(const QString &name) const;
    QStringList paths(const QStringList &names) const;
    QList<QUrl> urls(const QStringList &names) const;

private:
    QTemporaryDir m_folder;
};
