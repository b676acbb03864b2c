// The application's memory over a long mixed use, running as it does under a private Xvfb with
// openbox and a tray (trayer), from an empty history with the default limit: a first start, so
// the setup guide shows, and stays open. Another process (xclip) copies every
// 2 to 3 s: a text (31 %), an earlier copy again (30 %), an HTML fragment (12 %), a PNG picture
// of 1 to 5 megapixels (12 %) or a list of 1 to 5 files, pictures among them (15 %). Between
// two uses 2 to 3 s apart, another client's keyboard (XTEST) opens the panel with the shortcut,
// moves over 2 to 5 rows with the arrow key, types one letter and presses Escape twice (the
// search cleared, the panel hidden). The memory is sampled after a sixth of the run (5 minutes
// of the 30), at its end, and after 60 s more with the panel hidden and nothing copied: the
// resident memory (VmRSS), the resident memory by kind of mapping (/proc/self/smaps) and the C
// library allocator's own figures (mallinfo2, and its heaps from malloc_info). A line a minute
// on the standard error shows the course.
//
// --minutes=N sets the run's length (30 by default); --pause=MS the pause between two copies and
// between two uses, each MS to 1.5 MS milliseconds (2000 by default), shorter for a heavier
// use; Google Benchmark's flags follow.
// --make-pictures=FOLDER,COUNT is this program run again to make the pictures beforehand, so
// that their encoding leaves nothing in the measured process.

#include "App/AppDelegate.h"
#include "App/ApplicationMain.h"
#include "App/SorrelwickApp.h"
#include "ApplicationOnXvfb.h"
#include "EventLoopWaits.h"
#include "LaunchedApp.h"
#include "Panel/HistoryPanel.h"
#include "Panel/HistoryPanelController.h"
#include "Services/HistoryStore.h"
#include "TestSupport/AllocatorHeaps.h"
#include "XTestKeyboard.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <QtConcurrent/QtConcurrentMap>

#include <X11/keysym.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kIdleAfterwards = 60s;
const QString kMakePicturesOption = QStringLiteral("--make-pictures=");
const QString kMinutesOption = QStringLiteral("--minutes=");
const QString kPauseOption = QStringLiteral("--pause=");

constexpr double kMegabyte = 1024.0 * 1024.0;

// The memory of this process at one moment, in MB.
struct MemoryFigures {
    double resident = 0;
    // Resident memory by mapping: the allocator's main heap and its threads' heaps, the other
    // anonymous mappings (blocks with pages of their own, the QML engine's heap, stacks),
    // shared memory (the window's pixels handed to the X server), files and the kernel's.
    std::map<std::string, double> residentByMapping;
    // The allocator: bytes its heaps took from the system, of them in use and free, bytes in
    // blocks of their own pages, and how many heaps (one per thread that allocated, up to its
    // limit).
    double heapsFromSystem = 0;
    double heapsInUse = 0;
    double heapsFree = 0;
    double ownPages = 0;
    int heaps = 0;
    int threads = 0;
};

QByteArray procFile(const char *name)
{
    QFile file(QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The number after the field's name in a /proc status or smaps line, in MB.
double kilobytesField(const QByteArray &line)
{
    return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toDouble() / 1024;
}

// The kind of memory a mapping of /proc/self/smaps holds, from its header.
std::string mappingKind(const QByteArray &header)
{
    // address perms offset device inode [path]
    const QList<QByteArray> fields = header.simplified().split(' ');
    const QByteArray path = fields.size() > 5 ? fields.mid(5).join(' ') : QByteArray();
    if (path.isEmpty()) {
        // The C library's heaps beyond the main one each start on a boundary of their largest
        // size (64 MiB).
        constexpr quint64 kHeapAlignment = 64ull * 1024 * 1024;
        const quint64 start = fields.value(0).split('-').value(0).toULongLong(nullptr, 16);
        return start % kHeapAlignment == 0 ? "thread_heaps" : "anonymous";
    }
    if (path == "[heap]")
        return "heap";
    if (path.startsWith('['))
        return "kernel";
    if (path.startsWith("/SYSV") || path.startsWith("/memfd:") || path.startsWith("/dev/shm"))
        return "shared";
    return "files";
}

std::map<std::string, double> residentByMapping()
{
    std::map<std::string, double> resident;
    std::string kind;
    for (const QByteArray &line : procFile("/proc/self/smaps").split('\n')) {
        if (line.isEmpty())
            continue;
        // A mapping's header starts with its addresses, each of its fields with a name and ':'.
        if (!line.left(line.indexOf(' ')).endsWith(':'))
            kind = mappingKind(line);
        else if (line.startsWith("Rss:"))
            resident[kind] += kilobytesField(line);
    }
    return resident;
}

MemoryFigures memoryFigures()
{
    MemoryFigures figures;
    for (const QByteArray &line : procFile("/proc/self/status").split('\n')) {
        if (line.startsWith("VmRSS:"))
            figures.resident = kilobytesField(line);
        else if (line.startsWith("Threads:"))
            figures.threads = line.mid(8).trimmed().toInt();
    }
    figures.residentByMapping = residentByMapping();
    const struct mallinfo2 allocator = mallinfo2();
    figures.heapsFromSystem = double(allocator.arena) / kMegabyte;
    figures.heapsInUse = double(allocator.uordblks) / kMegabyte;
    figures.heapsFree = double(allocator.fordblks) / kMegabyte;
    figures.ownPages = double(allocator.hblkhd) / kMegabyte;
    figures.heaps = allocatorHeaps();
    return figures;
}

void report(benchmark::State &state, const std::string &when, const MemoryFigures &figures)
{
    state.counters[when + "_rss_mb"] = figures.resident;
    for (const auto &[kind, megabytes] : figures.residentByMapping)
        state.counters[when + "_" + kind + "_mb"] = megabytes;
    state.counters[when + "_malloc_system_mb"] = figures.heapsFromSystem;
    state.counters[when + "_malloc_free_mb"] = figures.heapsFree;
    state.counters[when + "_malloc_mmapped_mb"] = figures.ownPages;
    state.counters[when + "_malloc_heaps"] = figures.heaps;
}

// The titles of the application's windows on screen.
QString shownWindows()
{
    QStringList titles;
    for (const QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible())
            titles << window->title();
    }
    return titles.join(QStringLiteral(", "));
}

void logCourse(double minutes, const MemoryFigures &figures, qsizetype items)
{
    const auto mapping = [&](const char *kind) {
        const auto found = figures.residentByMapping.find(kind);
        return found == figures.residentByMapping.end() ? 0.0 : found->second;
    };
    std::fprintf(stderr,
        "%5.1f min: rss %.1f MB (heap %.1f, thread heaps %.1f, anonymous %.1f, shared %.1f, "
        "files %.1f); malloc: %d heaps, "
        "%.1f MB from the system, %.1f in use, %.1f free, %.1f own pages; %d threads; %lld "
        "items; windows shown: %s\n",
        minutes, figures.resident, mapping("heap"), mapping("thread_heaps"), mapping("anonymous"),
        mapping("shared"), mapping("files"), figures.heaps, figures.heapsFromSystem,
        figures.heapsInUse, figures.heapsFree, figures.ownPages, figures.threads, qlonglong(items),
        qPrintable(shownWindows()));
}

// Picture n: 1 to 5 megapixels of a photo's grain over a gradient, each unlike the others, so
// that its PNG weighs as a photo's does (a few megabytes).
QImage picture(int n)
{
    const int megapixels = 1 + n % 5;
    const int height = int(std::sqrt(megapixels * 1'000'000.0 * 9 / 16));
    const QSize size(height * 16 / 9, height);
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(quint32(n + 1));
    const QColor tint = QColor::fromHsv((n * 37) % 360, 120, 160);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        random.fillRange(line, size.width());
        // Five bits of grain a channel over a base that leaves room for them.
        const int shade = 64 * y / size.height() - 32;
        const quint32 base = qRgb(std::clamp(tint.red() + shade, 0, 224),
            std::clamp(tint.green() + shade, 0, 224), std::clamp(tint.blue(), 0, 224));
        for (int x = 0; x < size.width(); ++x)
            line[x] = base + (line[x] & 0x1f1f1fu);
    }
    return image;
}

int makePictures(const QString &argument)
{
    const QStringList parts = argument.split(u',');
    const QDir folder(parts.value(0));
    std::vector<int> numbers(std::size_t(parts.value(1).toInt()));
    std::iota(numbers.begin(), numbers.end(), 0);
    QtConcurrent::blockingMap(numbers, [&folder](int n) {
        picture(n).save(folder.filePath(QStringLiteral("picture %1.png").arg(n)));
    });
    return 0;
}

QString words(QRandomGenerator &random, int count)
{
    static const QStringList kWords = QStringLiteral(
        "the build server times out after release review of pictures notes meeting ticket "
        "invoice address report draft summary design memory window copy paste history panel")
                                          .split(u' ');
    QStringList picked;
    for (int word = 0; word < count; ++word)
        picked << kWords.at(random.bounded(int(kWords.size())));
    return picked.join(u' ');
}

// Another process copying: each copy is a file offered under one target by xclip, which keeps
// offering it until the next copy takes the clipboard.
class Copier final {
public:
    Copier(QString folder, QStringList pictures)
        : m_folder(std::move(folder))
        , m_pictures(std::move(pictures))
    {
    }

    void copyNext()
    {
        const int roll = m_random.bounded(100);
        if (roll >= 31 && roll < 61 && !m_copies.empty()) {
            offer(m_copies.at(m_random.bounded(int(m_copies.size()))));
            return;
        }
        const int n = int(m_copies.size());
        if (roll < 61)
            make(QStringLiteral("text/plain;charset=utf-8"),
                QStringLiteral("Note %1: %2")
                    .arg(n)
                    .arg(words(m_random, m_random.bounded(3, 300)))
                    .toUtf8());
        else if (roll < 73)
            make(QStringLiteral("text/html"),
                QStringLiteral("<html><body><h2>Report %1</h2><p>%2 <b>%3</b></p><ul><li>%4</li>"
                               "</ul></body></html>")
                    .arg(n)
                    .arg(words(m_random, m_random.bounded(10, 400)), words(m_random, 3),
                        words(m_random, 20))
                    .toUtf8());
        else if (roll < 85 && m_nextPicture < m_pictures.size())
            offer({QStringLiteral("image/png"), m_pictures.at(m_nextPicture++)});
        else
            make(QStringLiteral("text/uri-list"), fileList());
    }

private:
    struct Copy {
        QString target;
        QString file;
    };

    // A list of files that exist: pictures already made, and copies' files.
    QByteArray fileList()
    {
        QByteArray list;
        const int files = m_random.bounded(1, 6);
        for (int file = 0; file < files; ++file) {
            const QString path = m_random.bounded(2) == 0
                ? m_pictures.at(m_random.bounded(int(m_pictures.size())))
                : m_copies.empty() ? m_pictures.first()
                                   : m_copies.at(m_random.bounded(int(m_copies.size()))).file;
            list += QUrl::fromLocalFile(path).toEncoded() + "\r\n";
        }
        return list;
    }

    void make(const QString &target, const QByteArray &content)
    {
        const QString path
            = QDir(m_folder).filePath(QStringLiteral("copy %1.txt").arg(m_copies.size()));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("Could not write %s", qPrintable(path));
        offer({target, path});
    }

    void offer(const Copy &copy)
    {
        m_copies.push_back(copy);
        auto *xclip = new QProcess;
        xclip->setStandardOutputFile(QProcess::nullDevice());
        xclip->setStandardErrorFile(QProcess::nullDevice());
        QObject::connect(xclip, &QProcess::finished, xclip, &QObject::deleteLater);
        QObject::connect(xclip, &QProcess::errorOccurred, xclip, &QObject::deleteLater);
        // xclip leaves a process of its own offering the file and ends.
        xclip->start(QStringLiteral("xclip"),
            {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                copy.target, QStringLiteral("-i"), copy.file});
    }

    QString m_folder;
    QStringList m_pictures;
    qsizetype m_nextPicture = 0;
    std::vector<Copy> m_copies;
    QRandomGenerator m_random {7};
};

struct RunningApp {
    SorrelwickApp app;
    XTestKeyboard keyboard;
    QRandomGenerator random {11};

    RunningApp()
    {
        launchUntil(app, [](AppDelegate &delegate) {
            return delegate.history().isLoaded() && delegate.panelController().panel();
        });
    }

    HistoryPanel &panel() { return *app.delegate()->panelController().panel(); }
    qsizetype items() { return app.delegate()->history().items().size(); }

    // Opens the panel with the shortcut, moves over a few rows, types a letter and presses
    // Escape twice; false when the panel did not show or hide.
    bool useThePanel()
    {
        keyboard.press({XK_Control_L, XK_Super_L, XK_v});
        if (!waitFor([this] { return panel().isVisible() && panel().isActive(); }))
            return false;
        const int rows = random.bounded(2, 6);
        for (int row = 0; row < rows; ++row) {
            keyboard.press({XK_Down});
            runEventLoopFor(std::chrono::milliseconds(random.bounded(150, 300)));
        }
        keyboard.press({xcb_keysym_t('a' + random.bounded(26))});
        runEventLoopFor(300ms);
        keyboard.press({XK_Escape});
        runEventLoopFor(100ms);
        keyboard.press({XK_Escape});
        return waitFor([this] { return !panel().isVisible(); });
    }
};

// How long a run lasts and how busy its use is.
struct Pace {
    int minutes = 30;
    int pauseMs = 2000;

    std::chrono::milliseconds pause(QRandomGenerator &random) const
    {
        return std::chrono::milliseconds(random.bounded(pauseMs, pauseMs * 3 / 2));
    }
};

void BM_LongMixedUse(benchmark::State &state, RunningApp &running, Copier &copier, Pace pace)
{
    const auto length = std::chrono::minutes(pace.minutes);
    const auto early = length / 6;
    for (auto _ : state) {
        QTimer copies;
        copies.setSingleShot(true);
        QRandomGenerator random(5);
        QObject::connect(&copies, &QTimer::timeout, [&] {
            copier.copyNext();
            copies.start(pace.pause(random));
        });
        copies.start(1000);
        const Clock::time_point start = Clock::now();
        const auto elapsedMinutes = [&] {
            return std::chrono::duration<double, std::ratio<60>>(Clock::now() - start).count();
        };
        bool earlyTaken = false;
        int nextCourseMinute = 0;
        int openings = 0;
        int failures = 0;
        while (Clock::now() - start < length) {
            if (!earlyTaken && Clock::now() - start >= early) {
                report(state, "early", memoryFigures());
                earlyTaken = true;
            }
            if (elapsedMinutes() >= nextCourseMinute) {
                logCourse(elapsedMinutes(), memoryFigures(), running.items());
                ++nextCourseMinute;
            }
            failures += running.useThePanel() ? 0 : 1;
            ++openings;
            runEventLoopFor(pace.pause(random));
        }
        copies.stop();
        const MemoryFigures end = memoryFigures();
        logCourse(elapsedMinutes(), end, running.items());
        report(state, "end", end);
        runEventLoopFor(kIdleAfterwards);
        const MemoryFigures idle = memoryFigures();
        logCourse(elapsedMinutes(), idle, running.items());
        report(state, "idle", idle);
        state.counters["openings"] = openings;
        state.counters["failed_openings"] = failures;
        state.counters["items"] = double(running.items());
    }
}

// The number given as option=N, taken off the command line; fallback without it.
int takeNumber(int &argc, char **argv, const QString &option, int fallback)
{
    for (int argument = 1; argument < argc; ++argument) {
        const QString text = QString::fromLocal8Bit(argv[argument]);
        if (!text.startsWith(option))
            continue;
        std::copy(argv + argument + 1, argv + argc, argv + argument);
        --argc;
        return text.mid(option.size()).toInt();
    }
    return fallback;
}

Pace takePace(int &argc, char **argv)
{
    Pace pace;
    pace.minutes = std::max(takeNumber(argc, argv, kMinutesOption, pace.minutes), 1);
    pace.pauseMs = std::max(takeNumber(argc, argv, kPauseOption, pace.pauseMs), 100);
    return pace;
}

// Makes the pictures a run at this pace copies, in another run of this program.
QStringList makePicturesFor(Pace pace, const QString &folder)
{
    // One copy in 1.25 pauses, 12 % of them pictures, and a few more.
    const int count = pace.minutes * 60'000 * 12 / (pace.pauseMs * 125) + 4;
    const int status = QProcess::execute(QCoreApplication::applicationFilePath(),
        {kMakePicturesOption + folder + u',' + QString::number(count)});
    if (status != 0)
        qFatal("Could not make the pictures.");
    QStringList pictures;
    for (int n = 0; n < count; ++n)
        pictures << QDir(folder).filePath(QStringLiteral("picture %1.png").arg(n));
    return pictures;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && QString::fromLocal8Bit(argv[1]).startsWith(kMakePicturesOption)) {
        QCoreApplication application(argc, argv);
        return makePictures(QString::fromLocal8Bit(argv[1]).mid(kMakePicturesOption.size()));
    }
    const Pace pace = takePace(argc, argv);
    ApplicationMain::prepareProcess();
    ApplicationOnXvfb desktop;
    if (!desktop.start(argc, argv))
        return 1;
    qputenv("XDG_DATA_HOME", desktop.home.filePath(QStringLiteral("data")).toUtf8());
    // A tray for the application's icon, as a desktop has.
    desktop.session.startClient(QStringLiteral("trayer"),
        {QStringLiteral("--edge"), QStringLiteral("bottom"), QStringLiteral("--align"),
            QStringLiteral("left")});
    if (!waitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }))
        qFatal("The tray (trayer) did not start.");
    QTemporaryDir copies;
    const QStringList pictures = makePicturesFor(pace, copies.path());
    Copier copier(copies.path(), pictures);
    RunningApp running;
    benchmark::RegisterBenchmark(
        "BM_LongMixedUse", &BM_LongMixedUse, std::ref(running), std::ref(copier), pace)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    return runBenchmarksThenFinish(argc, argv, running.app);
}
