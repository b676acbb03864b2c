/*
 * Builds fonts from a size and a weight; one cached look at the installed families decides between
 * Inter and the system font.
 */
#include "UI/Umbra/Brand.h"

#include <QFontDatabase>

bool Brand::hasInter()
{
    static const bool installed = includesInter(QFontDatabase::families());
    return installed;
}

bool Brand::includesInter(const QStringList &families)
{
    return families.contains(QStringLiteral("Inter"), Qt::CaseSensitive);
}

QFont Brand::interRule(bool hasInter, qreal size, QFont::Weight weight)
{
    QFont font = hasInter ? QFont(QStringLiteral("Inter"))
                          : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Qt's pixel sizes are whole numbers; the kit's few fractional sizes round to the nearest.
    font.setPixelSize(qMax(1, qRound(size)));
    font.setWeight(weight);
    return font;
}

QFont Brand::monoFont(qreal size, int weight) const
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // qRound() takes 12.5 to 13, and qMax() lifts whatever rounds below 1, since Qt refuses pixel
    // sizes of 0 or less.
    font.setPixelSize(qMax(1, qRound(size)));
    font.setWeight(QFont::Weight(weight));
    return font;
}
