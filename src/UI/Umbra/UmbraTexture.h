#pragma once

#include <QImage>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The window ground's texture: the sharp "UmbraSilk" image, and its one blurred, more saturated
// copy that every glass surface over a ground shows. The copy is kept at the reduced size its
// blur ran at, with the device pixel ratio that keeps its size in points: drawn scaled, a blur this
// wide looks the same, and it takes a sixteenth of the memory.
//
// blurred() computes the copy on first use, once per process, and is safe to call from any
// thread; the start-up job calls it ahead of use off the main thread. In QML, `blurred` is an
// empty image until the copy exists (it is then computed on a worker thread, never on the main
// thread) and stays empty when the asset is missing.
class UmbraTexture final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QUrl sharp READ sharp CONSTANT FINAL)
    Q_PROPERTY(QImage blurred READ blurredIfReady NOTIFY blurredChanged FINAL)

public:
    explicit UmbraTexture(QObject *parent = nullptr);

    // The asset blurred and saturated; a null image when the asset or its processing is missing.
    static QImage blurred();
    static bool isComputed();

    // Loads the image at path and processes it; null when there is none.
    static QImage make(const QString &path);
    // Edge pixels repeated outward, a Gaussian blur of sigma 26 pixels and saturation 1.5, both
    // in linear light; the size (and so the point size) of the source is kept.
    //
    // The blur runs on the image reduced by `reduction` on each side and the result is scaled
    // back up: a blur this wide leaves no detail that a quarter-size image cannot carry, and it
    // costs a sixteenth. A reduction of 1 blurs at full size.
    static QImage process(const QImage &source, int reduction = defaultReduction);
    // process() without the scaling back up: the reduced picture, whose device pixel ratio keeps
    // the source's size in points.
    static QImage processReduced(const QImage &source, int reduction = defaultReduction);
    static constexpr int defaultReduction = 4;
    static QString assetPath();

    QUrl sharp() const;
    QImage blurredIfReady() const { return m_blurred; }

Q_SIGNALS:
    void blurredChanged();

private:
    QImage m_blurred;
};
