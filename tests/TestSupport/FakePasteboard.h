#pragma once

#include "Platform/Pasteboard.h"

#include <utility>

// A clipboard in memory. A copy replaces its contents and raises the change count; the contents
// are exactly the representations given, in order, so a test can offer any combination.
class FakePasteboard final : public Pasteboard {
public:
    // One offered type; an offer without data stands for an owner that fails to deliver it.
    struct Offer {
        QString type;
        std::optional<QByteArray> data;
    };

    void copy(QList<Offer> offers);
    void setReadsOtherApplications(bool reads) { m_readsOtherApplications = reads; }
    // Every write, in order.
    const QList<QList<Representation>> &writes() const { return m_writes; }

    qint64 changeCount() const override { return m_changeCount; }
    QStringList types() const override;
    std::optional<QByteArray> data(const QString &type) const override;
    // The plain-text type's data as UTF-8.
    std::optional<QString> string() const override;
    // The local files of the file-URL type's data read as a text/uri-list.
    QList<QUrl> fileURLs() const override;
    bool write(const QList<Representation> &representations) override;
    bool readsOtherApplications() const override { return m_readsOtherApplications; }

private:
    QList<Offer> m_offers;
    QList<QList<Representation>> m_writes;
    qint64 m_changeCount = 0;
    bool m_readsOtherApplications = true;
};
