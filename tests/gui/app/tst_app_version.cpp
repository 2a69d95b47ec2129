// The program's command line: "-v" or "--version" anywhere prints the version and
// ends with 0 before any window exists; near misses start the window as usual.
#include <QProcess>
#include <QtTest>

class TestAppVersion : public QObject
{
    Q_OBJECT

private slots:
    void printsVersion_data();
    void printsVersion();
    void otherArgumentsStartTheWindow_data();
    void otherArgumentsStartTheWindow();

private:
    static void start(QProcess &p, const QStringList &args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(HVN_GUI_PATH), args);
    }
};

void TestAppVersion::printsVersion_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("--version") << QStringList{"--version"};
    QTest::newRow("-v") << QStringList{"-v"};
    QTest::newRow("after other arguments") << QStringList{"extra", "--version"};
    QTest::newRow("before other arguments") << QStringList{"-v", "extra"};
}

void TestAppVersion::printsVersion()
{
    QFETCH(QStringList, args);
    QProcess p;
    start(p, args);
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(p.readAllStandardOutput(), QByteArray("0.9.41\n"));
}

void TestAppVersion::otherArgumentsStartTheWindow_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("upper case") << QStringList{"--Version"};
    QTest::newRow("-V") << QStringList{"-V"};
    QTest::newRow("one dash") << QStringList{"-version"};
    QTest::newRow("three dashes") << QStringList{"---version"};
    QTest::newRow("with a value") << QStringList{"--version=1"};
}

void TestAppVersion::otherArgumentsStartTheWindow()
{
    QFETCH(QStringList, args);
    QProcess p;
    start(p, args);
    QVERIFY(p.waitForStarted(10000));
    // Still running after a while: the event loop is up (a version run ends at once).
    QVERIFY(!p.waitForFinished(1500));
    QVERIFY(!p.readAllStandardOutput().contains("0.9.41"));
    p.kill();
    p.waitForFinished(10000);
}

QTEST_GUILESS_MAIN(TestAppVersion)
#include "tst_app_version.moc"
