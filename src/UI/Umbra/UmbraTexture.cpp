/*
 * Turns the bundled image into a smaller, blurred and more saturated copy, shared by the whole
 * process. processReduced() does the work: it averages blocks of pixels into linear-light planes,
 * blurs each plane, then raises the saturation and converts back to sRGB. blurred() runs this once
 * through make() and then sets a flag, which the constructor reads to choose between taking the
 * finished copy at once and waiting for a worker. process() adds a scaling back to the source's
 * size.
 */
#include "UI/Umbra/UmbraTexture.h"

#include "Platform/Support/OffMainThread.h"
#include "UI/Umbra/GaussianBlur.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

namespace {

// In pixels of the source; the blur of a reduced image divides it by the reduction, so 26 becomes
// 6.5 at a reduction of 4.
constexpr double blurSigma = 26;
// Multiplies a channel's distance from grey: 1 would change nothing, 0 would leave only grey.
constexpr float saturation = 1.5F;
// Luma weights of the saturation filter (Rec. 709).
constexpr float redWeight = 0.2125F;
// The three weights add up to 1, so a neutral grey passes through the filter unchanged.
constexpr float greenWeight = 0.7154F;
constexpr float blueWeight = 0.0721F;

// Kept apart from the image because asking the static in blurred() would itself start the
// computation.
std::atomic<bool> computed {false};

const std::array<float, 256> &linearFromSrgb()
{
    static const std::array<float, 256> table = [] {
        std::array<float, 256> values {};
        for (size_t level = 0; level < values.size(); ++level) {
            const double c = double(level) / 255.0;
            // The sRGB curve is linear near black: level 10 (0.039) is divided by 12.92, level 11
            // (0.043) already takes the power branch.
            values[level] = float(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return values;
    }();
    return table;
}

// Indexed by a linear value in 1/65535 steps: fine enough for the darkest sRGB levels.
const std::vector<uchar> &srgbFromLinear()
{
    static const std::vector<uchar> table = [] {
        std::vector<uchar> values(65536);
        for (size_t index = 0; index < values.size(); ++index) {
            // sRGB level 1 is about 0.0003 in linear light, some 20 steps up this table, so the
            // dark levels stay distinct.
            const double l = double(index) / 65535.0;
            const double c = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
            values[index] = uchar(std::lround(std::clamp(c, 0.0, 1.0) * 255));
        }
        return values;
    }();
    return table;
}

uchar toSrgb(float linear)
{
    // Saturation can push a channel outside 0 to 1: pure red gives about 1.39 for red and -0.11
    // for green. The clamp also keeps the index within the table's 65536 entries.
    return srgbFromLinear()[size_t(std::lround(std::clamp(linear, 0.0F, 1.0F) * 65535.0F))];
}

// The three colour channels in linear light, row by row.
struct LinearPlanes {
    int width = 0;
    int height = 0;
    std::array<std::vector<float>, 3> channels;
};

// Each sample is the mean, in linear light, of a reduction × reduction block of the image (the
// blocks of the last row and column may be smaller).
LinearPlanes reducedLinearPlanes(const QImage &rgb, int reduction)
{
    LinearPlanes planes;
    // Rounded up so that a partial block gets a sample: 10 pixels at a reduction of 4 make 3. The
    // reduction must be at least 1.
    planes.width = (rgb.width() + reduction - 1) / reduction;
    planes.height = (rgb.height() + reduction - 1) / reduction;
    const size_t count = size_t(planes.width) * size_t(planes.height);
    for (std::vector<float> &channel : planes.channels)
        channel.assign(count, 0.0F);
    const auto &linear = linearFromSrgb();
    for (int y = 0; y < rgb.height(); ++y) {
        // Reading pixels as QRgb needs a 32-bit format, which processReduced() converts to first.
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        const size_t row = size_t(y / reduction) * size_t(planes.width);
        for (int x = 0; x < rgb.width(); ++x) {
            const size_t at = row + size_t(x / reduction);
            planes.channels[0][at] += linear[size_t(qRed(line[x]))];
            planes.channels[1][at] += linear[size_t(qGreen(line[x]))];
            planes.channels[2][at] += linear[size_t(qBlue(line[x]))];
        }
    }
    const auto blockSide = [reduction](int index, int length) {
        // With 10 pixels in blocks of 4, block 2 is only 2 wide. Dividing its sum by a full
        // block's area would darken the last row and column.
        return float(std::min(reduction, length - index * reduction));
    };
    for (int y = 0; y < planes.height; ++y) {
        for (int x = 0; x < planes.width; ++x) {
            const float area = blockSide(x, rgb.width()) * blockSide(y, rgb.height());
            const size_t at = size_t(y) * size_t(planes.width) + size_t(x);
            for (std::vector<float> &channel : planes.channels)
                channel[at] /= area;
        }
    }
    return planes;
}

// Colour controls at the kit's saturation, on linear values, back to sRGB.
QImage saturated(const LinearPlanes &planes)
{
    QImage result(planes.width, planes.height, QImage::Format_RGB32);
    for (int y = 0; y < planes.height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < planes.width; ++x) {
            const size_t at = size_t(y) * size_t(planes.width) + size_t(x);
            const float r = planes.channels[0][at];
            const float g = planes.channels[1][at];
            const float b = planes.channels[2][at];
            const float grey = redWeight * r + greenWeight * g + blueWeight * b;
            const auto saturate = [&](float c) { return toSrgb(grey + saturation * (c - grey)); };
            line[x] = qRgb(saturate(r), saturate(g), saturate(b));
        }
    }
    return result;
}

} // namespace

UmbraTexture::UmbraTexture(QObject *parent)
    : QObject(parent)
{
    // Checked first because calling blurred() here could run the whole blur on the constructing
    // thread.
    if (isComputed()) {
        m_blurred = blurred();
        return;
    }
    runOffMainThread(this, &UmbraTexture::blurred, [this](const QImage &image) {
        m_blurred = image;
        // A null image leaves the property as empty as it was, so there is no change to announce.
        if (!image.isNull())
            Q_EMIT blurredChanged();
    });
}

QImage UmbraTexture::blurred()
{
    // The first caller computes while others block until it is done. A null result is kept too and
    // not tried again.
    static const QImage image = make(assetPath());
    // Set after the image exists, so a caller that sees true gets it from blurred() without
    // waiting.
    computed.store(true, std::memory_order_release);
    return image;
}

bool UmbraTexture::isComputed()
{
    return computed.load(std::memory_order_acquire);
}

QImage UmbraTexture::make(const QString &path)
{
    if (!QFile::exists(path))
        return {};
    return processReduced(QImage(path));
}

QImage UmbraTexture::process(const QImage &source, int reduction)
{
    QImage result = processReduced(source, reduction);
    if (result.isNull() || result.size() == source.size())
        return result;
    result = result.scaled(source.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The pixel count is the source's again, so the smaller ratio set by processReduced() no
    // longer fits.
    result.setDevicePixelRatio(source.devicePixelRatio());
    return result;
}

QImage UmbraTexture::processReduced(const QImage &source, int reduction)
{
    if (source.isNull())
        return {};
    LinearPlanes planes
        = reducedLinearPlanes(source.convertToFormat(QImage::Format_RGB32), reduction);
    for (std::vector<float> &plane : planes.channels)
        GaussianBlur::blurPlane(plane, planes.width, planes.height, blurSigma / reduction);
    QImage result = saturated(planes);
    // A source 1000 pixels wide at ratio 2 becomes 250 pixels at ratio 0.5: 500 points either way.
    result.setDevicePixelRatio(
        source.devicePixelRatio() * qreal(result.width()) / qreal(source.width()));
    return result;
}

QString UmbraTexture::assetPath()
{
    return QStringLiteral(":/Sorrelwick/Umbra/images/UmbraSilk.png");
}

QUrl UmbraTexture::sharp() const
{
    // The resource path starts with ":/", so the prefix makes it a "qrc:/" URL that QML can load.
    return QFile::exists(assetPath()) ? QUrl(QLatin1String("qrc") + assetPath()) : QUrl();
}
