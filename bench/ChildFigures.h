#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <vector>

// For benchmarks that measure in new processes of their own (this program run again) and
// report percentiles of single measurements.

inline double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values.at(std::size_t(fraction * double(values.size() - 1) + 0.5));
}

// This program run again with arguments, in a new process on its own Xvfb; the figures it
// wrote, one "name value" a line, or nothing when it failed.
inline std::optional<std::map<QString, double>> runAgain(const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(180'000) || child.exitStatus() != QProcess::NormalExit
        || child.exitCode() != 0)
        return std::nullopt;
    std::map<QString, double> figures;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 2)
            figures[QString::fromUtf8(fields.at(0))] = fields.at(1).toDouble();
    }
    return figures;
}
