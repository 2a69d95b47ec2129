// The hot-swap chips' current-limit and circuit-breaker choices, one table per chip layout:
// the texts the pages keep by role (their itemTexts), which of them make up the current-limit
// choice, which two name the lower current-limit setting (its plain and its pin-configured
// item) and which circuit-breaker thresholds belong to each setting. The construction, the
// design set-up, the current-limit handlers and the coefficient store all read them here: a
// breaker list that follows the setting and a scale that follows it must never disagree on
// which setting is which.
#pragma once

#include <QString>
#include <QStringList>

namespace hotSwapChipTexts {

struct Table
{
    // Item texts by role, as the page's itemTexts holds them.
    const char *itemTexts[12];
    int itemCount;
    // The roles of the current-limit choice's four items, in item order.
    int currentLimitItems[4];
    // The roles that name the lower current-limit setting.
    int lowerSetting[2];
    // The circuit-breaker thresholds of the lower and of the upper setting, in item order.
    int breakerCount;
    int breakerLower[4];
    int breakerUpper[4];
};

// QP7140 and QP7140I: "25" and "Pin Cfg. 25" are the lower setting; four breaker items, two of
// them pin-configured.
inline constexpr Table qp7140{{"25", "Pin Cfg. 25", "46", "45", "83", "90", "166", "Pin Cfg. 46", "Pin Cfg. 45",
                               "Pin Cfg. 83", "Pin Cfg. 90", "Pin Cfg. 166"},
                              12,
                              {0, 2, 1, 7},
                              {0, 1},
                              4,
                              {3, 5, 8, 10},
                              {4, 6, 9, 11}};

// QP7240 and QP7250: "26" and "Pin Cfg. 26" are the lower setting (the upper one, "50", is
// listed first); two breaker items.
inline constexpr Table qp7240{{"50", "Pin Cfg. 50", "26", "50", "97", "99", "194", "Pin Cfg. 26"},
                              8,
                              {0, 2, 1, 7},
                              {2, 7},
                              2,
                              {3, 5},
                              {4, 6}};

// The table's item texts, by role.
inline QStringList itemTexts(const Table &table)
{
    QStringList texts;
    for (int role = 0; role < table.itemCount; ++role)
        texts << QString::fromLatin1(table.itemTexts[role]);
    return texts;
}

// Whether a choice's text names the lower setting. The setting is told by the text, never by
// the index: the plain and the pin-configured item of a setting share one table, the chips
// list their settings in opposite orders, and anything else (no choice too) counts as upper.
inline bool namesLowerSetting(const Table &table, const QStringList &itemTexts, const QString &text)
{
    return text == itemTexts.value(table.lowerSetting[0]) || text == itemTexts.value(table.lowerSetting[1]);
}

} // namespace hotSwapChipTexts
