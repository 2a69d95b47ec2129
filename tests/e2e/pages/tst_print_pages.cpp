// What a PDF or a print into a file shows of the main window: the picture the screen shows (drawn
// sharper), every read-out, plot label and title whole, on the home and design pages of both chip
// generations, whichever way the file is written. The real window in this process scans the
// chip simulator's default board on virtual port 0.
#include "BaseDeviceStackedWidget.h"
#include "MainWindow.h"
#include "MainWindowSupport.h"
#include "ModalAnswerer.h"
#include "PrintAnswers.h"
#include "PrintThePage.h"
#include "ShellTreeSupport.h"
#include "chipPages.h"
#include "sim_launcher.h"

#include <PMBusLib.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <qwt_scale_widget.h>
#include <qwt_text_label.h>

#include <cstdlib>
#include <limits>

namespace {

using windowtest::openSlots;

// The grey level of each pixel of image, as the rasteriser weighs red, green and blue when it
// draws a picture onto a grey page (0.299, 0.587, 0.114).
QImage greyOf(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QImage out(rgb.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *row = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            row[x] = uchar((qRed(in[x]) * 19595 + qGreen(in[x]) * 38470 + qBlue(in[x]) * 7471) >> 16);
    }
    return out;
}

// The window's picture on the first page of the PDF, rasterised at `fine` pixels for each pixel of
// the window, with `margin` window pixels more on every side: where the page puts it depends only
// on the printer's page, which the test knows.
QImage windowOnPage(MainWindow *w, const QString &pdf, int margin, int fine)
{
    PrintThePage layout(w);
    const QPrinter &printer = layout.printer;
    const double scale = PrintThePage::fitScale(printer.pageRect(QPrinter::DevicePixel).toRect().size(), w->size());
    const double dpi = fine * printer.resolution() / scale;
    const QPointF topLeft = printer.pageLayout().paintRect(QPageLayout::Point).topLeft() * dpi / 72.0;
    QProcess raster;
    raster.start("pdftoppm", {"-gray", "-singlefile", "-r", QString::number(dpi, 'f', 6), "-x",
                              QString::number(qRound(topLeft.x()) - margin * fine), "-y",
                              QString::number(qRound(topLeft.y()) - margin * fine), "-W",
                              QString::number((w->width() + 2 * margin) * fine), "-H",
                              QString::number((w->height() + 2 * margin) * fine), pdf});
    if (!raster.waitForFinished(120000) || raster.exitCode() != 0)
        return QImage();
    QImage image;
    image.loadFromData(raster.readAllStandardOutput(), "PGM");
    return image.convertToFormat(QImage::Format_Grayscale8);
}

// The fine picture summed in columns `fine` pixels wide, the first starting `phaseX` pixels in:
// one row of sums for each row of the fine picture.
std::vector<int> columnSums(const QImage &fineImage, int fine, int phaseX, int *columns)
{
    *columns = (fineImage.width() - phaseX) / fine;
    std::vector<int> sums(size_t(*columns) * size_t(fineImage.height()));
    for (int y = 0; y < fineImage.height(); ++y) {
        const uchar *row = fineImage.constScanLine(y) + phaseX;
        int *out = sums.data() + size_t(y) * size_t(*columns);
        for (int x = 0; x < *columns; ++x, row += fine) {
            int sum = 0;
            for (int i = 0; i < fine; ++i)
                sum += row[i];
            out[x] = sum;
        }
    }
    return sums;
}

// One pixel for each fine x fine square of the fine picture, the squares starting `phase` fine
// pixels in: the rasterised page brought back to the window's pixels at the phase that lines its
// pixels up with the window's. sums are the picture's columnSums at phase.x().
QImage coarse(const std::vector<int> &sums, int columns, int fineHeight, int fine, int phaseY)
{
    const int h = (fineHeight - phaseY) / fine;
    QImage out(columns, h, QImage::Format_Grayscale8);
    for (int y = 0; y < h; ++y) {
        uchar *row = out.scanLine(y);
        const int *first = sums.data() + size_t(phaseY + y * fine) * size_t(columns);
        for (int x = 0; x < columns; ++x) {
            int sum = 0;
            for (int j = 0; j < fine; ++j)
                sum += first[size_t(j) * size_t(columns) + size_t(x)];
            row[x] = uchar(sum / (fine * fine));
        }
    }
    return out;
}

int grey(const QImage &image, int x, int y)
{
    return image.constScanLine(y)[x];
}

// The mean difference of the two pictures' grey levels over rect (every step-th pixel in each
// direction), the page's picture shifted by (dx, dy) from its margin.
double meanDifference(const QImage &shown, const QImage &page, int margin, int dx, int dy, const QRect &rect,
                      int step = 1)
{
    long long sum = 0, n = 0;
    for (int y = rect.top(); y <= rect.bottom(); y += step)
        for (int x = rect.left(); x <= rect.right(); x += step, ++n)
            sum += std::abs(grey(shown, x, y) - grey(page, x + margin + dx, y + margin + dy));
    return double(sum) / double(n);
}

// Where the window's picture lies on the rasterised page: shifted by shiftX, shiftY fine pixels
// from its margin (dx, dy window pixels and phase fine pixels more), the page brought back to the
// window's pixels there, and how far it then differs from the window.
struct Placement
{
    int shiftX = 0, shiftY = 0;
    int dx = 0, dy = 0;
    QImage page;
    double difference = std::numeric_limits<double>::max();
};

// The best of the given shifts, judged by every third pixel of inner. Shifts of one phase share
// the page brought back to the window's pixels at that phase.
Placement bestPlacement(const QImage &shown, const QImage &finePage, int fine, int margin, const QList<int> &shiftsX,
                        const QList<int> &shiftsY, const QRect &inner)
{
    const auto phaseOf = [fine](int shift) { return ((shift % fine) + fine) % fine; };
    Placement best;
    for (int px = 0; px < fine; ++px) {
        QList<int> xs;
        for (int sx : shiftsX)
            if (phaseOf(sx) == px)
                xs << sx;
        if (xs.isEmpty())
            continue;
        int columns = 0;
        const std::vector<int> sums = columnSums(finePage, fine, px, &columns);
        for (int py = 0; py < fine; ++py) {
            QList<int> ys;
            for (int sy : shiftsY)
                if (phaseOf(sy) == py)
                    ys << sy;
            if (ys.isEmpty())
                continue;
            const QImage candidate = coarse(sums, columns, finePage.height(), fine, py);
            for (int sx : xs)
                for (int sy : ys) {
                    const int dx = (sx - px) / fine, dy = (sy - py) / fine;
                    const double d = meanDifference(shown, candidate, margin, dx, dy, inner, 3);
                    if (d < best.difference) {
                        best.difference = d;
                        best.shiftX = sx;
                        best.shiftY = sy;
                        best.dx = dx;
                        best.dy = dy;
                        best.page = candidate;
                    }
                }
        }
    }
    return best;
}

// The part of the window a widget shows, in the window's pixels.
QRect shownRect(QWidget *widget, MainWindow *w)
{
    const QRect visible = widget->visibleRegion().boundingRect();
    return QRect(widget->mapTo(w, visible.topLeft()), visible.size()) & w->rect();
}

// What a user reads on the window: read-outs and texts, plot axes and titles, inputs, buttons
// and the rows of views; each with the part of the window it shows.
QList<QPair<QString, QRect>> readables(MainWindow *w)
{
    QList<QPair<QString, QRect>> out;
    for (QWidget *widget : w->findChildren<QWidget *>()) {
        if (!widget->isVisible() || widget->window() != w)
            continue;
        QString name;
        if (auto *label = qobject_cast<QLabel *>(widget))
            name = label->text();
        else if (auto *axis = qobject_cast<QwtScaleWidget *>(widget))
            name = "axis " + axis->title().text();
        else if (auto *title = qobject_cast<QwtTextLabel *>(widget))
            name = "title " + title->text().text();
        else if (qobject_cast<QAbstractSpinBox *>(widget) || qobject_cast<QLineEdit *>(widget)
                 || qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractButton *>(widget))
            name = widget->metaObject()->className();
        else if (auto *view = qobject_cast<QAbstractItemView *>(widget))
            name = "rows of " + QString(view->metaObject()->className());
        else
            continue;
        const QRect rect = shownRect(widget, w);
        if (rect.width() >= 4 && rect.height() >= 4)
            out << qMakePair(widget->objectName() + " \"" + name.left(40) + "\"", rect);
    }
    return out;
}

bool pressSelectorOkOn(QWidget *dialog, const QString &model)
{
    auto combo = dialog->findChild<QComboBox *>(QStringLiteral("comboBox_deviceSelector"));
    auto box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox_deviceSelector"));
    if (!combo || !box)
        return false;
    combo->setCurrentIndex(combo->findText(model));
    box->button(QDialogButtonBox::Ok)->click();
    return true;
}

} // namespace

class TestPrintPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void fileShowsTheWindow_data();
    void fileShowsTheWindow();

private:
    hvnsim::SimLauncher sim;
    MainWindow *w = nullptr;
    QTemporaryDir dir;
};

void TestPrintPages::initTestCase()
{
    QVERIFY(dir.isValid());
    // A text cursor that blinks would show in one picture and not the other.
    QApplication::setCursorFlashTime(0);
    MainWindow::setDevicePageLookup(&chipPageClassFor);
    sim.options().ports = {0};
    sim.options().noise = 0;
    std::string error;
    QVERIFY2(sim.start(&error), error.c_str());
}

void TestPrintPages::cleanupTestCase()
{
    sim.stop();
}

void TestPrintPages::init()
{
    QVERIFY(sim.command("BOARD").compare(0, 2, "OK") == 0);
    {
        ModalAnswerer noAdapter(QStringLiteral("Ignore"));
        w = windowtest::buildMainWindow();
    }
    w->resize(1440, 810);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->detectedDeviceItems.size(), 8);
}

void TestPrintPages::cleanup()
{
    if (w)
        w->unplaceDevice();
    delete w;
    w = nullptr;
    QCOMPARE(openSlots(), 0);
}

void TestPrintPages::fileShowsTheWindow_data()
{
    QTest::addColumn<QString>("model");
    // "home": the placed chip's home page after a few readings; "design": its design tool
    // without hardware.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("route");
    QTest::newRow("QP7410 home, PDF") << "QP7410"
                                      << "home"
                                      << "PDF";
    QTest::newRow("QP7410 home, print to file") << "QP7410"
                                                << "home"
                                                << "print";
    QTest::newRow("QP7410 home, preview's print to file") << "QP7410"
                                                          << "home"
                                                          << "preview";
    QTest::newRow("QP7140 home, PDF") << "QP7140"
                                      << "home"
                                      << "PDF";
    QTest::newRow("QP7310 home, PDF") << "QP7310"
                                      << "home"
                                      << "PDF";
    QTest::newRow("QP7410 design tool, PDF") << "QP7410"
                                             << "design"
                                             << "PDF";
    QTest::newRow("QP7140 design tool, PDF") << "QP7140"
                                             << "design"
                                             << "PDF";
}

void TestPrintPages::fileShowsTheWindow()
{
    QFETCH(QString, model);
    QFETCH(QString, page);
    QFETCH(QString, route);

    if (page == "home") {
        const int row = QStringList({"QP7140", "QP7140I", "QP7240", "QP7250", "QP7310", "QP7320", "QP7410"})
                            .indexOf(model);
        ModalAnswerer boxes;
        w->placeDevices(shelltree::deviceRow(w, QString::number(0x40 + row, 16)));
        QVERIFY(w->devicePlaced && w->devicePage);
        w->actionApplyConfig->trigger();
        // Some readings plotted, so the plots have their scales.
        auto iin = w->devicePage->findChild<QLabel *>(QStringLiteral("label_iin"));
        QVERIFY(iin);
        QTRY_VERIFY_WITH_TIMEOUT(iin->text().contains(QRegularExpression("[1-9]")), 6000);
        QTest::qWait(1500);
        w->actionStop->trigger();
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(" | ")));
    } else {
        ModalAnswerer selector;
        selector.inspect = [&model](QWidget *dialog) { return pressSelectorOkOn(dialog, model); };
        w->gotoDesignTool();
        QVERIFY(w->devicePage);
        QCOMPARE(w->windowTitle(), model + " Design Tool");
    }
    QApplication::processEvents();

    // The window as a screen with twice its pixels shows it, brought back to the window's
    // pixels: the page carries a picture that sharp, and sharp letters averaged down differ
    // from the screen's own by more than resampling does, wherever they stand.
    QImage sharp(w->size() * 2, QImage::Format_RGB32);
    sharp.setDevicePixelRatio(2);
    w->render(&sharp);
    sharp.setDevicePixelRatio(1);
    int columns = 0;
    const QImage sharpGrey = greyOf(sharp);
    const std::vector<int> sharpSums = columnSums(sharpGrey, 2, 0, &columns);
    const QImage shown = coarse(sharpSums, columns, sharpGrey.height(), 2, 0);
    QCOMPARE(shown.size(), w->size());
    const QString pdf = dir.filePath(QTest::currentDataTag() + QStringLiteral(".pdf"));
    {
        ModalAnswerer answerer;
        answerPrintsToFile(answerer, pdf);
        if (route == "PDF")
            w->actionSave_to_PDF->trigger();
        else if (route == "print")
            w->actionPrint->trigger();
        else
            w->actionPrint_Preview->trigger();
        QVERIFY2(!answerer.titles.contains("Error!!"), qPrintable(answerer.texts.join(" | ")));
    }
    QVERIFY(QFileInfo::exists(pdf));

    // The page's picture lies where the page's margins put it, within a pixel or two and a
    // fraction of one: found as the place where it matches the window best, first to a quarter
    // of a window pixel, then to an eighth. On this page the picture carries two pixels for each
    // of the window's, and the rasteriser smooths a picture it enlarges less than four times:
    // the page is compared rasterised at eight pixels for each of the window's.
    const int margin = 3;
    const QRect inner = w->rect().adjusted(margin, margin, -margin - 1, -margin - 1);
    QList<int> near;
    for (int shift = (1 - margin) * 4; shift < margin * 4; ++shift)
        near << shift;
    const QImage roughPage = windowOnPage(w, pdf, margin, 4);
    QCOMPARE(roughPage.size(), (w->size() + QSize(2 * margin, 2 * margin)) * 4);
    const Placement rough = bestPlacement(shown, roughPage, 4, margin, near, near, inner);
    const int fine = 8;
    const QImage finePage = windowOnPage(w, pdf, margin, fine);
    QCOMPARE(finePage.size(), (w->size() + QSize(2 * margin, 2 * margin)) * fine);
    const Placement placed =
        bestPlacement(shown, finePage, fine, margin, {2 * rough.shiftX - 1, 2 * rough.shiftX, 2 * rough.shiftX + 1},
                      {2 * rough.shiftY - 1, 2 * rough.shiftY, 2 * rough.shiftY + 1}, inner);
    const QImage &onPage = placed.page;
    const int bestX = placed.dx, bestY = placed.dy;

    // Each text on the window is on the page as the window shows it: resampled on the way (a
    // mean difference of a few grey steps at most), never covered, cut or missing (tens of steps).
    const QList<QPair<QString, QRect>> texts = readables(w);
    QVERIFY(texts.size() > 20);
    QStringList differ;
    for (const auto &text : texts) {
        const double d = meanDifference(shown, onPage, margin, bestX, bestY, text.second);
        if (d > 8.0)
            differ << QStringLiteral("%1 at (%2, %3) %4 x %5 differs by %6")
                          .arg(text.first)
                          .arg(text.second.x())
                          .arg(text.second.y())
                          .arg(text.second.width())
                          .arg(text.second.height())
                          .arg(d, 0, 'f', 1);
    }
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join("\n")));
}

QTEST_MAIN(TestPrintPages)
#include "tst_print_pages.moc"
