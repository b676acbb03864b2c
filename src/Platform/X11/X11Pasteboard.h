#pragma once

#include "Platform/Pasteboard.h"

#include <QMetaObject>

class QClipboard;
class QMimeData;

// The CLIPBOARD selection through Qt's clipboard. Representations are MIME types (X11 targets):
// the application's type names map to them through one table, every other target keeps its
// name. X11's pseudo-targets and Qt's own image format are never offered as types.
class X11Pasteboard final : public Pasteboard {
public:
    explicit X11Pasteboard(QClipboard *clipboard);
    ~X11Pasteboard() override;
    X11Pasteboard(const X11Pasteboard &) = delete;
    X11Pasteboard &operator=(const X11Pasteboard &) = delete;

    qint64 changeCount() const override { return m_changeCount; }
    QStringList types() const override;
    std::optional<QByteArray> data(const QString &type) const override;
    std::optional<QString> string() const override;
    QList<QUrl> fileURLs() const override;
    bool write(const QList<Representation> &representations) override;
    bool readsOtherApplications() const override;

private:
    const QMimeData *contents() const;

    QClipboard *m_clipboard;
    qint64 m_changeCount = 0;
    QMetaObject::Connection m_changed;
};
