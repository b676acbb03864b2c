/*
 * Picks an animation's length and curve; Reduce Motion is tested first in both, overriding the
 * kind of change.
 */
#include "UI/Umbra/UmbraMotion.h"

#include <QPointF>

int UmbraMotion::duration(Change change, bool reduceMotion)
{
    if (reduceMotion)
        return 80;
    return change == Toggle ? 160 : 80;
}

QEasingCurve UmbraMotion::easing(bool reduceMotion)
{
    if (reduceMotion)
        return QEasingCurve(QEasingCurve::Linear);
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // Two control points, then the end point; the start at (0, 0) is implicit.
    curve.addCubicBezierSegment(QPointF(0.4, 0), QPointF(0.2, 1), QPointF(1, 1));
    return curve;
}
