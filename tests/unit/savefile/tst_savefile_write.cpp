// The one save path: what a save leaves at the chosen place and beside it, when it succeeds and
// when it fails at the open, half-way through the content, or on a device.
#include <QtTest/QtTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "FileSizeLimit.h"
#include "SaveFileDialog.h"

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeRaw(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Lines as a log holds them, so a cut file shows where it was cut.
QByteArray lines(const char *word, int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += word + QByteArray::number(i) + ", 1.234, 5.678\n";
    return text;
}

} // namespace

class TestSavefileWrite : public QObject
{
    Q_OBJECT

private slots:
    void replacesTheWholeFile_data();
    void replacesTheWholeFile();
    void failedSaveKeepsWhatWasThere_data();
    void failedSaveKeepsWhatWasThere();
};

void TestSavefileWrite::replacesTheWholeFile_data()
{
    QTest::addColumn<QByteArray>("earlier");  // empty: no file there
    QTest::addColumn<bool>("throughLink");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("new file") << QByteArray() << false << lines("new", 3);
    // No tail of the longer earlier file may stay behind the shorter new content.
    QTest::newRow("longer earlier file") << lines("old", 200) << false << lines("new", 3);
    QTest::newRow("shorter earlier file") << lines("old", 2) << false << lines("new", 300);
    QTest::newRow("empty content") << lines("old", 2) << false << QByteArray();
    // The file the link names gets the content; the link stays a link.
    QTest::newRow("link to a file") << lines("old", 20) << true << lines("new", 3);
}

void TestSavefileWrite::replacesTheWholeFile()
{
    QFETCH(QByteArray, earlier);
    QFETCH(bool, throughLink);
    QFETCH(QByteArray, content);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("saved.txt");
    const QString chosen = throughLink ? dir.filePath("link.txt") : file;
    if (!earlier.isEmpty())
        QVERIFY(writeRaw(file, earlier));
    if (throughLink)
        QVERIFY(QFile::link(file, chosen));
    const QStringList entries = QDir(dir.path()).entryList(QDir::Files | QDir::System);

    QString reason;
    bool opened = false;
    QVERIFY2(writeWholeFile(chosen, content, &reason, &opened), qPrintable(reason));
    QVERIFY(opened);
    QCOMPARE(readAll(file), content);
    QCOMPARE(QFileInfo(chosen).isSymLink(), throughLink);
    // Nothing of the save is left beside the file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System),
             earlier.isEmpty() && !throughLink ? QStringList{"saved.txt"} : entries);
}

void TestSavefileWrite::failedSaveKeepsWhatWasThere_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QByteArray>("earlier");  // empty: no file there
    QTest::addColumn<QString>("reason");
    const QByteArray earlier = lines("kept", 120);
    // Every write past the first kilobyte fails, as it would once the disk is full.
    QTest::newRow("full half-way, earlier file") << "half-way" << earlier << "File too large";
    QTest::newRow("full half-way, no file") << "half-way" << QByteArray() << "File too large";
    QTest::newRow("missing folder") << "missing folder" << QByteArray() << "No such file or directory";
    // A device is written where it is: there is nothing to replace, and no rename may take its place.
    QTest::newRow("link to a full device") << "device" << QByteArray() << "No space left on device";
}

void TestSavefileWrite::failedSaveKeepsWhatWasThere()
{
    QFETCH(QString, place);
    QFETCH(QByteArray, earlier);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString chosen = dir.filePath("saved.txt");
    if (place == "missing folder")
        chosen = dir.filePath("no/such/folder/saved.txt");
    else if (place == "device")
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), chosen));
    if (!earlier.isEmpty())
        QVERIFY(writeRaw(chosen, earlier));
    const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);

    QString text;
    bool written = true;
    {
        FileSizeLimit limit(place == "half-way" ? 1024 : RLIM_INFINITY);
        QVERIFY(limit.held());
        written = writeWholeFile(chosen, lines("new", 4000), &text);
    }
    QVERIFY(!written);
    QCOMPARE(text, reason);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), entries);
    if (!earlier.isEmpty())
        QCOMPARE(readAll(chosen), earlier);
    if (place == "device")
        QCOMPARE(QFileInfo(chosen).symLinkTarget(), QStringLiteral("/dev/full"));
}

QTEST_GUILESS_MAIN(TestSavefileWrite)
#include "tst_savefile_write.moc"
