/*
 * Checks that the window in use can be remembered, recognised and brought back after another has
 * taken the focus. Each test runs on an Xvfb session of its own, and xdotool serves as the
 * independent party that moves the focus and says where it is. The main test runs once with a
 * window manager and once without, because the focus is then given and asked for in different
 * ways.
 */
#include "Platform/X11/X11WindowActivation.h"

#include "TestSupport/TargetWindow.h"
#include "TestSupport/XvfbSession.h"

#include <QTest>

namespace {

// A failed run gives an empty string, so callers comparing with a window id must first be sure
// that the id is not empty.
QString xdotool(XvfbSession &session, const QStringList &arguments)
{
    const auto output = session.run(QStringLiteral("xdotool"), arguments);
    return output ? QString::fromLatin1(output->trimmed()) : QString();
}

} // namespace

class TestX11WindowActivation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The two commands of a row belong together: getactivewindow reads what a window manager
    // publishes, while getwindowfocus asks the server for its input focus and works without a
    // manager.
    void remembersAndReactivatesTheWindow_data()
    {
        QTest::addColumn<bool>("withManager");
        QTest::addColumn<QString>("giveFocus");
        QTest::addColumn<QString>("askFocus");

        QTest::addRow("through the window manager")
            << true << QStringLiteral("windowactivate") << QStringLiteral("getactivewindow");
        QTest::addRow("input focus without a window manager")
            << false << QStringLiteral("windowfocus") << QStringLiteral("getwindowfocus");
    }

    void remembersAndReactivatesTheWindow()
    {
        QFETCH(bool, withManager);
        QFETCH(QString, giveFocus);
        QFETCH(QString, askFocus);

        XvfbSession session;
        QVERIFY2(session.start(), qPrintable(session.error()));
        if (withManager)
            QVERIFY2(session.startWindowManager(), qPrintable(session.error()));
        TargetWindow first(session, QStringLiteral("First"));
        TargetWindow second(session, QStringLiteral("Second"));
        const QString firstId = first.windowId();
        const QString secondId = second.windowId();
        QVERIFY(!firstId.isEmpty() && !secondId.isEmpty());

        QVERIFY(
            session.run(QStringLiteral("xdotool"), {giveFocus, QStringLiteral("--sync"), firstId}));
        X11WindowActivation activation;
        const std::optional<WindowActivation::Handle> remembered = activation.activeWindow();
        QVERIFY(remembered);
        // Both sides are decimal text, the form in which xdotool takes and prints window ids.
        QCOMPARE(QString::number(remembered->window), firstId);
        QVERIFY(activation.isActive(*remembered));
        QVERIFY(session.run(
            QStringLiteral("xdotool"), {giveFocus, QStringLiteral("--sync"), secondId}));
        // Makes sure the focus has really moved before isActive() is expected to deny the first
        // window.
        QCOMPARE(xdotool(session, {askFocus}), secondId);
        QVERIFY(!activation.isActive(*remembered));

        QVERIFY(activation.activate(*remembered));
        // The focus may change some time after activate() returns, so xdotool is asked again until
        // the answer fits or QTest's time limit ends.
        QTRY_COMPARE(xdotool(session, {askFocus}), firstId);
        QVERIFY(activation.isActive(*remembered));
    }

    void nothingToActivate()
    {
        XvfbSession session;
        QVERIFY2(session.start(), qPrintable(session.error()));
        QVERIFY2(session.startWindowManager(), qPrintable(session.error()));
        X11WindowActivation activation;
        // No target window exists yet, so there is nothing to remember.
        QVERIFY(!activation.activeWindow());

        TargetWindow gone(session, QStringLiteral("Gone"));
        const QString id = gone.windowId();
        QVERIFY(session.run(QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), id}));
        // Remembered while the window still exists; the handle then outlives it, and activating it
        // has to report failure.
        const std::optional<WindowActivation::Handle> remembered = activation.activeWindow();
        QVERIFY(remembered);
        QVERIFY(session.run(QStringLiteral("xdotool"), {QStringLiteral("windowkill"), id}));
        QVERIFY(!activation.activate(*remembered));
    }
};

QTEST_GUILESS_MAIN(TestX11WindowActivation)
#include "tst_x11windowactivation.moc"
