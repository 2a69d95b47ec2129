// What a status lamp paints, judged from its pixels as the user sees them: the share of the
// lamp that is grey, and the share near a given colour. A lamp's frame and shading differ from
// one style to the next, so the checks look at shares of the lamp, never at exact pixels.
#pragma once

#include <QColor>
#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace lampPixels {

inline QImage painted(QWidget *lamp)
{
    return lamp->grab().toImage();
}

// Share (0 to 1) of the pixels for which test holds.
template <class Test>
double share(const QImage &image, Test test)
{
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        return 0.0;
    int hits = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            hits += test(image.pixelColor(x, y)) ? 1 : 0;
    return double(hits) / double(image.width() * image.height());
}

// Grey: the three channels within a few steps of each other (black and white count too).
inline bool isGrey(const QColor &c)
{
    return std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) < 24;
}

// Of that colour's hue, in whatever shade a style paints a button: a style may draw the lamp
// with a gradient or a bevel that lightens or darkens it, never with another hue.
inline bool isNear(const QColor &c, const QColor &colour)
{
    if (isGrey(c) || isGrey(colour))
        return false;
    const int apart = std::abs(c.hsvHue() - colour.hsvHue());
    return std::min(apart, 360 - apart) < 16;
}

// Mostly grey, and hardly a pixel of a lamp's colour left.
inline bool looksGrey(QWidget *lamp)
{
    const QImage image = painted(lamp);
    const double anyColour = share(image, [](const QColor &c) { return !isGrey(c); });
    return share(image, isGrey) > 0.8 && anyColour < 0.05;
}

// Most of the lamp in that colour.
inline bool looksLike(QWidget *lamp, const QColor &colour)
{
    return share(painted(lamp), [&colour](const QColor &c) { return isNear(c, colour); }) > 0.5;
}

// The colour a lamp's style sheet gives it ("background-color: rgb(r, g, b);"); invalid
// without one.
inline QColor sheetColour(const QString &sheet)
{
    static const QRegularExpression rgb(QStringLiteral("rgb\\((\\d+), *(\\d+), *(\\d+)\\)"));
    const QRegularExpressionMatch m = rgb.match(sheet);
    if (!m.hasMatch())
        return QColor();
    return QColor(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

// What is wrong, if anything, with a lamp whose read is made to fail for one tick (the caller
// arms that one failure): the tick that fails must paint it grey and grey it out with its
// caption, and the next one show it enabled and in colour again. Empty when all is right.
template <class Tick>
QString staleForOneTick(QWidget *lamp, QWidget *caption, const QColor &colour, Tick tick)
{
    tick();
    if (!looksGrey(lamp))
        return QStringLiteral("a colour is left while the read fails");
    if (lamp->isEnabled() || (caption && caption->isEnabled()))
        return QStringLiteral("not greyed out while the read fails");
    tick();
    if (!lamp->isEnabled() || (caption && !caption->isEnabled()))
        return QStringLiteral("still greyed out after a good read");
    if (!looksLike(lamp, colour))
        return QStringLiteral("not in its colour after a good read");
    return QString();
}

} // namespace lampPixels
