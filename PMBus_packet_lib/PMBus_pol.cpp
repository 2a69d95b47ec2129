// Accessors of the QP7630 point-of-load regulator and the paged wrappers.
#include "PMBus_pol.h"

#include "PMBus_packet_lib_IO.h"

// Each BYTE_RW row of the list becomes a getter and a setter on one command code, with the name
// pasted into both. IOUT_MAX with 0xD9, for example, yields PMBusGetQP7630_IOUT_MAX and
// PMBusSetQP7630_IOUT_MAX. The status pointer goes through untouched, so errors are reported by
// the generic byte access.
#define PMBUS_DEFINE_QP7630_BYTE_RW(name, code)                                          \
    uint8_t PMBusGetQP7630_##name(int *status_p, PMBusDeviceHandle handle)               \
    {                                                                                    \
        return PMBusReadByte(status_p, handle, code);                                    \
    }                                                                                    \
    void PMBusSetQP7630_##name(int *status_p, PMBusDeviceHandle handle, uint8_t value)   \
    {                                                                                    \
        PMBusWriteByte(status_p, handle, code, value);                                   \
    }
#define PMBUS_DEFINE_QP7630_SEND(name, code)                                             \
    void PMBusSendQP7630_##name(int *status_p, PMBusDeviceHandle handle)                 \
    {                                                                                    \
        PMBusSendByte(status_p, handle, code);                                           \
    }
#define PMBUS_DEFINE_QP7630_WORD_RO(name, code)                                          \
    uint16_t PMBusGetQP7630_##name(int *status_p, PMBusDeviceHandle handle)              \
    {                                                                                    \
        return PMBusReadWord(status_p, handle, code);                                    \
    }
// Pasting the members column onto the prefix picks the generator, so a BYTE_RW row expands
// PMBUS_DEFINE_QP7630_BYTE_RW. A new kind of row needs a generator here and a matching
// PMBUS_DECLARE_QP7630_ macro in the header.
#define PMBUS_DEFINE_QP7630_COMMAND(name, code, members) PMBUS_DEFINE_QP7630_##members(name, code)

// The header expands this same list into the declarations, so adding a row there both declares and
// defines the accessor.
PMBUS_QP7630_COMMANDS(PMBUS_DEFINE_QP7630_COMMAND)

namespace {

// The QP7630's output pages are 0 to 3. OPERATION and CLEAR_FAULTS accept any page number
// (255 addresses all pages at once).
const uint8_t QP7630_HIGHEST_PAGE = 3;
// This is the largest uint8_t, so as highest_page it makes the range test pass for each possible
// page.
const uint8_t ANY_PAGE = 255;

}  // namespace

int PMBusSetQP7630_PAGE(int *status_p, PMBusDeviceHandle handle, uint8_t highest_page, uint8_t page)
{
    // The refusal comes before any bus traffic. With highest_page 3, page 3 passes and page 4 is
    // refused.
    if (highest_page < page) {
        if (status_p)
            *status_p = PMBusStatus_PAGE_OUT_OF_RANGE;
        return PMBusStatus_PAGE_OUT_OF_RANGE;
    }
    // The PAGE write's own failure is not reported: the register access that follows reports
    // what the chip does with it.
    int page_status = 0;
    // PAGE stays selected in the chip after the access, and nothing here restores it. A later
    // unpaged access therefore works on the page chosen last.
    PMBusSetPAGE(&page_status, handle, page);
    if (status_p)
        *status_p = 0;
    return 0;
}

uint8_t PMBusGetPagedOPERATION(int *status_p, PMBusDeviceHandle handle, uint8_t page)
{
    if (PMBusSetQP7630_PAGE(status_p, handle, ANY_PAGE, page) != 0)
        return 0;
    // This read gets the caller's pointer after the page step stored 0 there, so the caller sees
    // the outcome of the register access itself.
    return PMBusGetOPERATION(status_p, handle);
}

int PMBusSetPagedOPERATION(int *status_p, PMBusDeviceHandle handle, uint8_t page, uint8_t value)
{
    int refused = PMBusSetQP7630_PAGE(status_p, handle, ANY_PAGE, page);
    if (refused != 0)
        return refused;
    // A failure of this write shows up through status_p; the return value tells only whether the
    // page was accepted.
    PMBusSetOPERATION(status_p, handle, value);
    return 0;
}

int PMBusSendPagedCLEAR_FAULTS(int *status_p, PMBusDeviceHandle handle, uint8_t page)
{
    int refused = PMBusSetQP7630_PAGE(status_p, handle, ANY_PAGE, page);
    if (refused != 0)
        return refused;
    PMBusSendCLEAR_FAULTS(status_p, handle);
    return 0;
}

// Paged pairs built on the plain accessors: select the page, then call the unpaged function of the
// same name. For page 4 the getter returns 0 and the setter 15, and the register is not touched.
// Since 0 can also be a real register value, a reader has to look at the status to tell them
// apart.
#define PMBUS_DEFINE_QP7630_PAGED(name)                                                              \
    uint8_t PMBusGetQP7630Paged_##name(int *status_p, PMBusDeviceHandle handle, uint8_t page)        \
    {                                                                                                \
        if (PMBusSetQP7630_PAGE(status_p, handle, QP7630_HIGHEST_PAGE, page) != 0)                   \
            return 0;                                                                                \
        return PMBusGetQP7630_##name(status_p, handle);                                              \
    }                                                                                                \
    int PMBusSetQP7630Paged_##name(int *status_p, PMBusDeviceHandle handle, uint8_t page, uint8_t value) \
    {                                                                                                \
        int refused = PMBusSetQP7630_PAGE(status_p, handle, QP7630_HIGHEST_PAGE, page);              \
        if (refused != 0)                                                                            \
            return refused;                                                                          \
        PMBusSetQP7630_##name(status_p, handle, value);                                              \
        return 0;                                                                                    \
    }

// A name listed here must also be a BYTE_RW row of PMBUS_QP7630_COMMANDS, because the generated
// bodies call both its plain getter and its plain setter.
PMBUS_QP7630_PAGED_COMMANDS(PMBUS_DEFINE_QP7630_PAGED)
