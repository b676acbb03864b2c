/*
 * Turns a symbol name into the resource path of its SVG by way of one fixed table, which names()
 * also lists. A name outside the table yields an empty path and goes through a mutex-guarded
 * record, so that repeated lookups of it warn once.
 */
#include "UI/Umbra/SystemSymbols.h"

#include "UI/Umbra/UmbraLogging.h"

#include <QMutex>
#include <QSet>

#include <algorithm>
#include <iterator>

namespace SystemSymbols {

namespace {

constexpr QStringView kNames[] = {
    u"arrow.clockwise",
    u"arrow.triangle.2.circlepath",
    u"arrow.up.forward.app",
    u"checkmark",
    u"chevron.down",
    u"chevron.up.chevron.down",
    u"clock.arrow.circlepath",
    u"doc",
    u"doc.on.doc",
    u"eye",
    u"folder",
    u"gearshape",
    u"keyboard",
    u"magnifyingglass",
    u"pause.fill",
    u"pin",
    u"pin.fill",
    u"play.fill",
    u"power",
    u"shield",
    u"square.on.square",
    u"trash",
    u"xmark",
};

void logUnknownOnce(const QString &name)
{
    static QMutex mutex;
    static QSet<QString> logged;
    // Held across both the check and the insertion, so two threads asking for the same unknown
    // name cannot both log it.
    const QMutexLocker lock(&mutex);
    if (logged.contains(name))
        return;
    logged.insert(name);
    qCWarning(lcUmbra, "No drawing for the system symbol \"%s\"", qPrintable(name));
}

} // namespace

QStringList names()
{
    QStringList all;
    for (const QStringView name : kNames)
        all << name.toString();
    return all;
}

QString file(const QString &name)
{
    if (std::find(std::begin(kNames), std::end(kNames), name) == std::end(kNames)) {
        logUnknownOnce(name);
        return {};
    }
    return QStringLiteral(":/Sorrelwick/Umbra/symbols/%1.svg").arg(name);
}

} // namespace SystemSymbols
