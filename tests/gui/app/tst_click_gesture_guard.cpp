// What the rest of a double click reaches while the guard watches: the widget that took the
// first press gets all of it, as before; a widget the first click brought under the pointer gets
// none of it, nor a later press while the pointer has not left the spot of that click, but a
// click of its own once the pointer has moved away.
#include "ClickGestureGuard.h"
#include "WindowMouse.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

namespace {

// Counts the presses (double-click presses among them) that reach it, from its children too.
class Pad : public QWidget
{
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    void mouseDoubleClickEvent(QMouseEvent *) override { ++presses; }
};

// A button that makes way for a slider in its own place when clicked, as the device tree makes
// way for the configuration dock; a pad with a caption on it beside them.
struct Scene
{
    Scene()
    {
        window.resize(400, 200);
        opener = new QPushButton(QStringLiteral("Open"), &window);
        opener->setGeometry(20, 20, 200, 40);
        slider = new QSlider(Qt::Horizontal, &window);
        slider->setGeometry(opener->geometry());
        slider->setRange(0, 100);
        slider->setPageStep(10);
        slider->hide();
        QObject::connect(opener, &QPushButton::clicked, [this] {
            ++opened;
            opener->hide();
            slider->show();
        });
        pad = new Pad(&window);
        pad->setGeometry(20, 100, 200, 60);
        caption = new QLabel(QStringLiteral("caption"), pad);
        caption->setGeometry(10, 10, 100, 30);
    }

    QWidget window;
    QPushButton *opener;
    QSlider *slider;
    Pad *pad;
    QLabel *caption;
    int opened = 0;
};

} // namespace

class TestClickGestureGuard : public QObject
{
    Q_OBJECT

private slots:
    void restOfDoubleClick_data();
    void restOfDoubleClick();
    void listPoppedUpTakesTheNextPress();
};

void TestClickGestureGuard::restOfDoubleClick_data()
{
    QTest::addColumn<bool>("sliderFirst");  // the slider is there from the start
    QTest::addColumn<QString>("where");     // "slider", "pad caption"
    QTest::addColumn<int>("pause");         // ms between the first click and the next, on the event clock
    QTest::addColumn<int>("moved");         // how far the next click is from the first, in pixels
    QTest::addColumn<int>("opened");
    QTest::addColumn<int>("sliderValue");
    QTest::addColumn<int>("padPresses");
    QTest::addColumn<bool>("away");  // the pointer left the spot of the first click and came back
    // Both presses reach the widget they are on: the slider pages twice.
    QTest::newRow("double click on the slider") << true << "slider" << 0 << 0 << 0 << 20 << 0 << false;
    QTest::newRow("double click on the button") << false << "slider" << 0 << 0 << 1 << 0 << 0 << false;
    // The hand comes back late, or a little off: the pointer never left where it clicked, and
    // what the click opened there gets nothing.
    QTest::newRow("next click after the double-click time") << false << "slider" << -1 << 0 << 1 << 0 << 0 << false;
    QTest::newRow("next click five seconds later") << false << "slider" << 5000 << 0 << 1 << 0 << 0 << false;
    QTest::newRow("next click further than a double click") << false << "slider" << 0 << 1 << 1 << 0 << 0 << false;
    // Once the pointer has moved away, a press there is a click of its own.
    QTest::newRow("next click after the pointer moved away") << false << "slider" << -1 << 0 << 1 << 10 << 0 << true;
    // The caption leaves its presses to the pad: both reach the pad.
    QTest::newRow("double click handed up to the parent") << true << "pad caption" << 0 << 0 << 0 << 0 << 2 << false;
    QTest::newRow("next click handed up to the parent, later") << true << "pad caption" << -1 << 0 << 0 << 0 << 2
                                                               << false;
}

void TestClickGestureGuard::restOfDoubleClick()
{
    QFETCH(bool, sliderFirst);
    QFETCH(QString, where);
    QFETCH(int, pause);
    QFETCH(int, moved);
    QFETCH(int, opened);
    QFETCH(int, sliderValue);
    QFETCH(int, padPresses);
    QFETCH(bool, away);

    Scene scene;
    ClickGestureGuard guard;
    if (sliderFirst) {
        scene.opener->hide();
        scene.slider->show();
    }
    scene.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));

    // The right end of the slider's groove (a page up from the start) or the caption's middle.
    QWidget *target = where == QLatin1String("slider") ? static_cast<QWidget *>(scene.slider) : scene.caption;
    const QPoint first = target->mapTo(&scene.window, where == QLatin1String("slider")
                                                          ? QPoint(target->width() - 10, target->height() / 2)
                                                          : target->rect().center());
    const int beyond = QGuiApplication::styleHints()->mouseDoubleClickDistance() + 1;
    WindowMouse mouse(&scene.window);
    mouse.click(first);
    QApplication::processEvents();
    if (away) {
        mouse.move(first + QPoint(0, 60));
        mouse.move(first);
    }
    mouse.pause(pause < 0 ? WindowMouse::interval() : ulong(pause));
    mouse.click(first - QPoint(moved * beyond, 0));
    QApplication::processEvents();

    QCOMPARE(scene.opened, opened);
    QCOMPARE(scene.slider->value(), sliderValue);
    QCOMPARE(scene.pad->presses, padPresses);
}

// A click that pops a menu up where it was made: the next press, however soon and however near,
// chooses from the menu, since that menu is what the user asked for.
void TestClickGestureGuard::listPoppedUpTakesTheNextPress()
{
    QWidget window;
    window.resize(300, 200);
    auto *button = new QPushButton(QStringLiteral("Choose"), &window);
    button->setGeometry(20, 20, 200, 40);
    QMenu menu;
    QAction *chosen = menu.addAction(QStringLiteral("first"));
    int taken = 0;
    QObject::connect(chosen, &QAction::triggered, [&taken] { ++taken; });
    const QPoint first(button->geometry().center());
    QObject::connect(button, &QPushButton::clicked, [&] { menu.popup(window.mapToGlobal(first)); });
    ClickGestureGuard guard;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    WindowMouse mouse(&window);
    mouse.click(first);
    QApplication::processEvents();
    QTRY_VERIFY(menu.isVisible());
    // Its first item lies just beside the press, on the button's face.
    const QPoint at = first + QPoint(6, 6);
    QCOMPARE(menu.actionAt(menu.mapFromGlobal(window.mapToGlobal(at))), chosen);
    mouse.pause(WindowMouse::interval());
    mouse.click(at);
    QApplication::processEvents();
    QCOMPARE(taken, 1);
}

QTEST_MAIN(TestClickGestureGuard)
#include "tst_click_gesture_guard.moc"
