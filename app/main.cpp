// Program start: style, command line, the main window.
#include "MainWindow.h"
#include "inputRules.h"
#ifdef HVN_HAVE_CHIP_PAGES
#include "chipPages.h"
#endif

#include <QApplication>
#include <QStyle>

#include <iostream>

// Set before main runs and alive for the whole run.
const QString appVersion = QStringLiteral("0.9.41");
const QString appName = QStringLiteral("HVN_GUI");

int main(int argc, char *argv[])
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

#ifdef HVN_HAVE_CHIP_PAGES
    MainWindow::setDevicePageLookup(&chipPageClassFor);
#endif

    // The scan inside the constructor may end the program (no adapter, answer Exit).
    MainWindow *window = new MainWindow(&app, nullptr, appVersion, appName);
    resizeMainWindowToScreen(window);
    window->show();
    const int rc = app.exec();
    delete window;
    return rc;
}
