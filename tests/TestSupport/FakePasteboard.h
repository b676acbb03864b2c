#pragma once

#include "Platform/Interfaces/Pasteboard.h"

#include <utility>

// A clipboard in memory. A copy replaces its contents and raises the change count; the contents
// are exactly the representations given, in order, so a test can offer any combination. A read
// runs at once, on the thread that asks for it.
class FakePasteboard final : public Pasteboard {
public:
    // One offered type; an offer without data stands for an owner that fails to deliver it, a
    // stalling one for an owner that never answers.
    struct Offer {
        QString type;
        std::optional<QByteArray> data;
        bool stalls = false;
    };

    // Tells the change handler, as a clipboard that announces its changes does.
    void copy(QList<Offer> offers);
    // A copy whose announcement got lost.
    void copyUnannounced(QList<Offer> offers);
    void setReadsOtherApplications(bool reads) { m_readsOtherApplications = reads; }
    // A clipboard that announces every change, as one told by the server of every new owner.
    void setAnnouncesEveryChange(bool announces) { m_announcesEveryChange = announces; }
    // Writes are refused, as when another application took the clipboard at the same time.
    void setRefusesWrites(bool refuses) { m_refusesWrites = refuses; }
    // Whether the contents from now on are held by the session's clipboard bridge.
    void setBridged(bool bridged) { m_bridged = bridged; }
    // Every write, in order.
    const QList<QList<Representation>> &writes() const { return m_writes; }
    int reads() const { return m_reads; }

    qint64 changeCount() const override { return m_changeCount; }
    void setChangeHandler(std::function<void()> handler) override;
    QFuture<void> read(std::function<void(Reader &)> read) override;
    bool write(const QList<Representation> &representations) override;
    bool announcesEveryChange() const override { return m_announcesEveryChange; }
    bool readsOtherApplications() const override { return m_readsOtherApplications; }

private:
    QList<Offer> m_offers;
    QList<QList<Representation>> m_writes;
    std::function<void()> m_changeHandler;
    qint64 m_changeCount = 0;
    int m_reads = 0;
    bool m_readsOtherApplications = true;
    bool m_announcesEveryChange = false;
    bool m_refusesWrites = false;
    bool m_bridged = false;
};
