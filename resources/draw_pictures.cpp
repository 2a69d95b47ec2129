// Draws every picture the program compiles in (tool-bar icons, logo, lamps, pin
// symbols and the chip block pictures) into the folder given on the command line.
// Run through draw_pictures.sh; the PNG/JPEG files it writes are committed, so a
// normal build never needs this program.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVector>
#include <QtMath>
#include <cstdio>
#include <functional>

namespace {

// main() gives draw() a file name, a size and a paint callback for each picture. draw() makes the
// image, runs the callback on it and passes the result to save(), which picks the format from the
// name and writes the file. The paint helpers work on the painter they are handed and leave their
// last pen and brush set on it, so a callback that draws on top sets its own first. outDir is the
// one piece of shared state and has to be set before the first draw(). A failed write travels back
// as false and ends in the exit code, while the remaining pictures are still drawn.
QString outDir;

// Picks the format from the ending of the name, ignoring case: "pdf.jpg" gives JPG, and any other
// name, such as "sin.PNG", gives PNG. A failed write is printed with its full path and returned as
// false.
bool save(const QString &name, const QImage &img)
{
    const QString path = QDir(outDir).filePath(name);
    const QByteArray fmt = name.endsWith(".jpg", Qt::CaseInsensitive) ? "JPG" : "PNG";
    // The format is passed explicitly, so the choice made above decides and not Qt's own reading
    // of the suffix. Quality 95 applies to JPEG; -1 asks for the default of the format.
    if (!img.save(path, fmt.constData(), fmt == "JPG" ? 95 : -1)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Calls paint once, before returning, so a callback may capture the caller's locals by reference.
// The painter's coordinates are plain pixels with (0, 0) at the top left. The size is not passed
// on, so a callback repeats the numbers it needs.
bool draw(const QString &name, int w, int h, const std::function<void(QPainter &)> &paint,
          QColor background = Qt::transparent)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the fill is needed even for a transparent
    // background.
    img.fill(background);
    {
        // The inner block ends the painter before the image is converted or saved; an image should
        // not be replaced while a painter is still active on it.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        paint(p);
    }
    // JPEG has no alpha channel. Pixels left transparent would come out black here, so a .jpg
    // picture should pass an opaque background.
    if (name.endsWith(".jpg", Qt::CaseInsensitive))
        img = img.convertToFormat(QImage::Format_RGB32);
    return save(name, img);
}

// The size is in pixels, not points, so text keeps its proportion to the fixed pixel sizes of the
// pictures whatever the screen resolution. Where the family is not installed, Qt substitutes
// another and the lettering changes.
QFont font(int px, bool bold = true)
{
    QFont f("DejaVu Sans");
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// A small IC package: the body, pins on both sides and a pin-1 notch.
void paintChipIcon(QPainter &p, const QRectF &r)
{
    // Everything else is a fraction of r. For the 28 x 24 rectangle used by chip.png, pinLen is
    // 3.92 and the body is 20.16 wide and 21.6 high, which puts the pins 5.4 apart and makes them
    // 2.43 thick.
    const int pins = 4;
    const qreal pinLen = r.width() * 0.14;
    const QRectF body = r.adjusted(pinLen, r.height() * 0.05, -pinLen, -r.height() * 0.05);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 170, 175));
    for (int i = 0; i < pins; ++i) {
        const qreal y = body.top() + body.height() * (i + 0.5) / pins;
        const qreal ph = body.height() / pins * 0.45;
        // Both rows reach one pixel into the body, which is painted after them and hides the
        // overlap, so no gap shows at the edge.
        p.drawRect(QRectF(r.left(), y - ph / 2, pinLen + 1, ph));
        p.drawRect(QRectF(body.right() - 1, y - ph / 2, pinLen + 1, ph));
    }
    QLinearGradient g(body.topLeft(), body.bottomRight());
    g.setColorAt(0, QColor(70, 70, 80));
    g.setColorAt(1, QColor(25, 25, 30));
    p.setBrush(g);
    p.drawRoundedRect(body, body.width() * 0.06, body.width() * 0.06);
    p.setBrush(QColor(120, 120, 130));
    const qreal d = body.width() * 0.18;
    p.drawEllipse(QRectF(body.left() + d * 0.5, body.top() + d * 0.5, d, d));
}

// Draws a page with its top right corner cut off, then the folded corner in the fold colour, then
// four text lines at 42, 55, 68 and 81 % of the height. The outline is centred on the edge of r,
// so half its width falls outside.
void paintDocument(QPainter &p, const QRectF &r, QColor fold)
{
    QPainterPath page;
    const qreal c = r.width() * 0.28;
    page.moveTo(r.topLeft());
    page.lineTo(r.right() - c, r.top());
    page.lineTo(r.right(), r.top() + c);
    page.lineTo(r.bottomRight());
    page.lineTo(r.bottomLeft());
    page.closeSubpath();
    p.setPen(QPen(QColor(90, 90, 90), r.width() * 0.04));
    p.setBrush(Qt::white);
    p.drawPath(page);
    QPainterPath corner;
    corner.moveTo(r.right() - c, r.top());
    corner.lineTo(r.right() - c, r.top() + c);
    corner.lineTo(r.right(), r.top() + c);
    corner.closeSubpath();
    p.setBrush(fold);
    p.drawPath(corner);
    p.setPen(QPen(QColor(150, 150, 150), r.height() * 0.03));
    for (int i = 0; i < 4; ++i) {
        const qreal y = r.top() + r.height() * (0.42 + i * 0.13);
        p.drawLine(QPointF(r.left() + r.width() * 0.15, y), QPointF(r.right() - r.width() * 0.15, y));
    }
}

// The highlight sits up and to the left of the centre by a fifth of the size, which makes the disc
// look lit from there. Beyond the gradient radius, at the lower right, the darker end colour
// simply continues.
void paintRound(QPainter &p, const QRectF &r, QColor c)
{
    QRadialGradient g(r.center() - QPointF(r.width() * 0.2, r.height() * 0.2), r.width() * 0.7);
    g.setColorAt(0, c.lighter(150));
    g.setColorAt(1, c.darker(130));
    p.setPen(QPen(c.darker(170), r.width() * 0.04));
    p.setBrush(g);
    p.drawEllipse(r);
}

// Power button lamp: green means "press to turn on", red "press to turn off".
void paintPowerButton(QPainter &p, const QRectF &r, QColor c)
{
    paintRound(p, r, c);
    p.setPen(QPen(Qt::white, r.width() * 0.1, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF arc = r.adjusted(r.width() * 0.27, r.height() * 0.27, -r.width() * 0.27, -r.height() * 0.27);
    // Angles are in sixteenths of a degree, counter-clockwise from three o'clock. Starting at 120
    // and sweeping 300 degrees ends at 60, which leaves a 60 degree gap centred on the top for the
    // upright stroke.
    p.drawArc(arc, 120 * 16, 300 * 16);
    p.drawLine(QPointF(r.center().x(), r.top() + r.height() * 0.2), r.center());
}

// One period of a sine about the middle line y = 16, from x = left to left + width, a point
// a pixel.
QPainterPath sinePeriod(qreal left, int width, qreal amplitude)
{
    // The points include both ends, so there are width + 1 of them, and width must be above zero
    // because it divides. Sine is subtracted because y grows downwards: sinePeriod(2, 28, 11)
    // starts at (2, 16), peaks at (9, 5), dips to (23, 27) and ends at (30, 16).
    QPainterPath sine;
    for (int x = 0; x <= width; ++x) {
        const QPointF pt(left + x, 16 - amplitude * qSin(x / qreal(width) * 2 * M_PI));
        if (x == 0)
            sine.moveTo(pt);
        else
            sine.lineTo(pt);
    }
    return sine;
}

// Walks round the circle in 16 steps of 22.5 degrees, alternating between the full radius and 78 %
// of it. Neighbouring steps share an angle but not a radius, so the line joining them becomes the
// side of a tooth.
void paintGear(QPainter &p, const QPointF &c, qreal radius, QColor colour)
{
    QPainterPath gear;
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        const qreal a0 = (i * M_PI) / teeth;
        const qreal a1 = ((i + 1) * M_PI) / teeth;
        const qreal r = (i % 2) ? radius * 0.78 : radius;
        const QPointF p0 = c + QPointF(r * qCos(a0), r * qSin(a0));
        const QPointF p1 = c + QPointF(r * qCos(a1), r * qSin(a1));
        if (i == 0)
            gear.moveTo(p0);
        else
            gear.lineTo(p0);
        gear.lineTo(p1);
    }
    gear.closeSubpath();
    gear.addEllipse(c, radius * 0.32, radius * 0.32);
    // With the odd-even rule the inner circle counts as outside the shape, so it stays a
    // see-through hole instead of being filled.
    gear.setFillRule(Qt::OddEvenFill);
    p.setPen(QPen(colour.darker(160), radius * 0.06));
    p.setBrush(colour);
    p.drawPath(gear);
}

// Small symbols the block diagrams put on a strap pin: tied to ground, to the
// supply, or to the 1.8 V rail (the three states of an address or option pin).
void paintPinStrap(QPainter &p, int w, int h, const QString &label, bool ground)
{
    p.setPen(QPen(QColor(30, 30, 30), 2));
    p.drawLine(QPointF(0, h / 2.0), QPointF(w * 0.45, h / 2.0));
    if (ground) {
        const qreal x = w * 0.45;
        p.drawLine(QPointF(x, h * 0.15), QPointF(x, h * 0.85));
        p.drawLine(QPointF(x + 4, h * 0.28), QPointF(x + 4, h * 0.72));
        p.drawLine(QPointF(x + 8, h * 0.4), QPointF(x + 8, h * 0.6));
        p.setFont(font(9));
        p.drawText(QRectF(x + 10, 0, w - x - 10, h), Qt::AlignCenter, label);
    } else {
        p.setBrush(QColor(200, 40, 40));
        p.drawEllipse(QPointF(w * 0.45, h / 2.0), 3, 3);
        p.setPen(QColor(200, 40, 40));
        p.setFont(font(9));
        p.drawText(QRectF(w * 0.45 + 4, 0, w * 0.55 - 4, h), Qt::AlignCenter, label);
    }
}

// The name is a plain pointer that is not owned, so it must outlive the struct; the tables in
// main() use string literals. y is measured from the top of the whole picture, not from the
// package.
struct Pin
{
    const char *name;
    qreal y;
};

struct PinSide
{
    QVector<Pin> left;
    QVector<Pin> right;
};

// Chip block picture: the package in the middle with its pin names, sized so the
// strap symbols the design page places (left column x = 215, right column from
// x = 512) sit just outside the package edges.
void paintChipPicture(QPainter &p, int w, int h, const QString &model, const PinSide &pins)
{
    // The horizontal position is fixed at x 250 to 500, while the height follows the picture: at h
    // = 400 the body runs from y = 60 to 350. Pin heights are not checked against this, so a new
    // table has to stay inside that range.
    const QRectF body(250, 60, 250, h - 110);
    p.fillRect(QRectF(0, 0, w, h), Qt::white);
    p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(8, 8, w - 16, h - 16));

    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, QColor(72, 84, 110));
    g.setColorAt(1, QColor(38, 44, 60));
    p.setPen(QPen(QColor(20, 20, 25), 2));
    p.setBrush(g);
    p.drawRoundedRect(body, 8, 8);

    p.setPen(Qt::white);
    p.setFont(font(22));
    p.drawText(QRectF(body.left(), body.top() + 8, body.width(), 34), Qt::AlignCenter, model);

    // Draws one side: a 14 pixel lead outside the body, then the name inside it in a 16 pixel high
    // box centred on the same y. Each name gets half the body less a 6 pixel margin, so left and
    // right names at one height do not share space.
    auto drawSide = [&](const QVector<Pin> &names, bool left) {
        p.setFont(font(11, false));
        for (int i = 0; i < names.size(); ++i) {
            const qreal y = names[i].y;
            p.setPen(QPen(QColor(110, 110, 115), 4));
            if (left)
                p.drawLine(QPointF(body.left() - 14, y), QPointF(body.left(), y));
            else
                p.drawLine(QPointF(body.right(), y), QPointF(body.right() + 14, y));
            p.setPen(QColor(230, 230, 235));
            if (left)
                p.drawText(QRectF(body.left() + 6, y - 8, body.width() / 2 - 6, 16),
                           Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(names[i].name));
            else
                p.drawText(QRectF(body.center().x(), y - 8, body.width() / 2 - 6, 16),
                           Qt::AlignRight | Qt::AlignVCenter, QString::fromLatin1(names[i].name));
        }
    };
    drawSide(pins.left, true);
    drawSide(pins.right, false);

    // The supply path across the top: sense resistor and pass FET for the
    // hot-swap parts, a plain rail for the monitors.
    p.setPen(QPen(QColor(30, 30, 30), 2));
    p.drawLine(QPointF(40, 30), QPointF(w - 40, 30));
    p.setFont(font(12));
    p.drawText(QRectF(20, 10, 60, 18), Qt::AlignLeft, "VIN");
    p.drawText(QRectF(w - 90, 10, 70, 18), Qt::AlignRight, "VOUT");
    p.setPen(QPen(QColor(30, 30, 30), 2));
    // The white fill covers the rail line drawn earlier, so the box looks inserted into it. The
    // box spans y 22 to 38 and is therefore centred on the rail at y = 30.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(150, 22, 50, 16));
    p.setFont(font(10, false));
    p.drawText(QRectF(150, 38, 50, 14), Qt::AlignCenter, "RSENSE");
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before the application object, which loads its platform plugin on construction.
    // With "offscreen" the program runs on a machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Needed for text drawing, as Qt's font system depends on it. It also removes the options Qt
    // itself understands from argc and argv, which is why the argument count is checked
    // afterwards.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    outDir = QString::fromLocal8Bit(argv[1]);
    // An existing folder is fine. If the folder cannot be made, the writes into it fail and are
    // reported by save().
    QDir().mkpath(outDir);
    // Collected with &=, which does not short-circuit: every draw() below runs even after an
    // earlier one failed, so one run reports all the files that could not be written.
    bool ok = true;

    // Application logo: a stylised "DH" on a blue disc.
    ok &= draw("dv_LOGO.png", 64, 64, [](QPainter &p) {
        paintRound(p, QRectF(2, 2, 60, 60), QColor(30, 90, 170));
        p.setPen(Qt::white);
        p.setFont(font(26));
        p.drawText(QRectF(0, 0, 64, 64), Qt::AlignCenter, "DH");
    });
    ok &= draw("chip.png", 32, 32, [](QPainter &p) { paintChipIcon(p, QRectF(2, 4, 28, 24)); });

    // A folder with its front flap slanting forward, and an upward arrow painted last so that it
    // stays on top. The round caps close the joints between the three separate arrow lines.
    ok &= draw("open_document_64.PNG", 64, 64, [](QPainter &p) {
        p.setPen(QPen(QColor(160, 120, 30), 2));
        p.setBrush(QColor(240, 200, 90));
        p.drawRoundedRect(QRectF(4, 14, 56, 42), 4, 4);
        p.setBrush(QColor(250, 220, 120));
        QPolygonF flap;
        flap << QPointF(10, 26) << QPointF(62, 26) << QPointF(54, 56) << QPointF(4, 56);
        p.drawPolygon(flap);
        p.setPen(QPen(QColor(20, 110, 200), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(40, 20), QPointF(40, 4));
        p.drawLine(QPointF(40, 4), QPointF(33, 11));
        p.drawLine(QPointF(40, 4), QPointF(47, 11));
    });
    ok &= draw("save_green_64.PNG", 64, 64, [](QPainter &p) {
        p.setPen(QPen(QColor(20, 90, 30), 2));
        p.setBrush(QColor(60, 160, 70));
        p.drawRoundedRect(QRectF(6, 6, 52, 52), 5, 5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(16, 8, 32, 20));
        p.setBrush(QColor(40, 40, 40));
        p.drawRect(QRectF(18, 38, 28, 18));
        // The slot in the white shutter is filled with the body colour, so it reads as an opening.
        p.setBrush(QColor(60, 160, 70));
        p.drawRect(QRectF(38, 11, 6, 14));
    });
    // White is passed as the background because a JPEG cannot be transparent. The red band is
    // painted after the page and hides the lower three of its four text lines; the first, at about
    // y = 13.8, still shows above it.
    ok &= draw("pdf.jpg", 32, 32, [](QPainter &p) {
        paintDocument(p, QRectF(5, 2, 22, 28), QColor(220, 220, 220));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 20, 20));
        p.drawRect(QRectF(2, 16, 28, 11));
        p.setPen(Qt::white);
        p.setFont(font(9));
        p.drawText(QRectF(2, 16, 28, 11), Qt::AlignCenter, "PDF");
    }, Qt::white);
    ok &= draw("printer.png", 32, 32, [](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 2, 14, 10));
        p.setBrush(QColor(120, 120, 130));
        p.drawRoundedRect(QRectF(2, 11, 28, 12), 2, 2);
        // Painted after the printer body so that the printed sheet hangs in front of it, while the
        // blank sheet drawn first disappears behind.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 19, 16, 11));
        p.setBrush(QColor(60, 200, 60));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(26, 15), 1.5, 1.5);
    });
    ok &= draw("icon-m-toolbar-refresh1.png", 32, 32, [](QPainter &p) {
        p.setPen(QPen(QColor(30, 120, 200), 4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Runs counter-clockwise from 60 to 340 degrees, leaving the gap at the right. The
        // triangle added below covers the 60 degree end and points clockwise.
        p.drawArc(QRectF(5, 5, 22, 22), 60 * 16, 280 * 16);
        QPolygonF head;
        head << QPointF(18, 2) << QPointF(26, 7) << QPointF(18, 12);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 120, 200));
        p.drawPolygon(head);
    });
    ok &= draw("home.png", 32, 32, [](QPainter &p) {
        p.setPen(QPen(QColor(120, 40, 30), 1.5));
        p.setBrush(QColor(200, 60, 40));
        QPolygonF roof;
        roof << QPointF(2, 16) << QPointF(16, 3) << QPointF(30, 16);
        p.drawPolygon(roof);
        // The wall starts at y = 15, one pixel above the foot of the roof, and covers the roof's
        // lower edge except at the two eaves.
        p.setBrush(QColor(240, 230, 200));
        p.setPen(QPen(QColor(100, 90, 70), 1.5));
        p.drawRect(QRectF(6, 15, 20, 14));
        p.setBrush(QColor(130, 90, 50));
        p.drawRect(QRectF(13, 20, 6, 9));
    });
    ok &= draw("tool.png", 32, 32, [](QPainter &p) {
        // Spanner across a pencil: the design tool.
        p.setPen(QPen(QColor(230, 170, 30), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 26), QPointF(24, 8));
        p.setPen(QPen(QColor(90, 90, 100), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 8), QPointF(24, 24));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 90, 100));
        p.drawEllipse(QPointF(7, 7), 6, 6);
        p.setBrush(Qt::transparent);
        // Clear mode erases whatever the rectangle covers, cutting the jaw out of the spanner head
        // down to transparency. The mode stays set on the painter, so anything drawn after this
        // would erase as well; the next picture gets a fresh painter.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.drawRect(QRectF(3, 3, 5, 5));
    });
    ok &= draw("start1.png", 32, 32, [](QPainter &p) {
        paintRound(p, QRectF(2, 2, 28, 28), QColor(40, 170, 60));
        QPolygonF tri;
        // The corners average x = 15.7, close to the disc's centre at 16, so the triangle looks
        // centred although its bounding box lies further right.
        tri << QPointF(12, 9) << QPointF(23, 16) << QPointF(12, 23);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(tri);
    });
    ok &= draw("stop1.png", 32, 32, [](QPainter &p) {
        paintRound(p, QRectF(2, 2, 28, 28), QColor(200, 40, 40));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(10, 10, 12, 12));
    });
    ok &= draw("pause1.png", 32, 32, [](QPainter &p) {
        paintRound(p, QRectF(2, 2, 28, 28), QColor(230, 160, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(10, 9, 4, 14));
        p.drawRect(QRectF(18, 9, 4, 14));
    });
    ok &= draw("log.png", 32, 32, [](QPainter &p) {
        paintDocument(p, QRectF(5, 2, 22, 28), QColor(200, 220, 240));
        p.setPen(QPen(QColor(30, 120, 200), 2));
        p.drawPolyline(QPolygonF() << QPointF(8, 24) << QPointF(13, 18) << QPointF(17, 22) << QPointF(24, 12));
    });
    ok &= draw("eraser.png", 32, 32, [](QPainter &p) {
        // Moving the origin to the centre first makes the rotation turn the shape about the middle
        // of the icon. A negative angle turns counter-clockwise on screen. The shape reaches 13 by
        // 7 from the origin, so its corners lie at most 14.8 away and stay inside the 32 pixel
        // square.
        p.translate(16, 16);
        p.rotate(-40);
        p.setPen(QPen(QColor(120, 60, 70), 1.5));
        p.setBrush(QColor(240, 130, 150));
        p.drawRoundedRect(QRectF(-13, -7, 16, 14), 2, 2);
        p.setBrush(QColor(90, 140, 220));
        p.drawRoundedRect(QRectF(3, -7, 10, 14), 2, 2);
    });
    ok &= draw("32px-Nuvola_apps_kmplot.png", 32, 32, [](QPainter &p) {
        // A plot restarting from zero: axes and a fresh curve.
        p.fillRect(QRectF(2, 2, 28, 28), Qt::white);
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.drawRect(QRectF(2, 2, 28, 28));
        p.drawLine(QPointF(6, 26), QPointF(28, 26));
        p.drawLine(QPointF(6, 26), QPointF(6, 4));
        // Starts on the vertical axis at x = 6 and ends at x = 28, level with the end of the
        // horizontal one. With amplitude 8 it stays between y = 8 and 24, clear of the axis at 26.
        const QPainterPath sine = sinePeriod(6, 22, 8);
        p.setPen(QPen(QColor(200, 40, 40), 2));
        p.drawPath(sine);
    });
    ok &= draw("sin.PNG", 32, 32, [](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.drawLine(QPointF(2, 16), QPointF(30, 16));
        const QPainterPath sine = sinePeriod(2, 28, 11);
        p.setPen(QPen(QColor(30, 120, 200), 2.5));
        p.drawPath(sine);
    });
    ok &= draw("Fairytale_messagebox_info.png", 32, 32, [](QPainter &p) {
        paintRound(p, QRectF(2, 2, 28, 28), QColor(40, 110, 210));
        p.setPen(Qt::white);
        // This size is in points, unlike the pixel sizes of font(), so the height of the letter
        // depends on the resolution the image reports.
        p.setFont(QFont("DejaVu Serif", 18, QFont::Bold));
        p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, "i");
    });
    ok &= draw("display.png", 32, 32, [](QPainter &p) {
        p.setPen(QPen(QColor(50, 50, 60), 2));
        p.setBrush(QColor(120, 170, 230));
        p.drawRoundedRect(QRectF(3, 4, 26, 18), 2, 2);
        p.setBrush(QColor(80, 80, 90));
        p.drawRect(QRectF(13, 22, 6, 4));
        p.drawRect(QRectF(8, 26, 16, 3));
    });
    ok &= draw("config.png", 32, 32, [](QPainter &p) { paintGear(p, QPointF(16, 16), 13, QColor(150, 150, 165)); });
    ok &= draw("configuration-icon.png", 32, 32, [](QPainter &p) {
        paintGear(p, QPointF(12, 12), 10, QColor(150, 150, 165));
        // The centres are about 15.6 apart and the radii add up to 18, so the gears overlap. The
        // order decides that the yellow one lies in front.
        paintGear(p, QPointF(23, 23), 8, QColor(230, 170, 30));
    });
    ok &= draw("on1.png", 32, 32, [](QPainter &p) { paintPowerButton(p, QRectF(2, 2, 28, 28), QColor(40, 170, 60)); });
    ok &= draw("off.png", 32, 32, [](QPainter &p) { paintPowerButton(p, QRectF(2, 2, 28, 28), QColor(200, 40, 40)); });

    // The 40 x 24 is given twice, once for the image and once for the symbol, and the two must
    // agree. The empty label leaves the ground bars without text.
    ok &= draw("GND.png", 40, 24, [](QPainter &p) { paintPinStrap(p, 40, 24, QString(), true); });
    ok &= draw("VDD.png", 40, 24, [](QPainter &p) { paintPinStrap(p, 40, 24, "VDD", false); });
    ok &= draw("V1_8.png", 40, 24, [](QPainter &p) { paintPinStrap(p, 40, 24, "1V8", false); });

    // Pin heights follow the strap symbols of the design pages: address pins at
    // y 158/205/253 on the left, current-limit 243, circuit-breaker 282 and retry
    // 320 on the right.
    const PinSide hotSwap{{{"SDA", 90}, {"SCL", 118}, {"ADR0", 158}, {"ADR1", 205}, {"ADR2", 253}, {"ALERT", 300}},
                          {{"SENSE", 100}, {"GATE", 140}, {"TIMER", 190}, {"CL", 243}, {"CB", 282}, {"RETRY", 320}}};
    // The same as hotSwap without CB. The other pins keep their heights, so RETRY stays at 320 and
    // a gap is left at 282.
    const PinSide hotSwapNoCb{{{"SDA", 90}, {"SCL", 118}, {"ADR0", 158}, {"ADR1", 205}, {"ADR2", 253}, {"ALERT", 300}},
                              {{"SENSE", 100}, {"GATE", 140}, {"TIMER", 190}, {"CL", 243}, {"RETRY", 320}}};
    const PinSide monitor{{{"SDA", 90}, {"SCL", 118}, {"ADR0", 158}, {"ADR1", 205}, {"ADR2", 253}, {"ALERT", 300}},
                          {{"VIN", 100}, {"IIN", 140}, {"AUX", 190}, {"RANGE", 243}, {"GND", 320}}};
    // Two address pins instead of three, at 147 and 195, and ALERT moves up to 253, where the
    // other tables have ADR2.
    const PinSide secondGen{{{"SDA", 90}, {"SCL", 118}, {"ADR0", 147}, {"ADR1", 195}, {"ALERT", 253}, {"GPIO", 300}},
                            {{"SENSE", 100}, {"GATE", 140}, {"PG", 190}, {"ILIM", 243}, {"TIMER", 282}, {"GND", 320}}};
    // Models with the same pins point at one shared table, so changing a table changes the
    // pictures of both its models. A new chip needs just a row here, which also names its file.
    const struct { const char *model; const PinSide *pins; } chips[] = {
        {"QP7140", &hotSwap}, {"QP7140I", &hotSwap}, {"QP7240", &hotSwapNoCb}, {"QP7250", &hotSwapNoCb},
        {"QP7310", &monitor}, {"QP7320", &monitor}, {"QP7410", &secondGen}, {"QP7420", &secondGen},
    };
    for (const auto &c : chips) {
        const QString model = QString::fromLatin1(c.model);
        const PinSide pins = *c.pins;
        // Capturing by reference is fine because draw() has finished with the callback when it
        // returns. The size must match in both places, as paintChipPicture() lays out its frame
        // and rail from the numbers it is given.
        ok &= draw(model + ".png", 760, 400, [&](QPainter &p) { paintChipPicture(p, 760, 400, model, pins); });
    }
    // Exit code 1 means at least one picture could not be written; 2 is kept for wrong usage.
    return ok ? 0 : 1;
}
