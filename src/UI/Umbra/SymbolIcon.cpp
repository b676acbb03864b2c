#include "UI/Umbra/SymbolIcon.h"

#include "UI/Umbra/SystemSymbols.h"

#include <QHash>
#include <QPainter>

namespace {

// The parsed drawing of each symbol file: a selection that changes kind changes the symbols of
// several icons, each of which would otherwise parse its file again.
std::shared_ptr<QSvgRenderer> sharedRenderer(const QString &file)
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> parsed;
    std::shared_ptr<QSvgRenderer> &renderer = parsed[file];
    if (!renderer)
        renderer = std::make_shared<QSvgRenderer>(file);
    return renderer;
}

} // namespace

SymbolIcon::SymbolIcon(QQuickItem *parent)
    : PaintedItem(parent)
{
}

void SymbolIcon::setSymbol(const QString &symbol)
{
    if (m_symbol == symbol)
        return;
    m_symbol = symbol;
    const QString file = symbol.isEmpty() ? QString() : SystemSymbols::file(symbol);
    m_renderer = file.isEmpty() ? nullptr : sharedRenderer(file);
    Q_EMIT symbolChanged();
    update();
}

void SymbolIcon::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void SymbolIcon::paint(QPainter *painter)
{
    if (!m_renderer)
        return;
    const qreal scale = painter->device()->devicePixelRatioF();
    const QImage image = tinted(*m_renderer, size(), m_color, scale);
    if (!image.isNull())
        painter->drawImage(boundingRect(), image);
}

QImage SymbolIcon::tinted(QSvgRenderer &renderer, QSizeF size, const QColor &color, qreal scale)
{
    const QSize pixels = (size * scale).toSize();
    if (!renderer.isValid() || pixels.isEmpty())
        return {};
    // Composed apart from the item's own surface, so that the tint reaches only the drawing.
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(), QSizeF(pixels)));
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    image.setDevicePixelRatio(scale);
    return image;
}
