#pragma once

#include <QByteArrayList>
#include <QString>

#include <chrono>

class QProcess;
class XvfbSession;

// The window of another application in X11 tests: a separate Qt process with one text field,
// which reports on its standard output, one line each:
//   "active"           its window got the keyboard focus;
//   "key <sequence>"   a key was pressed in the field, as Qt's portable text ("Ctrl+V");
//                      modifier keys alone are not reported;
//   "text <text>"      the field's text changed.
class TargetWindow final {
public:
    // Starts the client with a window titled title (unique within the session).
    TargetWindow(XvfbSession &session, const QString &title);

    // The X window id, once the window is visible; empty when it never showed.
    QString windowId();
    // Reads the client's report until line arrives; false when it did not in time.
    bool waitForLine(
        const QByteArray &line, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Every line reported so far.
    QByteArrayList lines() const { return m_lines; }
    // Whether a key or a change of text has reached the field, as far as reported now.
    bool wasTypedInto();
    // How often line has been reported, counting what arrived until now.
    qsizetype count(const QByteArray &line);

private:
    void readLines();

    XvfbSession &m_session;
    QProcess *m_process;
    QString m_title;
    QString m_windowId;
    QByteArrayList m_lines;
};
