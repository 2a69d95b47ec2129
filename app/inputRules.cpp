#include "inputRules.h"

#include "ClickGestureGuard.h"
#include "ComboChoiceSettles.h"
#include "WheelNeedsFocus.h"
#include "numericEntry.h"

#include <QApplication>

namespace {
const char *const rulesName = "hvnInputRules";
}

void installInputRules(QApplication *app)
{
    if (!app || app->findChild<QObject *>(QString::fromLatin1(rulesName), Qt::FindDirectChildrenOnly))
        return;
    // The last filter installed hears an event first: the wheel and the combo keys are judged
    // before a number box is asked to take its entry from them.
    numericEntry::install(app);
    // A click on the tree opens the configuration dock in the tree's own place (a page's buttons
    // switch the page under the pointer, an OK uncovers what lay beneath its box); the second
    // press of a double click, or a slower one before the pointer has moved away, must not act
    // on what it finds there then.
    new ClickGestureGuard(app);
    // The dock opens under a wheel still turning and a hand still on the keys: neither may
    // step a control that writes to the chip unless the user chose that control.
    new WheelNeedsFocus(app);
    new ComboChoiceSettles(app);
    auto *mark = new QObject(app);
    mark->setObjectName(QString::fromLatin1(rulesName));
}
