#pragma once

#include "TestSupport/HistoryFixture.h"
#include "UI/HistoryViewModel.h"
#include "UI/ImageFileProvider.h"

#include <QColor>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

// The image and file previews in an offscreen window, as the detail card and the history panel
// will host them: a QML snippet over a history model of a real store in a temporary folder, with
// the thumbnail, rendition and full-picture providers installed. Any QML warning fails the
// running test.
class PreviewHost final {
public:
    explicit PreviewHost(ImageFileProvider::Decoder decoder = &ImageFileProvider::decodeFile);
    ~PreviewHost();

    // Shows qml (a snippet importing what it uses) filling a window of size, its root given
    // properties and "model"; false when it did not load.
    bool show(const QByteArray &qml, QSize size, QVariantMap properties = {});
    QQuickItem *root() const { return m_root.get(); }
    QQuickItem *find(const QString &objectName) const;
    QList<QQuickItem *> findAll(const QString &objectName) const;
    // Sets a property of the shown root.
    void set(const char *name, const QVariant &value);
    QImage grab() const;
    void clickAt(QQuickItem *item, QPointF point);

    // An image item numbered n with a picture of pixels in color in its image file and, when
    // thumbnailColor is valid, a 60-pixel-wide thumbnail file in that colour; the stored pixel
    // size is set when stored is true.
    ClipItem imageItem(
        int n, QSize pixels, QColor color, QColor thumbnailColor, bool stored = true);

    HistoryFixture fixture;
    std::unique_ptr<HistoryViewModel> model;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;

private:
    std::unique_ptr<QQuickItem> m_root;
};
