#pragma once

#include "Updates/UpdateChoice.h"
#include "Updates/UpdateOffer.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The offer on screen in the update window, with the texts the window shows worked out from
// it, and the user's answers. Main thread only.
class UpdateOfferModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the update window's controller for each offer.")
    Q_PROPERTY(QString title READ title NOTIFY offerChanged FINAL)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY offerChanged FINAL)
    // The notes to show; empty when the placeholder shows instead.
    Q_PROPERTY(QString notesHtml READ notesHtml NOTIFY offerChanged FINAL)
    Q_PROPERTY(bool hasNotes READ hasNotes NOTIFY offerChanged FINAL)
    Q_PROPERTY(QString installTitle READ installTitle NOTIFY offerChanged FINAL)

public:
    explicit UpdateOfferModel(UpdateOffer offer, QObject *parent = nullptr);

    const UpdateOffer &offer() const { return m_offer; }
    void setOffer(const UpdateOffer &offer);

    // "Sorrelwick 1.5 is ready".
    QString title() const;
    // The running version, and the download's size in megabytes when the feed gives one.
    QString subtitle() const;
    QString notesHtml() const;
    bool hasNotes() const { return !notesHtml().isEmpty(); }
    // "Install update", or "Download update" for a release only announced.
    QString installTitle() const;

    // The three answers, each reported through chosen().
    Q_INVOKABLE void install() { Q_EMIT chosen(UpdateChoice::install); }
    Q_INVOKABLE void remindLater() { Q_EMIT chosen(UpdateChoice::remindLater); }
    Q_INVOKABLE void skip() { Q_EMIT chosen(UpdateChoice::skip); }

Q_SIGNALS:
    void offerChanged();
    void chosen(UpdateChoice choice);

private:
    UpdateOffer m_offer;
};
