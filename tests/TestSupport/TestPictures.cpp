/*
 * Paints pictures in memory and stores them as files or returns them as PNG bytes. The file
 * writers share save(), which ends the test program on failure.
 */
#include "TestSupport/TestPictures.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {

void save(const QImage &picture, const QString &path, const char *format)
{
    // A null format lets Qt choose it from the path's suffix.
    if (!picture.save(path, format))
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

namespace TestPictures {

void writeFilled(const QString &path, QSize size, QColor color, const char *format)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(color);
    save(picture, path, format);
}

QByteArray filledPng(QSize size, QColor color)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

void writeLandscape(const QString &path, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    // The gradient runs straight down, and its stops are fractions of the height: 0.6 lies at y 60
    // of 100.
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(40, 90, 170));
    sky.setColorAt(0.6, QColor(230, 170, 110));
    sky.setColorAt(1, QColor(70, 50, 40));
    painter.fillRect(picture.rect(), sky);
    painter.setBrush(QColor(250, 230, 150));
    painter.setPen(Qt::NoPen);
    // At 200 by 100 the disc has its centre at (140, 45) and a radius of 8.
    painter.drawEllipse(QPointF(size.width() * 0.7, size.height() * 0.45), size.height() * 0.08,
        size.height() * 0.08);
    painter.end();
    save(picture, path, nullptr);
}

} // namespace TestPictures
