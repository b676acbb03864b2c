#include "UI/Umbra/SorrelwickAppIconPainter.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

// Writes the application icon for the desktop entry into a folder laid out as the hicolor icon
// theme: scalable/apps/sorrelwick.svg and <n>x<n>/apps/sorrelwick.png for each size given.
// Usage: sorrelwick-icon <folder> <size>...
//
// Both are drawn by the kit's own icon painter, so the files never drift from the icon the
// windows show.

namespace {

// A faint edge keeps the dark tile apart from a dark panel or dock behind it.
constexpr qreal kEdgeOpacity = 0.12;
constexpr int kCanvas = 1024;
const QString kName = QStringLiteral("sorrelwick");

QString prepareFolder(const QString &root, const QString &subfolder)
{
    const QString folder = root + QLatin1Char('/') + subfolder + QStringLiteral("/apps");
    return QDir().mkpath(folder) ? folder : QString();
}

bool writeSvg(const QString &root)
{
    const QString folder = prepareFolder(root, QStringLiteral("scalable"));
    if (folder.isEmpty())
        return false;
    QSvgGenerator svg;
    svg.setFileName(folder + QLatin1Char('/') + kName + QStringLiteral(".svg"));
    svg.setSize(QSize(kCanvas, kCanvas));
    svg.setViewBox(QRect(0, 0, kCanvas, kCanvas));
    svg.setTitle(QStringLiteral("Sorrelwick"));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    SorrelwickAppIconPainter::paint(painter, QRectF(0, 0, kCanvas, kCanvas), kEdgeOpacity);
    return painter.end();
}

bool writePng(const QString &root, int size)
{
    const QString folder = prepareFolder(root, QStringLiteral("%1x%1").arg(size));
    if (folder.isEmpty())
        return false;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    SorrelwickAppIconPainter::paint(painter, QRectF(0, 0, size, size), kEdgeOpacity);
    painter.end();
    return image.save(folder + QLatin1Char('/') + kName + QStringLiteral(".png"));
}

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (arguments.size() < 2) {
        std::fputs("usage: sorrelwick-icon <folder> <size>...\n", stderr);
        return 2;
    }
    const QString root = arguments.first();
    bool written = writeSvg(root);
    for (const QString &size : arguments.mid(1)) {
        bool isNumber = false;
        const int pixels = size.toInt(&isNumber);
        written = isNumber && pixels > 0 && writePng(root, pixels) && written;
    }
    if (!written)
        std::fprintf(
            stderr, "sorrelwick-icon: could not write the icon into %s\n", qPrintable(root));
    return written ? 0 : 1;
}
