#include "programStart.h"

#include "MainWindow.h"
#include "inputRules.h"

#include <QApplication>
#include <QStyle>

#include <iostream>

namespace {
// Set before the program starts and alive for the whole run.
const QString appVersion = QStringLiteral("0.9.41");
const QString appName = QStringLiteral("HVN_GUI");
} // namespace

int runProgram(int &argc, char **argv, DevicePageLookup pages, const std::function<int(MainWindow &)> &run)
{
    // The style plugin comes from qt5-style-plugins; without it keep a built-in look.
    if (!QApplication::setStyle(QStringLiteral("Cleanlooks")))
        QApplication::setStyle(QStringLiteral("Fusion"));

    QApplication app(argc, argv);
    // Before any widget exists: the number boxes' entry, clicks, the wheel and combo keys.
    installInputRules(&app);

    const QStringList args = QCoreApplication::arguments();
    if (args.contains(QStringLiteral("-v")) || args.contains(QStringLiteral("--version"))) {
        std::cout << appVersion.toLocal8Bit().constData() << std::endl;
        return 0;
    }

    MainWindow::setDevicePageLookup(pages);

    // The scan inside the constructor may end the program (no adapter, answer Exit).
    MainWindow *window = new MainWindow(&app, nullptr, appVersion, appName);
    resizeMainWindowToScreen(window);
    window->show();
    const int rc = run(*window);
    delete window;
    return rc;
}
