// The program's start as main runs it, before its event loop: the style, the rules on the user's
// input for every widget of the application, and the main window sized to the screen and shown.
// The read-loop benchmark measures the program through the same start. The simulator serves a
// chip on virtual port 0, so that the window's scan finds an adapter and asks nothing.
#include "MainWindow.h"
#include "WindowMouse.h"
#include "programStart.h"
#include "sim_launcher.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <QtTest>

#include <cstdio>
#include <string>

class TestProgramStart : public QObject
{
    Q_OBJECT

public:
    explicit TestProgramStart(MainWindow *window) : window(window) {}

private slots:
    void windowShownAtThreeQuartersOfTheScreen();
    void style();
    void wheelLeavesAnUnchosenBoxInAnyWindow();

private:
    MainWindow *window;
};

void TestProgramStart::windowShownAtThreeQuartersOfTheScreen()
{
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(window->size(), QSize(int(screen.width() * 0.75), int(screen.height() * 0.75)));
    QCOMPARE(window->windowTitle(), QString("Dorvane Halvenor GUI"));
}

void TestProgramStart::style()
{
    // Cleanlooks where its plugin is installed, else the built-in look the program falls back to.
    const bool cleanlooks = QStyleFactory::keys().contains(QStringLiteral("Cleanlooks"), Qt::CaseInsensitive);
    QCOMPARE(QApplication::style()->objectName(), QString(cleanlooks ? "cleanlooks" : "fusion"));
}

void TestProgramStart::wheelLeavesAnUnchosenBoxInAnyWindow()
{
    // A window built after the start, as a dialog would be: the rules watch the whole
    // application, not only the main window.
    QWidget other;
    auto *layout = new QVBoxLayout(&other);
    auto *chosen = new QLineEdit(&other);
    auto *box = new QSpinBox(&other);
    layout->addWidget(chosen);
    layout->addWidget(box);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    chosen->setFocus();

    WindowMouse mouse(&other);
    mouse.wheel(box->mapTo(&other, box->rect().center()), 1);
    QCOMPARE(box->value(), 0);
}

int main(int argc, char **argv)
{
    hvnsim::SimLauncher sim;
    sim.options().ports = {0};
    sim.options().board = "QP7320@0x12";
    std::string error;
    if (!sim.start(&error)) {
        std::fprintf(stderr, "tst_program_start: the simulator did not start: %s\n", error.c_str());
        return 1;
    }
    const int status = runProgram(argc, argv, nullptr, [&](MainWindow &window) {
        // The window takes standard output for its event log; the results go to standard error,
        // unless the command line names where they go.
        QStringList args = QCoreApplication::arguments();
        if (!args.contains(QStringLiteral("-o")))
            args << QStringLiteral("-o") << QStringLiteral("/dev/stderr,txt");
        TestProgramStart test(&window);
        return QTest::qExec(&test, args);
    });
    sim.stop();
    return status;
}

#include "tst_program_start.moc"
