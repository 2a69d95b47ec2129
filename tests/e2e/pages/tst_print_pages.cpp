// What a PDF or a print into a file shows of the main window: the picture the screen shows,
// every read-out, plot label and title whole, on the home and design pages of both chip
// generations, whichever way the file is written. The real window in this process scans the
// chip simulator's default board on virtual port 0.
#include "BaseDeviceStackedWidget.h"
#include "MainWindow.h"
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

int openSlots()
{
    int n = 0;
    for (const PMBusDeviceSlot &slot : PMBusDeviceSlots)
        n += slot.allocated ? 1 : 0;
    return n;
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
    raster.start("pdftoppm", {"-singlefile", "-r", QString::number(dpi, 'f', 6), "-x",
                              QString::number(qRound(topLeft.x()) - margin * fine), "-y",
                              QString::number(qRound(topLeft.y()) - margin * fine), "-W",
                              QString::number((w->width() + 2 * margin) * fine), "-H",
                              QString::number((w->height() + 2 * margin) * fine), pdf});
    if (!raster.waitForFinished(120000) || raster.exitCode() != 0)
        return QImage();
    QImage image;
    image.loadFromData(raster.readAllStandardOutput(), "PPM");
    return image.convertToFormat(QImage::Format_Grayscale8);
}

// One pixel for each fine x fine square of the fine picture, the squares starting `phase` fine
// pixels in: the rasterised page brought back to the window's pixels at the phase that lines its
// pixels up with the window's.
QImage coarse(const QImage &fineImage, int fine, QPoint phase)
{
    const int w = (fineImage.width() - phase.x()) / fine, h = (fineImage.height() - phase.y()) / fine;
    QImage out(w, h, QImage::Format_Grayscale8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int j = 0; j < fine; ++j) {
                const uchar *row = fineImage.constScanLine(phase.y() + y * fine + j) + phase.x() + x * fine;
                for (int i = 0; i < fine; ++i)
                    sum += row[i];
            }
            out.scanLine(y)[x] = uchar(sum / (fine * fine));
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
        w = new MainWindow(qApp, nullptr, QStringLiteral("0.9.41"), QStringLiteral("HVN_GUI"));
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

    const QImage shown = w->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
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
    // fraction of one: found as the place where it matches the window best.
    const int margin = 3, fine = 4;
    const QImage finePage = windowOnPage(w, pdf, margin, fine);
    QCOMPARE(finePage.size(), (w->size() + QSize(2 * margin, 2 * margin)) * fine);
    QImage onPage;
    int bestX = 0, bestY = 0;
    double best = std::numeric_limits<double>::max();
    const QRect inner = w->rect().adjusted(margin, margin, -margin - 1, -margin - 1);
    for (int py = 0; py < fine; ++py)
        for (int px = 0; px < fine; ++px) {
            const QImage candidate = coarse(finePage, fine, QPoint(px, py));
            for (int dy = -margin + 1; dy < margin; ++dy)
                for (int dx = -margin + 1; dx < margin; ++dx) {
                    const double d = meanDifference(shown, candidate, margin, dx, dy, inner, 3);
                    if (d < best) {
                        best = d;
                        bestX = dx;
                        bestY = dy;
                        onPage = candidate;
                    }
                }
        }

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
