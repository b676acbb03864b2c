/*
 * Converts the parsed colour of a clip item, with channels from 0 to 1, into whole channels up to
 * 255 and words them as one line.
 */
#include "UI/CopiedColor.h"

#include "Support/Whitespace.h"

#include <cmath>

namespace {

// Halves round away from zero.
int rounded(double value)
{
    return static_cast<int>(std::round(value));
}

} // namespace

std::optional<CopiedColor> CopiedColor::from(const ClipItem &item)
{
    const std::optional<ClipItem::HexColor> color = item.hexColor();
    if (!color)
        return std::nullopt;
    return CopiedColor {Whitespace::trimmed(item.text.value_or(QString())).toString().toUpper(),
        rounded(color->red * 255), rounded(color->green * 255), rounded(color->blue * 255),
        color->alpha};
}

QString CopiedColor::rgbLine() const
{
    QString line = QStringLiteral("RGB %1 %2 %3").arg(red).arg(green).arg(blue);
    // An alpha of 128/255 is about 0.502 and reads as 50%.
    if (alpha < 1)
        line += QStringLiteral(" · %1% opacity").arg(rounded(alpha * 100));
    return line;
}
