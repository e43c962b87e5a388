// Screen measures are given in twips; a logical pixel is 15 twips (96 dpi).
#pragma once

#include <QRect>
#include <cmath>

inline int tw(double twips)
{
    return static_cast<int>(std::lround(twips / 15.0));
}

inline double to_twips(int pixels)
{
    return pixels * 15.0;
}

inline QRect tw_rect(double left, double top, double width, double height)
{
    return QRect(tw(left), tw(top), tw(width), tw(height));
}
