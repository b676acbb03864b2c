/*
 * Checks that raising the open file limit brings the soft limit up to the hard one.
 */
#include "Platform/Process/OpenFileLimit.h"

#include <QTest>

#include <sys/resource.h>

class TestOpenFileLimit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theSoftLimitRisesToTheHardOne()
    {
        rlimit limit {};
        QCOMPARE(getrlimit(RLIMIT_NOFILE, &limit), 0);
        if (limit.rlim_max <= 256)
            QSKIP("The hard limit leaves no room below it");
        // Lowering only the soft limit makes the raise visible; an unprivileged process could not
        // restore a lowered hard limit.
        const rlimit usual {256, limit.rlim_max};
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &usual), 0);

        OpenFileLimit::raiseToHardLimit();

        QCOMPARE(getrlimit(RLIMIT_NOFILE, &limit), 0);
        QCOMPARE(limit.rlim_cur, limit.rlim_max);
    }
};

QTEST_APPLESS_MAIN(TestOpenFileLimit)

#include "tst_openfilelimit.moc"
