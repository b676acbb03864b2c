/*
 * Checks that InstanceLock tells a lock held here from one held elsewhere or impossible to take,
 * and that moving the object hands the lock on without a gap. The tests probe the lock file from
 * outside with isFree(), which tries to take the same flock through a file of its own.
 */
#include "Platform/Process/InstanceLock.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

Q_DECLARE_METATYPE(InstanceLock::State)

class TestInstanceLock : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    QString lockPath() const { return m_folder.filePath(QStringLiteral("instance.lock")); }

    // Whether another process could take the lock now; flock locks belong to the open file, so a
    // second open in this process stands for another process.
    bool isFree() const
    {
        // Opened without O_CREAT, so a missing lock file counts as not free and not as free. A
        // lock gained by the probe ends when the guard closes the file, so asking leaves nothing
        // held.
        const int file = ::open(QFile::encodeName(lockPath()).constData(), O_RDWR | O_CLOEXEC);
        const auto closeFile = qScopeGuard([file] { ::close(file); });
        return file >= 0 && ::flock(file, LOCK_EX | LOCK_NB) == 0;
    }

private Q_SLOTS:
    void theStateTellsWhoHoldsTheLock_data()
    {
        QTest::addColumn<bool>("heldElsewhere");
        QTest::addColumn<bool>("folderMissing");
        QTest::addColumn<InstanceLock::State>("state");
        QTest::addRow("free") << false << false << InstanceLock::State::held;
        QTest::addRow("held by another") << true << false << InstanceLock::State::heldElsewhere;
        QTest::addRow("no such folder") << false << true << InstanceLock::State::unavailable;
    }

    void theStateTellsWhoHoldsTheLock()
    {
        QFETCH(bool, heldElsewhere);
        QFETCH(bool, folderMissing);
        QFETCH(InstanceLock::State, state);
        // Declared before the lock under test, so the other holder, if there is one, outlives it
        // and still has the lock at the check below.
        std::optional<InstanceLock> other;
        if (heldElsewhere)
            other.emplace(lockPath());

        const InstanceLock lock(folderMissing
                ? m_folder.filePath(QStringLiteral("missing/instance.lock"))
                : lockPath());
        QCOMPARE(lock.state(), state);
        // Held here, or still held by the other holder after a try that failed.
        if (!folderMissing)
            QVERIFY(!isFree());
    }

    void theLockGoesWithItsLastOwner()
    {
        std::optional<InstanceLock> lock(std::in_place, lockPath());
        InstanceLock moved(std::move(*lock));
        // Destroys the moved-from object, which must not release the lock it has given away.
        lock.reset();
        QCOMPARE(moved.state(), InstanceLock::State::held);
        QVERIFY(!isFree());

        InstanceLock replaced(m_folder.filePath(QStringLiteral("other.lock")));
        // The target already holds a lock on another file; after the assignment it has to keep
        // instance.lock held.
        replaced = std::move(moved);
        QVERIFY(!isFree());
        {
            const InstanceLock last(std::move(replaced));
        }
        // The last owner ended with the block above, and only now may a probe succeed.
        QVERIFY(isFree());
    }
};

QTEST_GUILESS_MAIN(TestInstanceLock)

#include "tst_instancelock.moc"
