#include "inputRules.h"

#include "ClickGestureGuard.h"
#include "ComboChoiceSettles.h"
#include "WheelNeedsFocus.h"
#include "numericEntry.h"

#include <QCoreApplication>

namespace {
const char *const rulesName = "hvnInputRules";
}

void installInputRules(QObject *owner)
{
    if (!owner || owner->findChild<QObject *>(QString::fromLatin1(rulesName), Qt::FindDirectChildrenOnly))
        return;
    // The last filter installed hears an event first: the wheel and the combo keys are judged
    // before a number box is asked to take its entry from them.
    numericEntry::install(QCoreApplication::instance());
    // A click on the tree opens the configuration dock in the tree's own place (a page's buttons
    // switch the page under the pointer, an OK uncovers what lay beneath its box); the second
    // press of a double click, or a slower one before the pointer has moved away, must not act
    // on what it finds there then.
    new ClickGestureGuard(owner);
    // The dock opens under a wheel still turning and a hand still on the keys: neither may
    // step a control that writes to the chip unless the user chose that control.
    new WheelNeedsFocus(owner);
    new ComboChoiceSettles(owner);
    auto *mark = new QObject(owner);
    mark->setObjectName(QString::fromLatin1(rulesName));
}
