#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>

#include <algorithm>
#include <vector>

// No file descriptor free in the whole process while it exists: the soft limit is lowered to just
// above the highest descriptor open and the gaps below it are filled, so that every new
// descriptor (a pipe, a socket, an accepted file) fails with EMFILE, as at a process's limit.
class DescriptorShortage final {
public:
    DescriptorShortage()
    {
        getrlimit(RLIMIT_NOFILE, &m_previous);
        int highest = 0;
        const QStringList open = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files);
        for (const QString &name : open)
            highest = std::max(highest, name.toInt());
        const rlimit limit {rlim_t(highest) + 1, m_previous.rlim_max};
        setrlimit(RLIMIT_NOFILE, &limit);
        for (int fd = 0; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            m_fillers.push_back(fd);
    }
    ~DescriptorShortage()
    {
        for (const int fd : m_fillers)
            close(fd);
        setrlimit(RLIMIT_NOFILE, &m_previous);
    }
    DescriptorShortage(const DescriptorShortage &) = delete;
    DescriptorShortage &operator=(const DescriptorShortage &) = delete;

private:
    rlimit m_previous {};
    std::vector<int> m_fillers;
};
