// The limit boxes of the first-generation configuration dock (hot-swap and system monitor
// pages), loaded from the device's coefficient records and limit registers.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class QDoubleSpinBox;
class groupBoxRegisterLimit;
class groupBoxSignedRegisterLimit;

typedef int PMBusDeviceHandle;

namespace firstGenLimitBoxes {

// The limit reads of the first generation: the first pointer is cleared, the second gets
// the transfer's status.
typedef long double (*LimitReader)(int *cleared_p, int *status_p, PMBusDeviceHandle handle);

// One limit box of the configuration dock and where its register and coefficients come
// from. Exactly one of the two box pointers is set.
struct LimitRow
{
    uint8_t command;
    LimitReader read;
    groupBoxRegisterLimit *box;
    groupBoxSignedRegisterLimit *signedBox;
    QString unit;
};

// Sets every box from its coefficient record and its register, in the order of rows. A row
// without a record is left as it is, and so is one whose record has m = 0 where skipZeroM says
// so; a failed register read leaves its box alone too, with a line on standard error, except
// that a box which never showed the chip's value is emptied and disabled until a read of its
// register comes through (readFailures::holdLimitBox).
// firstLoadBlocked: the value boxes whose signals the program's first load keeps blocked;
// firstLoad is cleared once that load is done.
void loadLimitBoxes(PMBusDeviceHandle handle, const std::vector<LimitRow> &rows, bool skipZeroM,
                    const std::vector<QDoubleSpinBox *> &firstLoadBlocked, bool &firstLoad);

} // namespace firstGenLimitBoxes
