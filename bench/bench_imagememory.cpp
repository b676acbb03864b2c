// The memory the history panel's pictures take, in the running application under a private
// Xvfb with openbox, over a history of 100 screen images of 1600 × 900 to 2880 × 1620 pixels,
// each with its own image and 300-pixel thumbnail files. With the panel shown, each image in
// turn is selected, its detail picture waited for, then opened in the preview overlay, its full
// picture waited for, and the overlay closed. The process's resident memory (VmRSS) is reported
// once started (the panel built, never shown), with the panel shown, after the browsing, and
// after the panel was hidden. Qt Quick draws on the software scene graph, as the application
// does.

#include "App/AppDelegate.h"
#include "App/ApplicationMain.h"
#include "App/SorrelwickApp.h"
#include "ApplicationOnXvfb.h"
#include "EventLoopWaits.h"
#include "LaunchedApp.h"
#include "Panel/HistoryPanel.h"
#include "Panel/HistoryPanelController.h"
#include "SampleItems.h"
#include "StoredHistory.h"
#include "TestSupport/QuickItems.h"
#include "UI/HistoryViewModel.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

using namespace std::chrono_literals;

namespace {

constexpr int kImages = 100;

// The resident memory of this process in MB, from /proc/self/status.
double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// A screen-sized picture of its own for each n, with enough detail that the PNG is not trivial.
QImage screenPicture(int n, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv((n * 37) % 360, 120, 200));
    QPainter painter(&picture);
    for (int band = 0; band < 24; ++band) {
        painter.fillRect(QRect(0, band * size.height() / 24, size.width(), size.height() / 48),
            QColor::fromHsv((n * 37 + band * 15) % 360, 160, 120));
    }
    return picture;
}

void storeHistory(StoredHistory &history)
{
    const QDir images(history.database->imagesDirectory());
    QDir().mkpath(images.path());
    const QDateTime start = QDateTime::currentDateTime();
    for (int n = 0; n < kImages; ++n) {
        ClipItem item = SampleItems::numbered(n);
        SampleItems::makeScreenImage(item);
        // Screens and windows of many sizes, as copies come.
        item.pixelWidth = 1600 + n % 9 * 160;
        item.pixelHeight = 900 + n % 7 * 120;
        item.createdAt = start.addSecs(-n);
        item.lastUsedAt = item.createdAt;
        const QImage picture = screenPicture(n, QSize(*item.pixelWidth, *item.pixelHeight));
        picture.save(images.filePath(*item.imagePath));
        picture.scaled(300, 169).save(images.filePath(*item.thumbPath));
        history.database->insert(item);
    }
    history.handToApplication();
}

struct RunningApp {
    SorrelwickApp app;

    RunningApp()
    {
        launchUntil(app, [](AppDelegate &delegate) {
            return delegate.history().items().size() == kImages
                && delegate.panelController().panel();
        });
    }

    HistoryPanelController &controller() { return app.delegate()->panelController(); }
    HistoryPanel &panel() { return *controller().panel(); }
    HistoryViewModel &model() { return controller().model(); }

    // Whether the picture item named objectName shows the given image file.
    bool shows(const QString &objectName, const QString &file)
    {
        const QQuickItem *picture = QuickItems::findShown(panel(), objectName);
        return picture && picture->property("isShown").toBool()
            && picture->property("source").toUrl().toString().contains(file);
    }

    // Selects each image in turn, waits for its detail picture, opens it in the overlay and
    // waits for the full picture; false when a picture did not come within 10 s.
    bool browseImages()
    {
        for (int n = 0; n < kImages; ++n) {
            model().moveSelection(n == 0 ? 0 : 1);
            const std::optional<ClipItem> selected = model().selectedItem();
            if (!selected || !selected->imagePath)
                return false;
            const QString file = *selected->imagePath;
            if (!waitFor([&] { return shows(QStringLiteral("rendition"), file); }, 10s))
                return false;
            model().openPreview();
            if (!waitFor([&] { return shows(QStringLiteral("fullPicture"), file); }, 10s))
                return false;
            model().setPreviewItemValue(QVariant());
            model().setPreviewIsLatched(false);
        }
        return true;
    }
};

void BM_PicturesOfOneHundredImages(benchmark::State &state, RunningApp &running)
{
    for (auto _ : state) {
        // Started, with the panel built and never shown.
        state.counters["started_rss_mb"] = residentMegabytes();
        running.controller().show();
        if (!waitFor([&] { return running.panel().isExposed(); })) {
            state.SkipWithError("the panel did not show within 5 s");
            return;
        }
        runEventLoopFor(1s);
        state.counters["shown_rss_mb"] = residentMegabytes();
        if (!running.browseImages()) {
            state.SkipWithError("a picture did not show within 10 s");
            return;
        }
        // The last overlay's fade-out.
        runEventLoopFor(1s);
        state.counters["browsed_rss_mb"] = residentMegabytes();
        running.controller().hide();
        waitFor([&] { return !running.panel().isVisible(); });
        runEventLoopFor(2s);
        state.counters["hidden_rss_mb"] = residentMegabytes();
    }
}

} // namespace

int main(int argc, char **argv)
{
    ApplicationMain::prepareProcess();
    ApplicationOnXvfb desktop;
    if (!desktop.start(argc, argv))
        return 1;
    StoredHistory history;
    storeHistory(history);
    RunningApp running;
    benchmark::RegisterBenchmark(
        "BM_PicturesOfOneHundredImages", &BM_PicturesOfOneHundredImages, std::ref(running))
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    return runBenchmarksThenFinish(argc, argv, running.app);
}
