#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <csignal>
#include <memory>

// SIGTERM and SIGINT (a logout, `kill`, Ctrl+C in a terminal) as a Qt signal on the main
// thread, so that the application can end in order instead of dying with writes pending.
//
// The C handler only writes the signal's number into a pipe, which is async-signal-safe; the
// event loop reads it through a socket notifier. One instance per process; destroying it puts the
// earlier handlers back.
class TerminationSignals final : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

Q_SIGNALS:
    void received(int signalNumber);

private:
    void readPipe();

    int m_readEnd = -1;
    int m_writeEnd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_previousTerm { };
    struct sigaction m_previousInt { };
};
