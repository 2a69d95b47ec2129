// The scopes a change of the page opens around its writes (Together, InOrder, Account), driven as
// the page's writer drives them, without a page: what each write the chip takes or refuses does
// to the scopes open, what is settled, what a refusal puts back, which later writes are left
// unmade, which order rules' moves run or are dropped, and what each action's account names.
#include "orderScopes.h"

#include <QWidget>
#include <QtTest>

#include <map>

using pageWrite::OrderScopes;
using pageWrite::Scope;
using pageWrite::WrittenNames;

namespace {

// The controls of the script: two limits (A with its twin a on another page, and B), two partners
// an order rule moves (P and Q), and a control of none of them (X). A's field sits inside it.
struct Controls
{
    QWidget A, a, B, P, Q, X;
    QWidget *field = new QWidget(&A);

    QWidget *named(const QString &name)
    {
        static const char *const names = "AaBPQX";
        QWidget *all[] = {&A, &a, &B, &P, &Q, &X};
        const int at = int(QByteArray(names).indexOf(name.toLatin1()));
        return name.size() == 1 && at >= 0 ? all[at] : nullptr;
    }

    // The controls a scope covers, as the script names them.
    QString of(const Scope &scope)
    {
        if (scope.holds(&X))
            return QStringLiteral("every control");
        QStringList held;
        for (const char *name : {"A", "a", "B", "P", "Q"})
            if (scope.holds(named(QLatin1String(name))))
                held << QLatin1String(name);
        return held.isEmpty() ? QStringLiteral("none") : held.join(QLatin1Char(','));
    }
};

// Runs a script of steps separated by "; ", each one call the writer makes:
//   account, end account           an action's account (told at its end)
//   inorder <limit>, end inorder   a limit kept in order: A (with its twin a) or B
//   together, end together         writes that count together (told: settle or hold)
//   send <register>                a write, as the writer makes it: not made after a refusal of
//                                  the same change, not sent again after a refusal in the action,
//                                  refused when the chip refuses it (refuse: a name, or name#n for
//                                  its nth write), else taken
//   after <limit> <partner>        an order rule's move of the partner for a value of the limit
//   turn                           the end of the event-loop turn
QStringList run(const QString &script, const QStringList &refuse)
{
    Controls c;
    OrderScopes scopes;
    QStringList told;
    QList<WrittenNames *> accounts;
    std::map<QString, int> sends;
    for (const QString &step : script.split(QStringLiteral("; "))) {
        const QStringList words = step.split(QLatin1Char(' '));
        const QString &verb = words.first();
        if (step == QLatin1String("account")) {
            accounts << new WrittenNames;
            scopes.openAccount(accounts.last());
        } else if (step == QLatin1String("end account")) {
            WrittenNames *names = accounts.takeLast();
            scopes.closeAccount(names);
            told << QStringLiteral("account took %1, refused %2")
                        .arg(names->taken.isEmpty() ? QStringLiteral("-") : names->taken.join(QLatin1Char(',')),
                             names->refused.isEmpty() ? QStringLiteral("-") : names->refused.join(QLatin1Char(',')));
            delete names;
        } else if (verb == QLatin1String("inorder")) {
            if (words.value(1) == QLatin1String("A"))
                scopes.openInOrder({&c.A, &c.a});
            else
                scopes.openInOrder({c.named(words.value(1))});
        } else if (step == QLatin1String("end inorder")) {
            scopes.closeInOrder();
        } else if (step == QLatin1String("together")) {
            scopes.openTogether();
        } else if (step == QLatin1String("end together")) {
            told << (scopes.closeTogether() ? QStringLiteral("settle") : QStringLiteral("hold"));
        } else if (verb == QLatin1String("send")) {
            const QString name = words.value(1);
            const QByteArray latin = name.toLatin1();
            const int nth = ++sends[name];
            if (scopes.movesWithRefused()) {
                scopes.notWritten(latin.constData());
                told << name + QStringLiteral(" not written, moves with ") + scopes.refusedPartner();
            } else if (scopes.refusedInAction(latin.constData())) {
                scopes.refused(latin.constData());
                told << name + QStringLiteral(" not sent again");
            } else if (refuse.contains(name) || refuse.contains(name + QLatin1Char('#') + QString::number(nth))) {
                const Scope putBack = scopes.limitBeingWritten();
                scopes.refused(latin.constData());
                told << name + QStringLiteral(" refused, puts back ") + c.of(putBack);
            } else {
                scopes.taken(latin.constData());
                QString line = name + QStringLiteral(" taken");
                if (scopes.settlesEachWrite()) {
                    const Scope kept = scopes.stillToWrite();
                    line += kept.isEmpty() ? QStringLiteral(", settles") : QStringLiteral(", settles all but ") + c.of(kept);
                }
                told << line;
            }
        } else if (verb == QLatin1String("after")) {
            const QString limit = words.value(1), partner = words.value(2);
            const bool kept = scopes.afterWrite(
                c.named(limit), c.named(partner), [&told, partner, limit] { told << partner + " moved for " + limit; },
                [&told, partner] { told << partner + " stays"; });
            if (!kept)
                told << partner + QStringLiteral(" moved now");
        } else if (step == QLatin1String("turn")) {
            told << (scopes.refusedThisTurn() ? QStringLiteral("turn ends after a refusal") : QStringLiteral("turn ends"));
            scopes.turnEnded();
        } else {
            told << QStringLiteral("no such step: ") + step;
        }
    }
    qDeleteAll(accounts);
    return told;
}

} // namespace

class TestOrderScopes : public QObject
{
    Q_OBJECT

private slots:
    void writesWithinScopes_data();
    void writesWithinScopes();
    void emptyScopeIsNoneAllIsEvery();
};

void TestOrderScopes::writesWithinScopes_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("refuse");
    QTest::addColumn<QStringList>("told");

    // Together inside InOrder inside Account, as a change of a limit box writes its limit, its
    // hysteresis and a partner, then one more register of the same action.
    const QString nested = QStringLiteral("account; inorder A; after A P; together; send OV_FAULT; send OV_HYST; "
                                          "end together; send OV_WARN; end inorder; send OPERATION; end account; turn");
    QTest::newRow("nothing refused")
        << nested << QStringList()
        << QStringList{"OV_FAULT taken", "OV_HYST taken", "settle", "OV_WARN taken, settles", "P moved for A",
                       "OPERATION taken, settles", "account took OV_FAULT,OV_HYST,OV_WARN,OPERATION, refused -",
                       "turn ends"};
    QTest::newRow("refused within Together")
        << nested << QStringList{"OV_FAULT"}
        << QStringList{"OV_FAULT refused, puts back A,a", "OV_HYST not written, moves with OV_FAULT", "hold",
                       "OV_WARN not written, moves with OV_FAULT", "P stays", "OPERATION taken, settles",
                       "account took OPERATION, refused OV_FAULT,OV_HYST,OV_WARN", "turn ends after a refusal"};
    QTest::newRow("refused within InOrder")
        << nested << QStringList{"OV_WARN"}
        << QStringList{"OV_FAULT taken", "OV_HYST taken", "settle", "OV_WARN refused, puts back A,a", "P stays",
                       "OPERATION taken, settles", "account took OV_FAULT,OV_HYST,OPERATION, refused OV_WARN",
                       "turn ends after a refusal"};
    QTest::newRow("refused within the Account alone")
        << nested << QStringList{"OPERATION"}
        << QStringList{"OV_FAULT taken", "OV_HYST taken", "settle", "OV_WARN taken, settles", "P moved for A",
                       "OPERATION refused, puts back every control",
                       "account took OV_FAULT,OV_HYST,OV_WARN, refused OPERATION", "turn ends"};

    // Limits within limits: the limits further out are written after the one being written, and
    // a move waits for the end of the outermost scope that names its limit.
    QTest::newRow("limits within limits")
        << "inorder A; inorder B; after B Q; send UV; end inorder; inorder A; after a P; send OV; end inorder; "
           "send OV_WARN; end inorder"
        << QStringList()
        << QStringList{"UV taken, settles all but A,a", "Q moved for B", "OV taken, settles", "OV_WARN taken, settles",
                       "P moved for a"};
    QTest::newRow("refused in an inner limit")
        << "account; inorder A; after A P; inorder B; after B Q; send UV; end inorder; send OV; end inorder; "
           "send OPERATION; end account"
        << QStringList{"UV"}
        << QStringList{"UV refused, puts back B", "Q stays", "OV not written, moves with UV", "P stays",
                       "OPERATION taken, settles", "account took OPERATION, refused UV,OV"};

    // The moves an order rule asks for.
    QTest::newRow("a later move of a partner replaces the earlier")
        << "inorder A; after A P; after a P; after A Q; send OV; end inorder" << QStringList()
        << QStringList{"OV taken, settles", "P moved for a", "Q moved for A"};
    QTest::newRow("a move for a refused limit in the same turn stays at once, told once")
        << "inorder A; after A P; send OV; end inorder; after A P; after a Q; after A P; turn; after A P"
        << QStringList{"OV"}
        << QStringList{"OV refused, puts back A,a", "P stays", "Q stays", "turn ends after a refusal", "P moved now"};
    QTest::newRow("a move outside any scope of its limit is made now")
        << "inorder B; after A P; send UV; end inorder" << QStringList()
        << QStringList{"P moved now", "UV taken, settles"};

    // What an action's account names.
    QTest::newRow("a register refused in an action is not sent again")
        << "account; send DEVICE_SETUP; send ALERT_MASK; send DEVICE_SETUP; end account" << QStringList{"DEVICE_SETUP"}
        << QStringList{"DEVICE_SETUP refused, puts back every control", "ALERT_MASK taken, settles",
                       "DEVICE_SETUP not sent again", "account took ALERT_MASK, refused DEVICE_SETUP"};
    QTest::newRow("a register taken, then refused, is named refused")
        << "account; send ALERT_MASK; send OPERATION; send ALERT_MASK; end account" << QStringList{"ALERT_MASK#2"}
        << QStringList{"ALERT_MASK taken, settles", "OPERATION taken, settles",
                       "ALERT_MASK refused, puts back every control", "account took OPERATION, refused ALERT_MASK"};
    QTest::newRow("an account within an account")
        << "account; send OPERATION; account; send ALERT_MASK; end account; send DEVICE_SETUP; end account"
        << QStringList{"ALERT_MASK"}
        << QStringList{"OPERATION taken, settles", "ALERT_MASK refused, puts back every control",
                       "account took -, refused ALERT_MASK", "DEVICE_SETUP taken, settles",
                       "account took OPERATION,DEVICE_SETUP, refused ALERT_MASK"};

    // Writes that count together settle once the last scope closes, and not after a refusal.
    QTest::newRow("Together within Together, refused")
        << "together; together; send OV; end together; send UV; end together; together; send OPERATION; end together"
        << QStringList{"OV"}
        << QStringList{"OV refused, puts back every control", "hold", "UV taken", "hold", "OPERATION taken",
                       "settle"};
}

void TestOrderScopes::writesWithinScopes()
{
    QFETCH(QString, script);
    QFETCH(QStringList, refuse);
    QFETCH(QStringList, told);
    QCOMPARE(run(script, refuse), told);
}

// A scope names the controls of a limit, every control, or none: an empty scope is none wherever
// it is handed on (the controls a write keeps unsettled, those a refusal puts back).
void TestOrderScopes::emptyScopeIsNoneAllIsEvery()
{
    Controls c;
    Scope limit;
    limit.add(&c.A);
    limit.add(&c.a);
    QCOMPARE(c.of(Scope()), QStringLiteral("none"));
    QVERIFY(Scope().isEmpty());
    QVERIFY(!Scope().holds(c.field));
    QCOMPARE(c.of(Scope::all()), QStringLiteral("every control"));
    QVERIFY(!Scope::all().isEmpty());
    QVERIFY(Scope::all().holds(c.field));
    QCOMPARE(c.of(limit), QStringLiteral("A,a"));
    QVERIFY(limit.holds(c.field) && !limit.names(c.field));
    QCOMPARE(limit.first(), &c.A);
    Scope more = limit;
    more += Scope();
    QCOMPARE(more, limit);
    more += Scope::all();
    QCOMPARE(c.of(more), QStringLiteral("every control"));
}

QTEST_MAIN(TestOrderScopes)
#include "tst_order_scopes.moc"
