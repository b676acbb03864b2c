/*
 * Checks the stored preferences and the recording switch against a real settings file in a
 * temporary folder. The first test reads the registered defaults and then opens the file a second
 * time, as a new launch would. The second changes the switch through Recording::setEnabled and has
 * a listener read it back from within the notification, which fixes the order: store first, then
 * post.
 */
#include "Platform/Freedesktop/NotificationCenter.h"
#include "Platform/Process/Defaults.h"
#include "Support/Preferences.h"
#include "Support/Recording.h"

#include <QTemporaryDir>
#include <QTest>

class TestRecording : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_file;

private Q_SLOTS:
    void init()
    {
        // QTest calls init() before each data row, but the function name is the same for all rows
        // of a test, so they share one file. The listener test therefore stores its starting value
        // first.
        m_file = m_dir.filePath(QStringLiteral("%1.ini").arg(QTest::currentTestFunction()));
    }

    void registeredDefaultsBeforeTheUserChooses()
    {
        Defaults defaults(m_file);
        Preferences::registerDefaults(defaults);
        QCOMPARE(defaults.integer(Preferences::historyCap), 500);
        QCOMPARE(defaults.boolValue(Preferences::autoPaste), false);
        QCOMPARE(defaults.boolValue(Preferences::recordingEnabled), true);
        QCOMPARE(defaults.boolValue(Preferences::hasCompletedOnboarding), false);

        defaults.setInteger(Preferences::historyCap, 100);
        Defaults nextLaunch(m_file);
        Preferences::registerDefaults(nextLaunch);
        // The stored 100 must win over the 500 that registerDefaults has just registered again.
        QCOMPARE(nextLaunch.integer(Preferences::historyCap), 100);
    }

    void listenersReadTheNewValueWhenNotified_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("requested");
        QTest::addRow("turn off") << true << false;
        QTest::addRow("turn on") << false << true;
        QTest::addRow("unchanged still posts") << true << true;
    }

    void listenersReadTheNewValueWhenNotified()
    {
        QFETCH(bool, stored);
        QFETCH(bool, requested);
        Defaults defaults(m_file);
        Preferences::registerDefaults(defaults);
        defaults.setBool(Preferences::recordingEnabled, stored);
        NotificationCenter center;
        QObject listener;
        QList<bool> seen;
        center.observe(
            QString::fromLatin1(Recording::changed), &listener, [&](const QVariantMap &info) {
                QVERIFY(info.isEmpty());
                // Read inside the callback on purpose: if the post came before the store, the
                // "turn off" row would see true here.
                seen << Recording::isEnabled(defaults);
            });

        Recording::setEnabled(requested, defaults, center);

        // Exactly one entry means one post, delivered before setEnabled returned, even when the
        // value did not change.
        QCOMPARE(seen, QList<bool> {requested});
    }
};

QTEST_GUILESS_MAIN(TestRecording)
#include "tst_recording.moc"
