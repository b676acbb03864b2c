#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the status dialog of the standard user driver shows: one step of an update cycle. The
// texts are made here; the view only lays them out.
class UpdateStatusModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The standard user driver makes its status.")
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString line READ line NOTIFY changed FINAL)
    // Checking or downloading: the dialog offers Cancel instead of OK.
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY changed FINAL)
    Q_PROPERTY(bool showsProgress READ showsProgress NOTIFY changed FINAL)
    // The downloaded share, 0 to 1.
    Q_PROPERTY(qreal progress READ progress NOTIFY changed FINAL)

public:
    struct State {
        QString title;
        QString line;
        bool isBusy = false;
        bool showsProgress = false;
        qreal progress = 0;

        friend bool operator==(const State &, const State &) = default;
    };

    static State checking();
    static State upToDate(const QString &version);
    static State problem(const QString &title, const QString &line);
    static State downloading(qint64 received, qint64 total);

    using QObject::QObject;

    QString title() const { return m_state.title; }
    QString line() const { return m_state.line; }
    bool isBusy() const { return m_state.isBusy; }
    bool showsProgress() const { return m_state.showsProgress; }
    qreal progress() const { return m_state.progress; }

    void show(const State &state);
    // Cancel, OK, Return or Escape.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void changed();
    void dismissed();

private:
    State m_state;
};
