// Replays the kept fuzz inputs: every file under fuzz/seeds/<target> and
// fuzz/regressions/<target> goes once through that target's entry point. A crash, a sanitizer
// report or a failed check inside the target fails the run.
#include <QDir>
#include <QFile>
#include <QtTest>

#include <cstddef>
#include <cstdint>

#define HVN_DECLARE_ENTRY(name) extern "C" int hvn_##name(const uint8_t *data, size_t size);
HVN_DECLARE_ENTRY(fuzz_trace)
HVN_DECLARE_ENTRY(fuzz_vi2c_reply)
HVN_DECLARE_ENTRY(fuzz_accessors)
HVN_DECLARE_ENTRY(fuzz_direct)
#ifdef HVN_HAS_fuzz_statefile
HVN_DECLARE_ENTRY(fuzz_statefile)
#endif

namespace {
typedef int (*Entry)(const uint8_t *, size_t);

Entry entryFor(const QString &target)
{
    static const QHash<QString, Entry> entries = {
        {"fuzz_trace", hvn_fuzz_trace},
        {"fuzz_vi2c_reply", hvn_fuzz_vi2c_reply},
        {"fuzz_accessors", hvn_fuzz_accessors},
        {"fuzz_direct", hvn_fuzz_direct},
#ifdef HVN_HAS_fuzz_statefile
        {"fuzz_statefile", hvn_fuzz_statefile},
#endif
    };
    return entries.value(target, nullptr);
}

QStringList targets() { return QString(HVN_FUZZ_TARGETS).split(','); }

QStringList keptInputs(const QString &target)
{
    QStringList files;
    for (const char *kind : {"seeds", "regressions"}) {
        QDir dir(QString("%1/%2/%3").arg(HVN_FUZZ_DIR, kind, target));
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
            files << dir.filePath(name);
    }
    return files;
}
}  // namespace

class TestFuzzregress : public QObject {
    Q_OBJECT
private slots:
    void everyTargetHasInputs_data()
    {
        QTest::addColumn<QString>("target");
        for (const QString &t : targets())
            QTest::newRow(qPrintable(t)) << t;
    }
    // A target without kept inputs would make the replay below pass without doing anything.
    void everyTargetHasInputs()
    {
        QFETCH(QString, target);
        QVERIFY(entryFor(target) != nullptr);
        QVERIFY2(!keptInputs(target).isEmpty(), qPrintable("no seeds for " + target));
    }

    void replay_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("file");
        for (const QString &t : targets())
            for (const QString &f : keptInputs(t))
                QTest::newRow(qPrintable(t + "/" + f.section(QLatin1Char('/'), -3, -3) + "/" + QFileInfo(f).fileName()))
                    << t << f;
    }
    void replay()
    {
        QFETCH(QString, target);
        QFETCH(QString, file);
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        // Copied into a buffer of exactly its size, as libFuzzer hands it over, so a read past
        // the end is caught.
        std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes.size() ? bytes.size() : 1]);
        memcpy(copy.get(), bytes.constData(), size_t(bytes.size()));
        QCOMPARE(entryFor(target)(copy.get(), size_t(bytes.size())), 0);
    }
};

// With the state-file target linked this is a QApplication, which its widgets need.
QTEST_MAIN(TestFuzzregress)
#include "tst_fuzzregress.moc"
