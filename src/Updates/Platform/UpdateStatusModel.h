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
    // The default button (Return), and the one Escape chooses; empty where the step has none.
    Q_PROPERTY(QString primaryButton READ primaryButton NOTIFY changed FINAL)
    Q_PROPERTY(QString secondaryButton READ secondaryButton NOTIFY changed FINAL)
    Q_PROPERTY(bool showsProgress READ showsProgress NOTIFY changed FINAL)
    // The downloaded share, 0 to 1.
    Q_PROPERTY(qreal progress READ progress NOTIFY changed FINAL)

public:
    struct State {
        QString title;
        QString line;
        QString primaryButton;
        QString secondaryButton;
        bool showsProgress = false;
        qreal progress = 0;

        friend bool operator==(const State &, const State &) = default;
    };

    static State checking();
    static State upToDate(const QString &version);
    static State problem(const QString &title, const QString &line);
    static State downloading(qint64 received, qint64 total);
    static State installing();
    static State installed(const QString &version);

    using QObject::QObject;

    QString title() const { return m_state.title; }
    QString line() const { return m_state.line; }
    QString primaryButton() const { return m_state.primaryButton; }
    QString secondaryButton() const { return m_state.secondaryButton; }
    bool showsProgress() const { return m_state.showsProgress; }
    qreal progress() const { return m_state.progress; }

    void show(const State &state);
    // The buttons, Return and Escape: Escape chooses the secondary button, else the primary one.
    Q_INVOKABLE void choosePrimary();
    Q_INVOKABLE void chooseSecondary();
    Q_INVOKABLE void escape();

Q_SIGNALS:
    void changed();
    void primaryChosen();
    void secondaryChosen();

private:
    State m_state;
};
