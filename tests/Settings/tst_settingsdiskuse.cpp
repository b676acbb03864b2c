/*
 * Replaces the two things SettingsDiskUse waits for, the measurement and the quiet-time timer,
 * with queues that the test drives by hand. A call of the diskUse service parks on a promise in
 * m_measurements, and a requested delay leaves its callback in m_waits. The tests start the
 * object, reload the history to ask for waits, then run callbacks and finish promises in the order
 * they want to examine. The outcome is read from the model, which holds the figure shown.
 */
#include "Settings/SettingsDiskUse.h"
#include "Settings/SettingsModel.h"
#include "TestSupport/FakeSettingsServices.h"
#include "TestSupport/HistoryFixture.h"

#include <QPromise>
#include <QTest>

#include <qcoro/qcorofuture.h>

// When the Settings window measures the history's room on disk, and which figure it keeps.
class tst_SettingsDiskUse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_history = std::make_unique<HistoryFixture>();
        m_system = std::make_unique<FakeSettingsServices>();
        SettingsServices services = m_system->services();
        // Each measurement waits until the test finishes it.
        services.diskUse = [this]() -> QCoro::Task<std::optional<qint64>> {
            // The coroutine and m_measurements share the promise, so the test can finish it while
            // the coroutine is suspended on its future.
            auto promise = std::make_shared<QPromise<std::optional<qint64>>>();
            promise->start();
            m_measurements.push_back(promise);
            co_return co_await promise->future();
        };
        m_model = std::make_unique<SettingsModel>(*m_history->store,
            std::make_shared<ThumbnailCache>(), std::move(services), SettingsPage::history);
        m_diskUse = std::make_unique<SettingsDiskUse>(
            *m_model, [this](std::chrono::milliseconds delay, std::function<void()> run) {
                // A mismatch returns from this lambda, so a wrong delay also leaves the wait out
                // of the queue.
                QCOMPARE(delay, SettingsDiskUse::quietTime);
                m_waits.push_back(std::move(run));
            });
    }

    void cleanup()
    {
        // Promises still open are finished while the model and services exist, so the suspended
        // coroutines can end before what they use is destroyed.
        m_diskUse.reset();
        for (const auto &measurement : m_measurements)
            finish(*measurement, std::nullopt);
        QCoreApplication::processEvents();
        m_measurements.clear();
        m_waits.clear();
        m_model.reset();
        m_system.reset();
        m_history.reset();
    }

    void withoutAFigureItMeasuresAtOnce()
    {
        m_diskUse->start();
        QCOMPARE(m_measurements.size(), 1u);
        QVERIFY(m_waits.empty());
        finish(*m_measurements[0], 4096);
        QTRY_COMPARE(m_model->diskUse(), std::optional<qint64>(4096));
    }

    // Several changes within the quiet time: the figure shown stays, and only the wait of the
    // last change measures.
    void aBurstOfChangesMeasuresOnce()
    {
        m_diskUse->start();
        finish(*m_measurements[0], 4096);
        QTRY_VERIFY(m_model->diskUse().has_value());

        for (int change = 0; change < 3; ++change)
            m_history->load();
        QCOMPARE(m_waits.size(), 3u);
        for (const auto &wait : m_waits)
            wait();
        // One measurement came from start and one from the three waits. The second is still open,
        // so 4096 has to stay visible.
        QCOMPARE(m_measurements.size(), 2u);
        QCOMPARE(m_model->diskUse(), std::optional<qint64>(4096));
        finish(*m_measurements[1], 8192);
        QTRY_COMPARE(m_model->diskUse(), std::optional<qint64>(8192));
    }

    // An early measurement that ends after a later one stored its figure would put an old
    // figure back.
    void aLateOldMeasurementIsDropped()
    {
        m_diskUse->start();
        finish(*m_measurements[0], 4096);
        QTRY_VERIFY(m_model->diskUse().has_value());
        m_history->load();
        // Running each wait before the next load makes it the latest of its moment, so both
        // measure and entries 1 and 2 are open together.
        m_waits.back()();
        m_history->load();
        m_waits.back()();
        QCOMPARE(m_measurements.size(), 3u);

        finish(*m_measurements[2], 12288);
        QTRY_COMPARE(m_model->diskUse(), std::optional<qint64>(12288));
        finish(*m_measurements[1], 8192);
        // The model already holds 12288, so QTRY_COMPARE would pass at once. These passes give the
        // late 8192 its chance to arrive first.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(m_model->diskUse(), std::optional<qint64>(12288));
    }

private:
    static void finish(QPromise<std::optional<qint64>> &measurement, std::optional<qint64> bytes)
    {
        // A finished promise takes no more results. cleanup depends on this check, since it passes
        // finished and open measurements alike.
        if (measurement.future().isFinished())
            return;
        measurement.addResult(bytes);
        measurement.finish();
    }

    std::unique_ptr<HistoryFixture> m_history;
    std::unique_ptr<FakeSettingsServices> m_system;
    std::unique_ptr<SettingsModel> m_model;
    std::unique_ptr<SettingsDiskUse> m_diskUse;
    std::vector<std::shared_ptr<QPromise<std::optional<qint64>>>> m_measurements;
    std::vector<std::function<void()>> m_waits;
};

QTEST_MAIN(tst_SettingsDiskUse)
#include "tst_settingsdiskuse.moc"
