#include "numericEntry.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

namespace numericEntry {

namespace {

const char *const numericCellsProperty = "hvnCellsTakeNumbers";
const char *const installerName = "hvnNumericEntry";

// Stands in front of a field's own validator (a spin box's, or none for a table cell): the
// comma and the point become the decimal point, then the field's own rule decides.
class DecimalPoint : public QValidator
{
public:
    // box: the spin box the field belongs to, whose notation and kind (whole numbers or not) are
    // asked at each check, as a limit box changes its decimals when its range is set; null for a
    // table cell, which takes the C notation and any text.
    DecimalPoint(QAbstractSpinBox *box, const QValidator *own, QObject *parent)
        : QValidator(parent), box(box), own(own)
    {
    }

    State validate(QString &input, int &pos) const override
    {
        const QChar point = box ? box->locale().decimalPoint() : QLatin1Char('.');
        // Same length: the cursor stays where it was.
        for (QChar &c : input)
            if (c == QLatin1Char(',') || c == QLatin1Char('.'))
                c = point;
        if (!own)
            return Acceptable;
        const State state = own->validate(input, pos);
        if (state != Invalid || !wholeNumbers() || !input.contains(point))
            return state;
        // A fraction in a box of whole numbers. Refused key by key, the point would vanish and
        // the digits after it join those before ("8,5" becomes 85). Kept in the text, the entry
        // is no number the box takes, and the box goes back to its value when it is taken.
        QString whole = input;
        whole.remove(QRegularExpression(QRegularExpression::escape(QString(point)) + QStringLiteral("\\w*")));
        int wholePos = int(whole.size());
        return own->validate(whole, wholePos) == Invalid ? Invalid : Intermediate;
    }

    void fixup(QString &input) const override
    {
        if (own)
            own->fixup(input);
    }

private:
    bool wholeNumbers() const
    {
        if (qobject_cast<const QSpinBox *>(box))
            return true;
        const auto *real = qobject_cast<const QDoubleSpinBox *>(box);
        return real && real->decimals() == 0;
    }

    QPointer<QAbstractSpinBox> box;
    QPointer<const QValidator> own;
};

void standInFront(QLineEdit *edit, QAbstractSpinBox *box)
{
    if (!edit || dynamic_cast<const DecimalPoint *>(edit->validator()))
        return;
    edit->setValidator(new DecimalPoint(box, edit->validator(), edit));
}

// A table's cell editor is a line edit on the view's viewport.
bool isNumericCellEditor(const QLineEdit *edit)
{
    QWidget *viewport = edit->parentWidget();
    auto *view = qobject_cast<QAbstractItemView *>(viewport ? viewport->parentWidget() : nullptr);
    return view && view->viewport() == viewport && view->property(numericCellsProperty).toBool();
}

// Finds the fields as they come: a spin box is polished before it is first shown, a cell editor
// when the view opens it. A field typed into before either (a key sent to it directly) is taken
// at its first key.
class Installer : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Polish || type == QEvent::FocusIn || type == QEvent::KeyPress) &&
            watched->isWidgetType()) {
            // Number boxes only: a date or time box takes points and commas as its own separators.
            auto *box = qobject_cast<QAbstractSpinBox *>(watched);
            if (box && (qobject_cast<QSpinBox *>(box) || qobject_cast<QDoubleSpinBox *>(box)))
                standInFront(box->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly), box);
            else if (auto *edit = qobject_cast<QLineEdit *>(watched); edit && isNumericCellEditor(edit))
                standInFront(edit, nullptr);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void install(QCoreApplication *app)
{
    if (!app || app->findChild<QObject *>(QString::fromLatin1(installerName), Qt::FindDirectChildrenOnly))
        return;
    auto *installer = new Installer(app);
    installer->setObjectName(QString::fromLatin1(installerName));
    app->installEventFilter(installer);
}

void cellsTakeNumbers(QAbstractItemView *view)
{
    if (view)
        view->setProperty(numericCellsProperty, true);
}

} // namespace numericEntry
