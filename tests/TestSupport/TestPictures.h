#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>

// Picture files for tests that show or decode images.
namespace TestPictures {

// Writes a picture of size in one colour to path, in format or else the one its suffix names;
// ends the test program when it cannot, as nothing after it could run.
void writeFilled(const QString &path, QSize size, QColor color, const char *format = nullptr);
// The PNG bytes of a picture of size in one colour, as an application copies an image.
QByteArray filledPng(QSize size, QColor color);
// Writes a photo-like picture to path: a sky, a warm ground and a sun, so that scaling, rims and
// rounded corners show.
void writeLandscape(const QString &path, QSize size);

} // namespace TestPictures
