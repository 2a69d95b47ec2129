// Loaded into the real program with LD_PRELOAD: answers its modal message boxes by
// pressing the button whose text is in HVN_TEST_ANSWER, and writes each box's title
// and text to standard error as "MODAL: title | text".
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

class Answerer : public QObject
{
public:
    explicit Answerer(const QString &text) : answer(text) {}

protected:
    // The first posted event arrives once an event loop runs; only then can a timer start.
    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        auto timer = new QTimer(this);
        timer->setInterval(10);
        connect(timer, &QTimer::timeout, this, [this] { poll(); });
        timer->start();
        return true;
    }

private:
    void poll()
    {
        auto box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == last)
            return;
        last = box;
        std::fprintf(stderr, "MODAL: %s | %s\n", qPrintable(box->windowTitle()), qPrintable(box->text()));
        std::fflush(stderr);
        for (QAbstractButton *b : box->buttons())
            if (b->text().remove('&') == answer) {
                b->click();
                return;
            }
    }

    QString answer;
    QMessageBox *last = nullptr;
};

void startAnswering()
{
    const char *answer = std::getenv("HVN_TEST_ANSWER");
    if (!answer)
        return;
    auto answerer = new Answerer(QString::fromLocal8Bit(answer));
    QCoreApplication::postEvent(answerer, new QEvent(QEvent::User));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startAnswering)
