// Pictures compared as they look on screen, the same on every CPU, Qt build and platform plugin.
//
// A pixmap keeps half-transparent pixels premultiplied; turning them back into straight alpha
// loses the colour of faint pixels, and Qt rounds both conversions on a SIMD path it picks at run
// time from the CPU. So both pictures are premultiplied the same way and each channel may differ
// by one step: any real difference (another picture, a shifted or missing part, another size) is
// far larger.
#pragma once

#include <QtTest/QtTest>

#include <QImage>
#include <QString>

#include <cstdlib>

namespace picturecompare {

// How far two pixels' channels may lie apart, in steps of 1/255.
constexpr int kTolerance = 1;

// Empty when the pictures look the same; otherwise where and how they differ first, and in how
// many pixels.
inline QString difference(const QImage &actual, const QImage &expected)
{
    if (actual.isNull() || expected.isNull())
        return actual.isNull() == expected.isNull() ? QString()
                                                    : QStringLiteral("one picture is empty, the other not");
    if (actual.size() != expected.size())
        return QStringLiteral("size %1 x %2, expected %3 x %4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());

    const QImage a = actual.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage e = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    auto apart = [](QRgb p, QRgb q) {
        return std::abs(qAlpha(p) - qAlpha(q)) > kTolerance || std::abs(qRed(p) - qRed(q)) > kTolerance ||
               std::abs(qGreen(p) - qGreen(q)) > kTolerance || std::abs(qBlue(p) - qBlue(q)) > kTolerance;
    };
    QString first;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rowE = reinterpret_cast<const QRgb *>(e.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (!apart(rowA[x], rowE[x]))
                continue;
            if (count++ == 0)
                first = QStringLiteral("pixel (%1, %2) is #%3, expected #%4 (premultiplied ARGB)")
                            .arg(x)
                            .arg(y)
                            .arg(rowA[x], 8, 16, QLatin1Char('0'))
                            .arg(rowE[x], 8, 16, QLatin1Char('0'));
        }
    }
    return count ? QStringLiteral("%1; %2 of %3 pixels differ").arg(first).arg(count).arg(a.width() * a.height())
                 : QString();
}

} // namespace picturecompare

// Fails the running test, naming the first differing pixel, unless both pictures look the same.
#define COMPARE_PICTURES(actual, expected)                                                                 \
    do {                                                                                                   \
        const QString pictureDifference_ = picturecompare::difference((actual), (expected));              \
        QVERIFY2(pictureDifference_.isEmpty(), qPrintable(pictureDifference_));                            \
    } while (false)
