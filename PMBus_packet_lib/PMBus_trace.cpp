// The PMBus traffic trace decoder: one line per part of a bus transaction, written to the slot's
// descriptor in a single write() so a pipe reader never sees half a line.
#include "PMBus_trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// A block of 256 bytes with its text dump fits comfortably; longer blocks are cut at these limits.
const int kLineCapacity = 1150;
// Applies to the length after the next byte is added. With a 35-character prefix and the opening "
// {", 369 bytes fit: 37 + 2 + 368 * 3 = 1143, and one more would reach 1146.
const int kHexLimit = 1145;       // hex bytes are added while the line stays within this
// A line of exactly 1145 characters after the hex bytes is left without its closing brace.
const int kHexCloseLimit = 1144;  // "*" and "}:" only while the line has not passed this
// The quoted text is left out altogether once the line is longer than this, for instance when
// "*}:" took it from 1143 to 1146.
const int kAsciiStartLimit = 1145;
// The last text character may land at index 1146. That leaves 1147 for the closing quote, 1148 for
// the newline and 1149 for the terminator of a 1150-byte buffer.
const int kAsciiLastPosition = 1146;
// Compared with the length including the closing part. A line of 1143 still takes " [P]\n" (1148
// in all), while one of 1144 gets the bare newline.
const int kClosingLimit = 1149;  // the closing part must end under this, else only "\n"

// Thirteen dashes stand in the label column when the caller gives no label.
const char *const kNoLabel = "-------------";

// Appends formatted text without ever passing the buffer; *length stays the text length.
void line_append(char *line, int *length, int capacity, const char *format, ...) __attribute__((format(printf, 4, 5)));
// All formatted parts of a trace line go through here, so callers can append one part after
// another without checking the room left. Text that does not fit is cut at the end of the buffer.
void line_append(char *line, int *length, int capacity, const char *format, ...)
{
    // A full line is left alone. The test also keeps the size handed to vsnprintf at two or more,
    // so at least one character can still be added.
    if (*length >= capacity - 1)
        return;
    va_list args;
    va_start(args, format);
    // The size includes the terminator, so the line stays a valid string after a cut.
    int n = vsnprintf(line + *length, static_cast<size_t>(capacity - *length), format, args);
    va_end(args);
    // After a formatting error the length stays as it was, and the next part is written over
    // whatever this call left.
    if (n < 0)
        return;
    *length += n;
    // vsnprintf returns the length the full text would have had. With 10 characters of room and a
    // 30-character text it returns 30, so the length is pulled back to the real end of the string.
    if (*length > capacity - 1)
        *length = capacity - 1;
}

// A write of the command byte alone (send byte, or a code without a printer) has no data braces
// for the NACK mark: the mark closes the command's own braces instead ("{03:CLEAR_FAULTS*}"), so
// a refused CLEAR_FAULTS or STORE_USER_ALL never looks like one the device took.
void mark_command_nack(char *line, int *length, int acknowledged)
{
    // Requires a line that ends in the command's closing brace and has room for one more character
    // plus the terminator. A label long enough to cut off the command leaves no brace to mark, and
    // the line stays as it is.
    if (acknowledged || *length < 1 || *length >= kLineCapacity - 1 || line[*length - 1] != '}')
        return;
    // The closing brace moves one place to the right and the star takes its old place, so the line
    // grows by one character.
    line[*length - 1] = '*';
    line[(*length)++] = '}';
    line[*length] = '\0';
}

// Every line ends in exactly one newline, even when an over-long label filled the buffer.
void line_emit(const PMBusTrafficDecoder *decoder, char *line, int length, int capacity)
{
    // The zero test comes first so that an empty line never reads line[-1]. Parts that already end
    // in a newline pass through without a second one.
    if (length == 0 || line[length - 1] != '\n') {
        // In a full buffer the last character is given up for the newline. With 1150 bytes, length
        // 1149 becomes 1148, the newline goes to index 1148 and the terminator to 1149.
        if (length >= capacity - 1)
            length = capacity - 2;
        line[length++] = '\n';
        line[length] = '\0';
    }
    // The terminator is not sent. The printers return 0 whatever the result of this write is, so
    // tracing does not disturb the bus operation being traced.
    ssize_t ignored = write(decoder->fd, line, static_cast<size_t>(length));
    (void)ignored;
}

// "%3d %s%s %3d [%c] <%02X:%c> %s", then " {code:name}" for lines that open with a start.
int line_prefix(char *line, int capacity, const PMBusTrafficDecoder *decoder, const char *label, const char *suffix,
                int count, char event, uint8_t address, char direction, const char *tag, const uint8_t *command)
{
    // Starts the line and returns its length, which the caller hands on to the next append.
    int length = 0;
    line[0] = '\0';
    // The number after the label is the byte count the printer was given, command byte included
    // for writes. With counter and count below 1000, a 13-character label, no suffix and a
    // two-letter tag this part is 35 characters long: 3+1+13+1+3+1+3+1+6+1+2.
    line_append(line, &length, capacity, "%3d %s%s %3d [%c] <%02X:%c> %s", decoder->counter, label ? label : kNoLabel,
                suffix ? suffix : "", count, event, address, direction, tag);
    // Read printers pass null here because PMBusTraceRead has already shown the command on the
    // line before. The index is a byte and the table has 256 entries, so each code has a name to
    // print.
    if (command)
        line_append(line, &length, capacity, " {%02X:%s}", *command, decoder->table[*command].name);
    return length;
}

// The data part of a byte or word read that did not bring its bytes (the transaction failed):
// whatever came, then the NACK mark and the stop, so the line never looks like an idle one.
void short_read_part(char *line, int *length, int capacity, int read_length, const uint8_t *read_bytes,
                     int acknowledged, int stop)
{
    // One byte 34 of a refused word read comes out as " {34*} [P]"; a refused read that brought
    // nothing gives " {*} [P]".
    line_append(line, length, capacity, " {");
    // A null buffer or a length of zero or less skips the loop and leaves the braces empty. The
    // first byte has no leading space.
    for (int i = 0; read_bytes && i < read_length; ++i)
        line_append(line, length, capacity, i ? " %02X" : "%02X", read_bytes[i]);
    // This part brings its own newline, so line_emit adds none unless the line was cut.
    line_append(line, length, capacity, "%s}%s\n", acknowledged ? "" : "*", stop ? " [P]" : "");
}

// Block lines: dumps, then the closing part only if it still fits.
void block_line(const PMBusTrafficDecoder *decoder, char *line, int length, const uint8_t *bytes, int count,
                int acknowledged, int stop, const uint8_t *pec)
{
    // Hex comes before text because the text part decides by the length the hex part left whether
    // it still has a place. A long block loses its text first.
    PMBusTraceAppendHex(line, &length, kLineCapacity, bytes, count, acknowledged);
    PMBusTraceAppendAscii(line, &length, kLineCapacity, bytes, count);
    // The closing part is built apart from the line so that its length is known before it is
    // added. At its longest, " PEC=5A [P]\n", it has 12 characters, well under the 32 bytes.
    char closing[32];
    int n = 0;
    closing[0] = '\0';
    // This space separates the quoted text from what follows; without PEC and stop the line ends
    // in a space and the newline.
    line_append(closing, &n, sizeof closing, " ");
    if (pec)
        line_append(closing, &n, sizeof closing, "PEC=%02X ", *pec);
    line_append(closing, &n, sizeof closing, "%s\n", stop ? "[P]" : "");
    // PEC and stop are added together or not at all, so a full line never shows half of them. The
    // newline alone still fits, because the text part stops at 1148 characters or fewer.
    if (length + n < kClosingLimit)
        line_append(line, &length, kLineCapacity, "%s", closing);
    else
        line_append(line, &length, kLineCapacity, "\n");
    // Both block printers end here, so the line leaves in one piece after all cuts are made.
    line_emit(decoder, line, length, kLineCapacity);
}

}  // namespace

// Appends the bytes as hex between braces, dropping the bytes that no longer fit. The length is
// advanced in place, so PMBusTraceAppendAscii can continue right after it. A count of zero gives "
// {}:".
void PMBusTraceAppendHex(char *line, int *length, int capacity, const uint8_t *bytes, int count, int acknowledged)
{
    // The smaller of the two limits holds, so a caller with a short buffer is covered as well. For
    // capacity 20 and an empty line six bytes fit: 2 + 2 + 5 * 3 = 19.
    const int hex_limit = capacity - 1 < kHexLimit ? capacity - 1 : kHexLimit;
    line_append(line, length, capacity, " {");
    for (int i = 0; i < count; ++i) {
        // Each byte after the first also needs a separating space.
        const int width = i ? 3 : 2;
        // Testing the room before the append means a byte is shown whole or not at all, never as a
        // single hex digit.
        if (*length + width > hex_limit)
            break;
        line_append(line, length, capacity, i ? " %02X" : "%02X", bytes[i]);
    }
    // Without this return the closing marks would push the line into the space kept for the
    // newline.
    if (*length > kHexCloseLimit)
        return;
    // The star stands for the whole transaction: it follows the last byte shown, which need not be
    // the byte the device refused.
    line_append(line, length, capacity, "%s}:", acknowledged ? "" : "*");
}

// Appends the same bytes as quoted text. It writes characters directly instead of through
// line_append, so it checks the capacity itself and sets the terminator at the end.
void PMBusTraceAppendAscii(char *line, int *length, int capacity, const uint8_t *bytes, int count)
{
    // Nothing is appended, not even an empty pair of quotes, when the hex dump has used up the
    // line.
    if (*length > kAsciiStartLimit || *length >= capacity - 1)
        return;
    // From here to the last line of the function the string has no terminator, so nothing in
    // between may treat it as one.
    line[(*length)++] = '"';
    // Three ends are possible: the bytes run out, the fixed last position is reached, or a smaller
    // buffer is full. Starting at length 1145, the quote makes 1146 and exactly one character
    // still follows.
    for (int i = 0; i < count && *length <= kAsciiLastPosition && *length < capacity - 1; ++i) {
        const uint8_t c = bytes[i];
        // Printable ASCII, 0x20 to 0x7E, is shown as it is and the rest as a dot. The bytes 03 41
        // 42 43 become ".ABC", and a 0x0A in the data cannot break the trace line in two.
        line[(*length)++] = (c >= ' ' && c <= '~') ? static_cast<char>(c) : '.';
    }
    // In a buffer that is already full the closing quote is left out to keep the last place for
    // the terminator.
    if (*length < capacity - 1)
        line[(*length)++] = '"';
    line[*length] = '\0';
}

// Prints a write that consists of the command alone. It serves the send-byte entries of the tables
// and also the command half of a read, where PMBusTraceRead calls it without a stop.
int PMBusTraceSendByte(PMBusTrafficDecoder *decoder, uint8_t address, int length, const uint8_t *bytes,
                       const char *label, const char *suffix, int acknowledged, int stop, int pec)
{
    // An empty packet has no command byte to read, so nothing is printed. The counter is left
    // alone here as in the other printers; PMBusTraceWrite and PMBusTraceRead advance it.
    if (!decoder || length <= 0 || !bytes)
        return 0;
    char line[kLineCapacity];
    int n = line_prefix(line, sizeof line, decoder, label, suffix, length, 'S', address, 'W', "SB", &bytes[0]);
    // Must run directly after the prefix, while the command's brace is still the last character.
    // Once PEC or stop is appended, the mark would find no brace.
    mark_command_nack(line, &n, acknowledged);
    // With a checksum the packet is command plus PEC, two bytes. A one-byte packet has none to
    // show even when pec is set.
    if (pec && length >= 2)
        line_append(line, &n, sizeof line, " PEC=%02X", bytes[1]);
    // The stop is shown just when the transaction ended with one; a command followed by a read
    // goes on without it.
    if (stop)
        line_append(line, &n, sizeof line, " [P]");
    line_append(line, &n, sizeof line, "\n");
    line_emit(decoder, line, n, sizeof line);
    return 0;
}

// Prints a command with one data byte as hex in braces, then hex and decimal. The packet 01 80
// ends in " {80}:80:128 [P]". Further bytes are not shown, except the PEC.
int PMBusTraceWriteByte(PMBusTrafficDecoder *decoder, uint8_t address, int length, const uint8_t *bytes,
                        const char *label, const char *suffix, int acknowledged, int stop, int pec)
{
    if (!decoder || length <= 0 || !bytes)
        return 0;
    char line[kLineCapacity];
    int n = line_prefix(line, sizeof line, decoder, label, suffix, length, 'S', address, 'W', "WB", &bytes[0]);
    // Without a data byte the line stays at its prefix, and line_emit supplies the newline that
    // the formats below would have brought.
    if (length >= 2) {
        // For this printer the NACK mark goes behind the data byte instead of into the command's
        // braces.
        const char *nack = acknowledged ? "" : "*";
        const char *end = stop ? "[P]" : "";
        // The PEC is the third byte, after command and data. For 01 80 5A with pec set the line
        // ends in " {80}:80:128 PEC=5A [P]".
        if (pec && length >= 3)
            line_append(line, &n, sizeof line, " {%02X%s}:%02X:%d PEC=%02X %s\n", bytes[1], nack, bytes[1], bytes[1],
                        bytes[2], end);
        else
            line_append(line, &n, sizeof line, " {%02X%s}:%02X:%d %s\n", bytes[1], nack, bytes[1], bytes[1], end);
    }
    // The formats above already end in a newline, so this adds one just for the prefix-only case
    // or a cut line.
    line_emit(decoder, line, n, sizeof line);
    return 0;
}

// Prints a command with a 16-bit value. The braces show the two bytes in bus order and the part
// after them shows the combined word in hex and decimal.
int PMBusTraceWriteWord(PMBusTrafficDecoder *decoder, uint8_t address, int length, const uint8_t *bytes,
                        const char *label, const char *suffix, int acknowledged, int stop, int pec)
{
    if (!decoder || length <= 0 || !bytes)
        return 0;
    char line[kLineCapacity];
    int n = line_prefix(line, sizeof line, decoder, label, suffix, length, 'S', address, 'W', "WW", &bytes[0]);
    // A short packet has no word to show: the prefix alone, as for a one-byte write byte.
    if (length >= 3) {
        // PMBus sends the low byte first. The packet 21 34 12 gives 0x34 + 256 * 0x12 = 0x1234,
        // shown as 1234 and 4660.
        const int word = bytes[1] + 256 * bytes[2];
        char pec_text[16] = "";
        // The PEC follows command, low byte and high byte, so it needs a fourth byte. Otherwise
        // the text stays empty and the one format below serves both cases.
        if (pec && length >= 4)
            snprintf(pec_text, sizeof pec_text, "PEC=%02X", bytes[3]);
        line_append(line, &n, sizeof line, " {%02X %02X%s}:%02X:%d %s%s\n", bytes[1], bytes[2],
                    acknowledged ? "" : "*", word, word, pec_text, stop ? "[P]" : "");
    }
    // A packet of one or two bytes arrives here with the prefix alone and gets its newline from
    // line_emit.
    line_emit(decoder, line, n, sizeof line);
    return 0;
}

// Prints a write of any length as hex and text. It is used for block commands in the tables and by
// PMBusTraceRead for a write part longer than one byte.
int PMBusTraceBlockWrite(PMBusTrafficDecoder *decoder, uint8_t address, int length, const uint8_t *bytes,
                         const char *label, const char *suffix, int acknowledged, int stop, int pec)
{
    if (!decoder || length <= 0 || !bytes)
        return 0;
    char line[kLineCapacity];
    int n = line_prefix(line, sizeof line, decoder, label, suffix, length, 'S', address, 'W', "BW", &bytes[0]);
    // All bytes after the command count as data, including the block's own length byte. The packet
    // 99 03 41 42 43 has a count of 4 and is dumped as {03 41 42 43}.
    int count = length - 1;
    const uint8_t *pec_byte = nullptr;
    // The last byte is split off as PEC and no longer dumped as data. The test on count keeps the
    // command byte of a one-byte packet from being taken for a checksum.
    if (pec && count >= 1) {
        pec_byte = &bytes[length - 1];
        --count;
    }
    // For a one-byte packet bytes + 1 points just past the data, but the count is then 0 and
    // nothing is read through it.
    block_line(decoder, line, n, bytes + 1, count, acknowledged, stop, pec_byte);
    return 0;
}

int PMBusTraceGeneric(PMBusTrafficDecoder *decoder, uint8_t address, char direction, int length,
                      const uint8_t *bytes, const char *label, const char *suffix, int acknowledged, int stop,
                      int pec)
{
    if (!decoder || length <= 0 || !bytes)
        return 0;
    char line[kLineCapacity];
    // The direction letter comes from the caller because this printer is not tied to a write;
    // PMBusTraceWrite passes 'W'.
    int n = line_prefix(line, sizeof line, decoder, label, suffix, length, 'S', address, direction, "??", &bytes[0]);
    // There are no data braces on this line, so the mark has to go into the command's braces
    // before the stop is appended.
    mark_command_nack(line, &n, acknowledged);
    if (stop)
        line_append(line, &n, sizeof line, " [P]");
    line_append(line, &n, sizeof line, "\n");
    line_emit(decoder, line, n, sizeof line);
    return 0;
}

// Prints the answer half of a byte read, after PMBusTraceRead has printed the command half. The
// write arguments give all read printers one signature, so the table can hold any of them; here
// just the write length is checked.
int PMBusTraceReadByte(PMBusTrafficDecoder *decoder, uint8_t address, int write_length, const uint8_t *write_bytes,
                       int read_length, const uint8_t *read_bytes, const char *label, const char *suffix,
                       int acknowledged, int stop, int pec)
{
    // A read without a command part is not printed, because no command line stands before it.
    if (!decoder || write_length <= 0)
        return 0;
    char line[kLineCapacity];
    // The event letter 'R' marks the repeated start of the answer, and the null command leaves the
    // command's braces out.
    int n = line_prefix(line, sizeof line, decoder, label, suffix, read_length, 'R', address, 'R', "RB", nullptr);
    // A failed read may bring no byte. It is shown as empty braces with the mark, so read_bytes[0]
    // is not touched.
    if (read_length < 1 || !read_bytes) {
        short_read_part(line, &n, sizeof line, 0, nullptr, acknowledged, stop);
    } else {
        char pec_text[16] = "";
        // The PEC comes after the data byte, so it exists from the second byte read on. The text
        // carries its own trailing space to stand apart from the stop.
        if (pec && read_length >= 2)
            snprintf(pec_text, sizeof pec_text, "PEC=%02X ", read_bytes[1]);
        // A read byte 80 with a stop gives " {80}:80:128 [P]".
        line_append(line, &n, sizeof line, " {%02X%s}:%02X:%d %s%s\n", read_bytes[0], acknowledged ? "" : "*",
                    read_bytes[0], read_bytes[0], pec_text, stop ? "[P]" : "");
    }
    line_emit(decoder, line, n, sizeof line);
    return 0;
}

// Prints the answer half of a word read: two bytes in bus order, then the word as four hex digits
// and decimal. The table uses it for measurements such as READ_VIN and READ_IOUT.
int PMBusTraceReadWord(PMBusTrafficDecoder *decoder, uint8_t address, int write_length, const uint8_t *write_bytes,
                       int read_length, const uint8_t *read_bytes, const char *label, const char *suffix,
                       int acknowledged, int stop, int pec)
{
    if (!decoder || write_length <= 0)
        return 0;
    char line[kLineCapacity];
    int n = line_prefix(line, sizeof line, decoder, label, suffix, read_length, 'R', address, 'R', "RW", nullptr);
    // One byte is not enough for a word, so a half answer goes to the short form instead of being
    // combined with a byte that never came.
    if (read_length < 2 || !read_bytes) {
        // The length is passed as 0 when there is no buffer; otherwise the single byte that did
        // arrive is still shown.
        short_read_part(line, &n, sizeof line, read_bytes ? read_length : 0, read_bytes, acknowledged, stop);
    } else {
        // Low byte first, as in the write: 34 12 gives 0x1234, which is 4660.
        const int word = read_bytes[0] + 256 * read_bytes[1];
        char pec_text[16] = "";
        // Two data bytes come before it, so the PEC is the third byte read.
        if (pec && read_length >= 3)
            snprintf(pec_text, sizeof pec_text, "PEC=%02X ", read_bytes[2]);
        // The hex value is padded to four digits: 34 00 is shown as 0034 and 52. It is the raw
        // register content, with no scaling to volts or amperes.
        line_append(line, &n, sizeof line, " {%02X %02X%s}:%04X:%d %s%s\n", read_bytes[0], read_bytes[1],
                    acknowledged ? "" : "*", word, word, pec_text, stop ? "[P]" : "");
    }
    line_emit(decoder, line, n, sizeof line);
    return 0;
}

// Prints the answer half of a block read through the same dump as block writes. Reading 03 41 42
// 43 5A with pec set shows {03 41 42 43}, the text ".ABC" and PEC=5A.
int PMBusTraceBlockRead(PMBusTrafficDecoder *decoder, uint8_t address, int write_length, const uint8_t *write_bytes,
                        int read_length, const uint8_t *read_bytes, const char *label, const char *suffix,
                        int acknowledged, int stop, int pec)
{
    if (!decoder || write_length <= 0)
        return 0;
    char line[kLineCapacity];
    int n = line_prefix(line, sizeof line, decoder, label, suffix, read_length, 'R', address, 'R', "BR", nullptr);
    // The count byte is shown as data, never trusted as a length: only the bytes read are dumped.
    int count = read_bytes && read_length > 0 ? read_length : 0;
    const uint8_t *pec_byte = nullptr;
    // The checksum is the last byte read, so it is taken off the count before the dump. An empty
    // answer has none, and the test keeps the index from going below 0.
    if (pec && count >= 1) {
        pec_byte = &read_bytes[count - 1];
        --count;
    }
    // A missing buffer gives a count of 0, so the null pointer is not read. The line then shows
    // empty braces and empty quotes, with the star if the read was refused.
    block_line(decoder, line, n, read_bytes, count, acknowledged, stop, pec_byte);
    return 0;
}

// Used by the table for commands that send data and get a block back, such as QUERY and
// COEFFICIENTS. The answer looks like a block read, tag "BR" included; the data sent is on the
// line PMBusTraceRead prints first.
int PMBusTraceQuery(PMBusTrafficDecoder *decoder, uint8_t address, int write_length, const uint8_t *write_bytes,
                    int read_length, const uint8_t *read_bytes, const char *label, const char *suffix,
                    int acknowledged, int stop, int pec)
{
    return PMBusTraceBlockRead(decoder, address, write_length, write_bytes, read_length, read_bytes, label, suffix,
                               acknowledged, stop, pec);
}

namespace {

// Names follow the PMBus command set; sizes: 0 send byte, 1 byte, 2 word, n fixed block,
// -1 variable block, -2 reserved.
const PMBusTraceCommandEntry default_table[256] = {
    /* 00 */ {"PAGE", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 01 */ {"OPERATION", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 02 */ {"ON_OFF_CONFIG", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 03 */ {"CLEAR_FAULTS", PMBusTraceSendByte, nullptr, 0},
    /* 04 */ {"PHASE", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 05 */ {"PAGE_PLUS_WRITE", PMBusTraceBlockWrite, nullptr, -1},
    /* 06 */ {"PAGE_PLUS_READ", nullptr, PMBusTraceQuery, -1},
    /* 07 */ {"Reserved", nullptr, nullptr, -2},
    /* 08 */ {"Reserved", nullptr, nullptr, -2},
    /* 09 */ {"Reserved", nullptr, nullptr, -2},
    /* 0A */ {"Reserved", nullptr, nullptr, -2},
    /* 0B */ {"Reserved", nullptr, nullptr, -2},
    /* 0C */ {"Reserved", nullptr, nullptr, -2},
    /* 0D */ {"Reserved", nullptr, nullptr, -2},
    /* 0E */ {"Reserved", nullptr, nullptr, -2},
    /* 0F */ {"Reserved", nullptr, nullptr, -2},
    /* 10 */ {"WRITE_PROTECT", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 11 */ {"STORE_DEFAULT_ALL", PMBusTraceSendByte, nullptr, 0},
    /* 12 */ {"RESTORE_DEFAULT_ALL", PMBusTraceSendByte, nullptr, 0},
    /* 13 */ {"STORE_DEFAULT_CODE", PMBusTraceWriteByte, nullptr, 1},
    /* 14 */ {"RESTORE_DEFAULT_CODE", PMBusTraceWriteByte, nullptr, 1},
    /* 15 */ {"STORE_USER_ALL", PMBusTraceSendByte, nullptr, 0},
    /* 16 */ {"RESTORE_USER_ALL", PMBusTraceSendByte, nullptr, 0},
    /* 17 */ {"STORE_USER_CODE", PMBusTraceWriteByte, nullptr, 1},
    /* 18 */ {"RESTORE_USER_CODE", PMBusTraceWriteByte, nullptr, 1},
    /* 19 */ {"CAPABILITY", nullptr, PMBusTraceReadByte, 1},
    /* 1A */ {"QUERY", nullptr, PMBusTraceQuery, 1},
    /* 1B */ {"SMBALERT_MASK", PMBusTraceBlockWrite, PMBusTraceQuery, 2},
    /* 1C */ {"Reserved", nullptr, nullptr, -2},
    /* 1D */ {"Reserved", nullptr, nullptr, -2},
    /* 1E */ {"Reserved", nullptr, nullptr, -2},
    /* 1F */ {"Reserved", nullptr, nullptr, -2},
    /* 20 */ {"VOUT_MODE", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 21 */ {"VOUT_COMMAND", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 22 */ {"VOUT_TRIM", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 23 */ {"VOUT_CAL_OFFSET", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 24 */ {"VOUT_MAX", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 25 */ {"VOUT_MARGIN_HIGH", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 26 */ {"VOUT_MARGIN_LOW", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 27 */ {"VOUT_TRANSITION_RATE", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 28 */ {"VOUT_DROOP", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 29 */ {"VOUT_SCALE_LOOP", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 2A */ {"VOUT_SCALE_MONITOR", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 2B */ {"Reserved", nullptr, nullptr, -2},
    /* 2C */ {"Reserved", nullptr, nullptr, -2},
    /* 2D */ {"Reserved", nullptr, nullptr, -2},
    /* 2E */ {"Reserved", nullptr, nullptr, -2},
    /* 2F */ {"Reserved", nullptr, nullptr, -2},
    /* 30 */ {"COEFFICIENTS", PMBusTraceBlockWrite, PMBusTraceQuery, 1},
    /* 31 */ {"POUT_MAX", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 32 */ {"MAX_DUTY", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 33 */ {"FREQUENCY_SWITCH", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 34 */ {"Reserved", nullptr, nullptr, -2},
    /* 35 */ {"VIN_ON", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 36 */ {"VIN_OFF", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 37 */ {"INTERLEAVE", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 38 */ {"IOUT_CAL_GAIN", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 39 */ {"IOUT_CAL_OFFSET", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 3A */ {"FAN_CONFIG_1_2", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 3B */ {"FAN_COMMAND_1", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 3C */ {"FAN_COMMAND_2", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 3D */ {"FAN_CONFIG_3_4", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 3E */ {"FAN_COMMAND_3", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 3F */ {"FAN_COMMAND_4", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 40 */ {"VOUT_OV_FAULT_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 41 */ {"VOUT_OV_FAULT_RESPONSE", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 42 */ {"VOUT_OV_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 43 */ {"VOUT_UV_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 44 */ {"VOUT_UV_FAULT_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 45 */ {"VOUT_UV_FAULT_RESPONSE", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 46 */ {"IOUT_OC_FAULT_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 47 */ {"IOUT_OC_FAULT_RESPONSE", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 48 */ {"IOUT_OC_LV_FAULT_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 49 */ {"IOUT_OC_LV_FAULT_RESPONSE", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 4A */ {"IOUT_OC_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 4B */ {"IOUT_UC_FAULT_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 4C */ {"IOUT_UC_FAULT_RESPONSE", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 4D */ {"Reserved", nullptr, nullptr, -2},
    /* 4E */ {"Reserved", nullptr, nullptr, -2},
    /* 4F */ {"OT_FAULT_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 50 */ {"OT_FAULT_RESPONSE", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 51 */ {"OT_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 52 */ {"UT_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 53 */ {"UT_FAULT_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 54 */ {"UT_FAULT_RESPONSE", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 55 */ {"VIN_OV_FAULT_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 56 */ {"VIN_OV_FAULT_RESPONSE", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 57 */ {"VIN_OV_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 58 */ {"VIN_UV_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 59 */ {"VIN_UV_FAULT_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 5A */ {"VIN_UV_FAULT_RESPONSE", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 5B */ {"IIN_OC_FAULT_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 5C */ {"IIN_OC_FAULT_RESPONSE", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 5D */ {"IIN_OC_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 5E */ {"POWER_GOOD_ON", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 5F */ {"POWER_GOOD_OFF", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 60 */ {"TON_DELAY", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 61 */ {"TON_RISE", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 62 */ {"TON_MAX_FAULT_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 63 */ {"TON_MAX_FAULT_RESPONSE", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 64 */ {"TOFF_DELAY", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 65 */ {"TOFF_FALL", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 66 */ {"TOFF_MAX_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 67 */ {"Reserved (Was Used In Revision 1.0)", nullptr, nullptr, -2},
    /* 68 */ {"POUT_OP_FAULT_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 69 */ {"POUT_OP_FAULT_RESPONSE", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 6A */ {"POUT_OP_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 6B */ {"PIN_OP_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 6C */ {"Reserved", nullptr, nullptr, -2},
    /* 6D */ {"Reserved", nullptr, nullptr, -2},
    /* 6E */ {"Reserved", nullptr, nullptr, -2},
    /* 6F */ {"Reserved", nullptr, nullptr, -2},
    /* 70 */ {"Reserved (Test Input Fuse A)", nullptr, nullptr, -2},
    /* 71 */ {"Reserved (Test Input Fuse B)", nullptr, nullptr, -2},
    /* 72 */ {"Reserved (Test Input OR-ing A)", nullptr, nullptr, -2},
    /* 73 */ {"Reserved (Test Input OR-ing B)", nullptr, nullptr, -2},
    /* 74 */ {"Reserved (Test Output OR-ing)", nullptr, nullptr, -2},
    /* 75 */ {"Reserved", nullptr, nullptr, -2},
    /* 76 */ {"Reserved", nullptr, nullptr, -2},
    /* 77 */ {"Reserved", nullptr, nullptr, -2},
    /* 78 */ {"STATUS_BYTE", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 79 */ {"STATUS_WORD", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* 7A */ {"STATUS_VOUT", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 7B */ {"STATUS_IOUT", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 7C */ {"STATUS_INPUT", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 7D */ {"STATUS_TEMPERATURE", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 7E */ {"STATUS_CML", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 7F */ {"STATUS_OTHER", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 80 */ {"STATUS_MFR_SPECIFIC", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 81 */ {"STATUS_FANS_1_2", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 82 */ {"STATUS_FANS_3_4", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    /* 83 */ {"Reserved", nullptr, nullptr, -2},
    /* 84 */ {"Reserved", nullptr, nullptr, -2},
    /* 85 */ {"Reserved", nullptr, nullptr, -2},
    /* 86 */ {"READ_EIN", nullptr, PMBusTraceBlockRead, 5},
    /* 87 */ {"READ_EOUT", nullptr, PMBusTraceBlockRead, 5},
    /* 88 */ {"READ_VIN", nullptr, PMBusTraceReadWord, 2},
    /* 89 */ {"READ_IIN", nullptr, PMBusTraceReadWord, 2},
    /* 8A */ {"READ_VCAP", nullptr, PMBusTraceReadWord, 2},
    /* 8B */ {"READ_VOUT", nullptr, PMBusTraceReadWord, 2},
    /* 8C */ {"READ_IOUT", nullptr, PMBusTraceReadWord, 2},
    /* 8D */ {"READ_TEMPERATURE_1", nullptr, PMBusTraceReadWord, 2},
    /* 8E */ {"READ_TEMPERATURE_2", nullptr, PMBusTraceReadWord, 2},
    /* 8F */ {"READ_TEMPERATURE_3", nullptr, PMBusTraceReadWord, 2},
    /* 90 */ {"READ_FAN_SPEED_1", nullptr, PMBusTraceReadWord, 2},
    /* 91 */ {"READ_FAN_SPEED_2", nullptr, PMBusTraceReadWord, 2},
    /* 92 */ {"READ_FAN_SPEED_3", nullptr, PMBusTraceReadWord, 2},
    /* 93 */ {"READ_FAN_SPEED_4", nullptr, PMBusTraceReadWord, 2},
    /* 94 */ {"READ_DUTY_CYCLE", nullptr, PMBusTraceReadWord, 2},
    /* 95 */ {"READ_FREQUENCY", nullptr, PMBusTraceReadWord, 2},
    /* 96 */ {"READ_POUT", nullptr, PMBusTraceReadWord, 2},
    /* 97 */ {"READ_PIN", nullptr, PMBusTraceReadWord, 2},
    /* 98 */ {"PMBUS_REVISION", nullptr, PMBusTraceReadByte, 1},
    /* 99 */ {"MFR_ID", PMBusTraceBlockWrite, PMBusTraceBlockRead, -1},
    /* 9A */ {"MFR_MODEL", PMBusTraceBlockWrite, PMBusTraceBlockRead, -1},
    /* 9B */ {"MFR_REVISION", PMBusTraceBlockWrite, PMBusTraceBlockRead, -1},
    /* 9C */ {"MFR_LOCATION", PMBusTraceBlockWrite, PMBusTraceBlockRead, -1},
    /* 9D */ {"MFR_DATE", PMBusTraceBlockWrite, PMBusTraceBlockRead, -1},
    /* 9E */ {"MFR_SERIAL", PMBusTraceBlockWrite, PMBusTraceBlockRead, -1},
    /* 9F */ {"APP_PROFILE_SUPPORT", nullptr, PMBusTraceBlockRead, -1},
    /* A0 */ {"MFR_VIN_MIN", nullptr, PMBusTraceReadWord, 2},
    /* A1 */ {"MFR_VIN_MAX", nullptr, PMBusTraceReadWord, 2},
    /* A2 */ {"MFR_IIN_MAX", nullptr, PMBusTraceReadWord, 2},
    /* A3 */ {"MFR_PIN_MAX", nullptr, PMBusTraceReadWord, 2},
    /* A4 */ {"MFR_VOUT_MIN", nullptr, PMBusTraceReadWord, 2},
    /* A5 */ {"MFR_VOUT_MAX", nullptr, PMBusTraceReadWord, 2},
    /* A6 */ {"MFR_IOUT_MAX", nullptr, PMBusTraceReadWord, 2},
    /* A7 */ {"MFR_POUT_MAX", nullptr, PMBusTraceReadWord, 2},
    /* A8 */ {"MFR_TAMBIENT_MAX", nullptr, PMBusTraceReadWord, 2},
    /* A9 */ {"MFR_TAMBIENT_MIN", nullptr, PMBusTraceReadWord, 2},
    /* AA */ {"MFR_EFFICIENCY_LL", nullptr, PMBusTraceBlockRead, 14},
    /* AB */ {"MFR_EFFICIENCY_HL", nullptr, PMBusTraceBlockRead, 14},
    /* AC */ {"MFR_PIN_ACCURACY", nullptr, PMBusTraceReadByte, 1},
    /* AD */ {"MFR_IC_DEVICE", nullptr, PMBusTraceBlockRead, -1},
    /* AE */ {"MFR_IC_DEVICE_REV", nullptr, PMBusTraceBlockRead, -1},
    /* AF */ {"Reserved", nullptr, nullptr, -2},
    /* B0 */ {"USER_DATA_00", PMBusTraceBlockWrite, PMBusTraceBlockRead, -1},
    /* B1 */ {"USER_DATA_01", PMBusTraceBlockWrite, PMBusTraceBlockRead, -1},
    /* B2 */ {"USER_DATA_02", PMBusTraceBlockWrite, PMBusTraceBlockRead, -1},
    /* B3 */ {"USER_DATA_03", PMBusTraceBlockWrite, PMBusTraceBlockRead, -1},
    /* B4 */ {"USER_DATA_04", PMBusTraceBlockWrite, PMBusTraceBlockRead, -1},
    /* B5 */ {"USER_DATA_05", PMBusTraceBlockWrite, PMBusTraceBlockRead, -1},
    /* B6 */ {"USER_DATA_06", PMBusTraceBlockWrite, PMBusTraceBlockRead, -1},
    /* B7 */ {"USER_DATA_07", PMBusTraceBlockWrite, PMBusTraceBlockRead, -1},
    /* B8 */ {"USER_DATA_08", PMBusTraceBlockWrite, PMBusTraceBlockRead, -1},
    /* B9 */ {"USER_DATA_09", PMBusTraceBlockWrite, PMBusTraceBlockRead, -1},
    /* BA */ {"USER_DATA_10", PMBusTraceBlockWrite, PMBusTraceBlockRead, -1},
    /* BB */ {"USER_DATA_11", PMBusTraceBlockWrite, PMBusTraceBlockRead, -1},
    /* BC */ {"USER_DATA_12", PMBusTraceBlockWrite, PMBusTraceBlockRead, -1},
    /* BD */ {"USER_DATA_13", PMBusTraceBlockWrite, PMBusTraceBlockRead, -1},
    /* BE */ {"USER_DATA_14", PMBusTraceBlockWrite, PMBusTraceBlockRead, -1},
    /* BF */ {"USER_DATA_15", PMBusTraceBlockWrite, PMBusTraceBlockRead, -1},
    /* C0 */ {"MFR_MAX_TEMP_1", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* C1 */ {"MFR_MAX_TEMP_2", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* C2 */ {"MFR_MAX_TEMP_3", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    /* C3 */ {"Reserved", nullptr, nullptr, -2},
    /* C4 */ {"Reserved", nullptr, nullptr, -2},
    /* C5 */ {"Reserved", nullptr, nullptr, -2},
    /* C6 */ {"Reserved", nullptr, nullptr, -2},
    /* C7 */ {"Reserved", nullptr, nullptr, -2},
    /* C8 */ {"Reserved", nullptr, nullptr, -2},
    /* C9 */ {"Reserved", nullptr, nullptr, -2},
    /* CA */ {"Reserved", nullptr, nullptr, -2},
    /* CB */ {"Reserved", nullptr, nullptr, -2},
    /* CC */ {"Reserved", nullptr, nullptr, -2},
    /* CD */ {"Reserved", nullptr, nullptr, -2},
    /* CE */ {"Reserved", nullptr, nullptr, -2},
    /* CF */ {"Reserved", nullptr, nullptr, -2},
    /* D0 */ {"MFR_SPECIFIC_00", nullptr, nullptr, -2},
    /* D1 */ {"MFR_SPECIFIC_01", nullptr, nullptr, -2},
    /* D2 */ {"MFR_SPECIFIC_02", nullptr, nullptr, -2},
    /* D3 */ {"MFR_SPECIFIC_03", nullptr, nullptr, -2},
    /* D4 */ {"MFR_SPECIFIC_04", nullptr, nullptr, -2},
    /* D5 */ {"MFR_SPECIFIC_05", nullptr, nullptr, -2},
    /* D6 */ {"MFR_SPECIFIC_06", nullptr, nullptr, -2},
    /* D7 */ {"MFR_SPECIFIC_07", nullptr, nullptr, -2},
    /* D8 */ {"MFR_SPECIFIC_08", nullptr, nullptr, -2},
    /* D9 */ {"MFR_SPECIFIC_09", nullptr, nullptr, -2},
    /* DA */ {"MFR_SPECIFIC_10", nullptr, nullptr, -2},
    /* DB */ {"MFR_SPECIFIC_11", nullptr, nullptr, -2},
    /* DC */ {"MFR_SPECIFIC_12", nullptr, nullptr, -2},
    /* DD */ {"MFR_SPECIFIC_13", nullptr, nullptr, -2},
    /* DE */ {"MFR_SPECIFIC_14", nullptr, nullptr, -2},
    /* DF */ {"MFR_SPECIFIC_15", nullptr, nullptr, -2},
    /* E0 */ {"MFR_SPECIFIC_16", nullptr, nullptr, -2},
    /* E1 */ {"MFR_SPECIFIC_17", nullptr, nullptr, -2},
    /* E2 */ {"MFR_SPECIFIC_18", nullptr, nullptr, -2},
    /* E3 */ {"MFR_SPECIFIC_19", nullptr, nullptr, -2},
    /* E4 */ {"MFR_SPECIFIC_20", nullptr, nullptr, -2},
    /* E5 */ {"MFR_SPECIFIC_21", nullptr, nullptr, -2},
    /* E6 */ {"MFR_SPECIFIC_22", nullptr, nullptr, -2},
    /* E7 */ {"MFR_SPECIFIC_23", nullptr, nullptr, -2},
    /* E8 */ {"MFR_SPECIFIC_24", nullptr, nullptr, -2},
    /* E9 */ {"MFR_SPECIFIC_25", nullptr, nullptr, -2},
    /* EA */ {"MFR_SPECIFIC_26", nullptr, nullptr, -2},
    /* EB */ {"MFR_SPECIFIC_27", nullptr, nullptr, -2},
    /* EC */ {"MFR_SPECIFIC_28", nullptr, nullptr, -2},
    /* ED */ {"MFR_SPECIFIC_29", nullptr, nullptr, -2},
    /* EE */ {"MFR_SPECIFIC_30", nullptr, nullptr, -2},
    /* EF */ {"MFR_SPECIFIC_31", nullptr, nullptr, -2},
    /* F0 */ {"MFR_SPECIFIC_32", nullptr, nullptr, -2},
    /* F1 */ {"MFR_SPECIFIC_33", nullptr, nullptr, -2},
    /* F2 */ {"MFR_SPECIFIC_34", nullptr, nullptr, -2},
    /* F3 */ {"MFR_SPECIFIC_35", nullptr, nullptr, -2},
    /* F4 */ {"MFR_SPECIFIC_36", nullptr, nullptr, -2},
    /* F5 */ {"MFR_SPECIFIC_37", nullptr, nullptr, -2},
    /* F6 */ {"MFR_SPECIFIC_38", nullptr, nullptr, -2},
    /* F7 */ {"MFR_SPECIFIC_39", nullptr, nullptr, -2},
    /* F8 */ {"MFR_SPECIFIC_40", nullptr, nullptr, -2},
    /* F9 */ {"MFR_SPECIFIC_41", nullptr, nullptr, -2},
    /* FA */ {"MFR_SPECIFIC_42", nullptr, nullptr, -2},
    /* FB */ {"MFR_SPECIFIC_43", nullptr, nullptr, -2},
    /* FC */ {"MFR_SPECIFIC_44", nullptr, nullptr, -2},
    /* FD */ {"MFR_SPECIFIC_45", nullptr, nullptr, -2},
    /* FE */ {"MFR_SPECIFIC_COMMAND_EXT", nullptr, nullptr, -2},
    /* FF */ {"PMBUS_COMMAND_EXT", nullptr, nullptr, -2},
};

// Manufacturer commands of each chip, from 0xD0 on.
const PMBusTraceCommandEntry trace_chip_QP7140[19] = {
    {"MFR_SPECIFIC_00 QP7140-READ_VAUX", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_01 QP7140-MFR_READ_IIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_02 QP7140-MFR_READ_PIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_03 QP7140-MFR_IIN_OC_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_04 QP7140-MFR_PIN_OP_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_05 QP7140-READ_PIN_PEAK", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_06 QP7140-CLEAR_PIN_PEAK", PMBusTraceSendByte, nullptr, 0},
    {"MFR_SPECIFIC_07 QP7140-GATE_MASK", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_08 QP7140-ALERT_MASK", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_09 QP7140-DEVICE_SETUP", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_10 QP7140-BLOCK_READ", nullptr, PMBusTraceBlockRead, 12},
    {"MFR_SPECIFIC_11 QP7140-SAMPLES_FOR_AVG", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_12 QP7140-READ_AVG_VIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_13 QP7140-READ_AVG_VOUT", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_14 QP7140-READ_AVG_IIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_15 QP7140-READ_AVG_PIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_16 QP7140-BLACK_BOX_READ", nullptr, PMBusTraceBlockRead, 12},
    {"MFR_SPECIFIC_17 QP7140-READ_DIAGNOSTIC_WORD", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_18 QP7140-AVG_BLOCK_READ", nullptr, PMBusTraceBlockRead, 12},
};
// The position in the array is the command code less 0xD0, so entry 6 is 0xD6 and the last of
// these 19 is 0xE2. Inserting or removing a row in the middle would shift each later name to the
// wrong command.
const PMBusTraceCommandEntry trace_chip_QP7140I[19] = {
    {"MFR_SPECIFIC_00 QP7140I-READ_AUX", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_01 QP7140I-MFR_READ_IIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_02 QP7140I-MFR_READ_PIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_03 QP7140I-MFR_IIN_OC_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_04 QP7140I-MFR_PIN_OP_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_05 QP7140I-READ_PIN_PEAK", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_06 QP7140I-CLEAR_PIN_PEAK", PMBusTraceSendByte, nullptr, 0},
    {"MFR_SPECIFIC_07 QP7140I-GATE_MASK", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_08 QP7140I-ALERT_MASK", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_09 QP7140I-DEVICE_SETUP", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_10 QP7140I-BLOCK_READ", nullptr, PMBusTraceBlockRead, 12},
    {"MFR_SPECIFIC_11 QP7140I-SAMPLES_FOR_AVG", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_12 QP7140I-READ_AVG_VIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_13 QP7140I-READ_AVG_VOUT", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_14 QP7140I-READ_AVG_IIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_15 QP7140I-READ_AVG_PIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_16 QP7140I-BLACK_BOX_READ", nullptr, PMBusTraceBlockRead, 12},
    {"MFR_SPECIFIC_17 QP7140I-READ_DIAGNOSTIC_WORD", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_18 QP7140I-AVG_BLOCK_READ", nullptr, PMBusTraceBlockRead, 12},
};
// Covers 0xD0 to 0xE2 with the same printers as QP7140. A null write printer marks a register
// whose writes are traced in the generic form, and a null read printer one that prints no answer
// line.
const PMBusTraceCommandEntry trace_chip_QP7240[19] = {
    {"MFR_SPECIFIC_00 QP7240-READ_VAUX", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_01 QP7240-MFR_READ_IIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_02 QP7240-MFR_READ_PIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_03 QP7240-MFR_IIN_OC_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_04 QP7240-MFR_PIN_OP_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_05 QP7240-READ_PIN_PEAK", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_06 QP7240-CLEAR_PIN_PEAK", PMBusTraceSendByte, nullptr, 0},
    {"MFR_SPECIFIC_07 QP7240-GATE_MASK", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_08 QP7240-ALERT_MASK", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_09 QP7240-DEVICE_SETUP", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_10 QP7240-BLOCK_READ", nullptr, PMBusTraceBlockRead, 12},
    {"MFR_SPECIFIC_11 QP7240-SAMPLES_FOR_AVG", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_12 QP7240-READ_AVG_VIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_13 QP7240-READ_AVG_VOUT", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_14 QP7240-READ_AVG_IIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_15 QP7240-READ_AVG_PIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_16 QP7240-BLACK_BOX_READ", nullptr, PMBusTraceBlockRead, 12},
    {"MFR_SPECIFIC_17 QP7240-DIAGNOSTIC_WORD_READ", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_18 QP7240-AVG_BLOCK_READ", nullptr, PMBusTraceBlockRead, 12},
};
// Matches the QP7240 rows apart from the chip name in the text. Each chip has its own rows because
// the chip name is part of the printed command name.
const PMBusTraceCommandEntry trace_chip_QP7250[19] = {
    {"MFR_SPECIFIC_00 QP7250-READ_VAUX", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_01 QP7250-MFR_READ_IIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_02 QP7250-MFR_READ_PIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_03 QP7250-MFR_IIN_OC_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_04 QP7250-MFR_PIN_OP_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_05 QP7250-READ_PIN_PEAK", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_06 QP7250-CLEAR_PIN_PEAK", PMBusTraceSendByte, nullptr, 0},
    {"MFR_SPECIFIC_07 QP7250-GATE_MASK", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_08 QP7250-ALERT_MASK", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_09 QP7250-DEVICE_SETUP", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_10 QP7250-BLOCK_READ", nullptr, PMBusTraceBlockRead, 12},
    {"MFR_SPECIFIC_11 QP7250-SAMPLES_FOR_AVG", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_12 QP7250-READ_AVG_VIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_13 QP7250-READ_AVG_VOUT", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_14 QP7250-READ_AVG_IIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_15 QP7250-READ_AVG_PIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_16 QP7250-BLACK_BOX_READ", nullptr, PMBusTraceBlockRead, 12},
    {"MFR_SPECIFIC_17 QP7250-DIAGNOSTIC_WORD_READ", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_18 QP7250-AVG_BLOCK_READ", nullptr, PMBusTraceBlockRead, 12},
};
// Goes two commands further than the 19-entry chips, up to 0xE4 for the VAUX warning limits. The
// row for 0xD7 has no printers and must stay, since it keeps ALERT_MASK at 0xD8.
const PMBusTraceCommandEntry trace_chip_QP7310[21] = {
    {"MFR_SPECIFIC_00 QP7310-MFR_READ_VAUX", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_01 QP7310-MFR_READ_IIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_02 QP7310-MFR_READ_PIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_03 QP7310-MFR_IIN_OC_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_04 QP7310-MFR_PIN_OP_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_05 QP7310-MFR_READ_PIN_PEAK", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_06 QP7310-MFR_CLEAR_PIN_PEAK", PMBusTraceSendByte, nullptr, 0},
    {"MFR_SPECIFIC_07", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_08 QP7310-MFR_ALERT_MASK", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_09 QP7310-MFR_DEVICE_SETUP", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_10 QP7310-MFR_BLOCK_READ", nullptr, PMBusTraceBlockRead, 12},
    {"MFR_SPECIFIC_11 QP7310-MFR_SAMPLES_FOR_AVG", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_12 QP7310-MFR_READ_AVG_VIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_13 QP7310-MFR_READ_AVG_VAUX", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_14 QP7310-MFR_READ_AVG_IIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_15 QP7310-MFR_READ_AVG_PIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_16 QP7310-MFR_BLACK_BOX_READ", nullptr, PMBusTraceBlockRead, 12},
    {"MFR_SPECIFIC_17 QP7310-MFR_DIAGNOSTIC_WORD_READ", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_18 QP7310-MFR_AVG_BLOCK_READ", nullptr, PMBusTraceBlockRead, 12},
    {"MFR_SPECIFIC_19 QP7310-MFR_VAUX_OV_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_20 QP7310-MFR_VAUX_UV_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
};
// Covers 0xD0 to 0xE2. The block reads at 0xDA, 0xE0 and 0xE2 are dumped byte by byte, so the
// values inside them are not split into fields.
const PMBusTraceCommandEntry trace_chip_QP7320[19] = {
    {"MFR_SPECIFIC_00 QP7320-READ_AUX", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_01 QP7320-MFR_READ_IIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_02 QP7320-MFR_READ_PIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_03 QP7320-MFR_IIN_OC_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_04 QP7320-MFR_PIN_OP_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_05 QP7320-READ_PIN_PEAK", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_06 QP7320-CLEAR_PIN_PEAK", PMBusTraceSendByte, nullptr, 0},
    {"MFR_SPECIFIC_07 QP7320-GATE_MASK", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_08 QP7320-ALERT_MASK", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_09 QP7320-DEVICE_SETUP", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_10 QP7320-BLOCK_READ", nullptr, PMBusTraceBlockRead, 12},
    {"MFR_SPECIFIC_11 QP7320-SAMPLES_FOR_AVG", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_12 QP7320-READ_AVG_VIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_13 QP7320-READ_AVG_VOUT", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_14 QP7320-READ_AVG_IIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_15 QP7320-READ_AVG_PIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_16 QP7320-BLACK_BOX_READ", nullptr, PMBusTraceBlockRead, 12},
    {"MFR_SPECIFIC_17 QP7320-DIAGNOSTIC_WORD_READ", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_18 QP7320-AVG_BLOCK_READ", nullptr, PMBusTraceBlockRead, 12},
};
// Runs from 0xD0 to 0xF4 (0xD0 + 36). Unlike the 19-entry chips it has SAMPLES_FOR_AVG at 0xDB as
// a word. With the byte printer the second byte of the value would not appear as data. 0xD7 is a
// placeholder row.
const PMBusTraceCommandEntry trace_chip_QP7410[37] = {
    {"MFR_SPECIFIC_00 QP7410-READ_AUX", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_01 QP7410-MFR_READ_IIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_02 QP7410-MFR_READ_PIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_03 QP7410-MFR_IIN_OC_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_04 QP7410-MFR_PIN_OP_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_05 QP7410-READ_PIN_PEAK", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_06 QP7410-CLEAR_PIN_PEAK", PMBusTraceSendByte, nullptr, 0},
    {"MFR_SPECIFIC_07", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_08 QP7410-ALERT_MASK", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_09 QP7410-DEVICE_SETUP", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_10 QP7410-BLOCK_READ", nullptr, PMBusTraceBlockRead, 12},
    {"MFR_SPECIFIC_11 QP7410-SAMPLES_FOR_AVG", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_12 QP7410-READ_AVG_VIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_13 QP7410-READ_AVG_VOUT", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_14 QP7410-READ_AVG_IIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_15 QP7410-READ_AVG_PIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_16 QP7410-BLACK_BOX_READ", nullptr, PMBusTraceBlockRead, 12},
    {"MFR_SPECIFIC_17 QP7410-READ_DIAGNOSTIC_WORD", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_18 QP7410-AVG_BLOCK_READ", nullptr, PMBusTraceBlockRead, 12},
    {"MFR_SPECIFIC_19 QP7410-CONVERSION_MODE", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_20 QP7410-MFR_SPECIFIC_PWR_CONFIG", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_21 QP7410-READ_VOUT_MAX", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_22 QP7410-READ_VOUT_MIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_23 QP7410-GPIO_MASK", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_24 QP7410-GPIO_CONFIG", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_25 QP7410-WARN_OL_DATA_CONFIG", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_26 QP7410-MFR_READ_SHUNT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_27 QP7410-OP_OL", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_28 QP7410-OC_OL", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_29 QP7410-VIN_UV_OV_FAULT_RESPONSE", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_30 QP7410-AUX_SERIAL_ENABLE", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_31 QP7410-MFR_NON_VOLATILE_WRITE_PROTECT", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_32 QP7410-VIN_OV_FAULT_HYST", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_33 QP7410-VIN_UV_FAULT_HYST", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_34 QP7410-ISENSE_HYSTERETIC_COMP_LOW_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_35 QP7410-ISENSE_HYSTERETIC_COMP_HIGH_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_36 QP7410-ISENSE_HYSTERETIC_COMP_STATUS", nullptr, PMBusTraceReadByte, 1},
};
// The same commands, printers and sizes as QP7410 with the other chip name. A change to a register
// that both chips share has to be made in both arrays.
const PMBusTraceCommandEntry trace_chip_QP7420[37] = {
    {"MFR_SPECIFIC_00 QP7420-READ_AUX", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_01 QP7420-MFR_READ_IIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_02 QP7420-MFR_READ_PIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_03 QP7420-MFR_IIN_OC_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_04 QP7420-MFR_PIN_OP_WARN_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_05 QP7420-READ_PIN_PEAK", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_06 QP7420-CLEAR_PIN_PEAK", PMBusTraceSendByte, nullptr, 0},
    {"MFR_SPECIFIC_07", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_08 QP7420-ALERT_MASK", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_09 QP7420-DEVICE_SETUP", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_10 QP7420-BLOCK_READ", nullptr, PMBusTraceBlockRead, 12},
    {"MFR_SPECIFIC_11 QP7420-SAMPLES_FOR_AVG", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_12 QP7420-READ_AVG_VIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_13 QP7420-READ_AVG_VOUT", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_14 QP7420-READ_AVG_IIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_15 QP7420-READ_AVG_PIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_16 QP7420-BLACK_BOX_READ", nullptr, PMBusTraceBlockRead, 12},
    {"MFR_SPECIFIC_17 QP7420-READ_DIAGNOSTIC_WORD", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_18 QP7420-AVG_BLOCK_READ", nullptr, PMBusTraceBlockRead, 12},
    {"MFR_SPECIFIC_19 QP7420-CONVERSION_MODE", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_20 QP7420-MFR_SPECIFIC_PWR_CONFIG", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_21 QP7420-READ_VOUT_MAX", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_22 QP7420-READ_VOUT_MIN", nullptr, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_23 QP7420-GPIO_MASK", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_24 QP7420-GPIO_CONFIG", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_25 QP7420-WARN_OL_DATA_CONFIG", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_26 QP7420-MFR_READ_SHUNT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_27 QP7420-OP_OL", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_28 QP7420-OC_OL", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_29 QP7420-VIN_UV_OV_FAULT_RESPONSE", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_30 QP7420-AUX_SERIAL_ENABLE", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_31 QP7420-MFR_NON_VOLATILE_WRITE_PROTECT", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_32 QP7420-VIN_OV_FAULT_HYST", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_33 QP7420-VIN_UV_FAULT_HYST", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_34 QP7420-ISENSE_HYSTERETIC_COMP_LOW_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_35 QP7420-ISENSE_HYSTERETIC_COMP_HIGH_LIMIT", PMBusTraceWriteWord, PMBusTraceReadWord, 2},
    {"MFR_SPECIFIC_36 QP7420-ISENSE_HYSTERETIC_COMP_STATUS", nullptr, PMBusTraceReadByte, 1},
};
// Reaches up to 0xFC (0xD0 + 44) for DEVICE_CODE. The plain rows for 0xE0 to 0xEF and 0xF2 to 0xFB
// have no printers and just hold the positions, so that SLOPE-COMPENSATION lands on 0xF0 and
// DEVICE_CODE on 0xFC. These are the codes the QP7630 accessors use.
const PMBusTraceCommandEntry trace_chip_QP7630[45] = {
    {"MFR_SPECIFIC_00 QP7630-USER_DATA_BYTE_00", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_01 QP7630-USER_DATA_BYTE_01", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_02 QP7630-PIN_CONFIG_00", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_03 QP7630-PIN_CONFIG_01", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_04 QP7630-SEQUENCE_CONFIG", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_05 QP7630-SEQUENCE_ORDER", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_06 QP7630-IOUT_MODE", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_07 QP7630-FREQUENCY_PHASE", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_08 QP7630-VREF_COMMAND", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_09 QP7630-IOUT_MAX", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_10 QP7630-USER_RAM_00", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_11 QP7630-SOFT_RESET", PMBusTraceSendByte, nullptr, 0},
    {"MFR_SPECIFIC_12 QP7630-RESET_DELAY", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_13 QP7630-TON_TOFF_DELAY", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_14 QP7630-TON_TRANSITION_RATE", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_15 QP7630-VREF_TRANSITION_RATE", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_16", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_17", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_18", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_19", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_20", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_21", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_22", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_23", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_24", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_25", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_26", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_27", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_28", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_29", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_30", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_31", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_32 QP7630-SLOPE-COMPENSATION", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_33 QP7630-ISENSE_GAIN", PMBusTraceWriteByte, PMBusTraceReadByte, 1},
    {"MFR_SPECIFIC_34", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_35", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_36", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_37", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_38", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_39", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_40", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_41", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_42", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_43", nullptr, nullptr, -2},
    {"MFR_SPECIFIC_44 QP7630-DEVICE_CODE", nullptr, PMBusTraceReadWord, 2},
};

// Taking the array by reference keeps its length N, so sizeof chip below covers all rows and not
// just a pointer. One body thus serves arrays of 19, 21, 37 and 45 entries.
template <size_t N>
void load_chip(PMBusTraceCommandEntry *table, const PMBusTraceCommandEntry (&chip)[N])
{
    // Copies over the entries from 0xD0 on and leaves the rest as it was. An array may have at
    // most 48 rows (0x100 - 0xD0). Loading a 19-entry chip over QP7410 would leave QP7410 names at
    // 0xE3 to 0xF4, so a chip belongs on a fresh default table.
    if (table)
        memcpy(table + 0xD0, chip, sizeof chip);
}

// Ties a device name to the function that loads its manufacturer commands. PMBusTraceSelectChip
// walks these pairs.
struct ChipTable {
    // Compared in full and case by case, so it must be spelled as callers pass it.
    const char *name;
    // A loader per chip hides the differing array lengths behind one signature, which lets the
    // list hold all of them.
    void (*load)(PMBusTraceCommandEntry *table);
};

// A new chip needs its rows, a loader function and a line here; without the line its name is
// reported as unknown. The order does not matter, because names are compared whole and QP7140 does
// not match QP7140I.
const ChipTable chip_tables[] = {
    {"QP7140", PMBusTraceLoadChip_QP7140}, {"QP7140I", PMBusTraceLoadChip_QP7140I},
    {"QP7410", PMBusTraceLoadChip_QP7410}, {"QP7420", PMBusTraceLoadChip_QP7420},
    {"QP7310", PMBusTraceLoadChip_QP7310}, {"QP7630", PMBusTraceLoadChip_QP7630},
    {"QP7320", PMBusTraceLoadChip_QP7320}, {"QP7240", PMBusTraceLoadChip_QP7240},
    {"QP7250", PMBusTraceLoadChip_QP7250},
};

// Gives the decoder its own copy of the device name, so the caller's string may go away
// afterwards. It is allocated with malloc and released with free in PMBusTraceClose.
char *copy_text(const char *text)
{
    // No name is a normal case: the decoder then starts without a device, and PMBusTraceSetDevice
    // can name it later.
    if (!text)
        return nullptr;
    // One more than strlen, so that the copy below takes the terminator along.
    const size_t n = strlen(text) + 1;
    char *copy = static_cast<char *>(malloc(n));
    if (copy)
        memcpy(copy, text, n);
    // Null when the memory ran out, which looks the same to the caller as having no name.
    return copy;
}

}  // namespace

// Replaces 0xD0 to 0xE2 in a table of 256 entries. As with the other loaders, a null table is
// ignored by load_chip.
void PMBusTraceLoadChip_QP7140(PMBusTraceCommandEntry *table) { load_chip(table, trace_chip_QP7140); }
void PMBusTraceLoadChip_QP7140I(PMBusTraceCommandEntry *table) { load_chip(table, trace_chip_QP7140I); }
void PMBusTraceLoadChip_QP7240(PMBusTraceCommandEntry *table) { load_chip(table, trace_chip_QP7240); }
void PMBusTraceLoadChip_QP7250(PMBusTraceCommandEntry *table) { load_chip(table, trace_chip_QP7250); }
// Replaces 0xD0 to 0xE4.
void PMBusTraceLoadChip_QP7310(PMBusTraceCommandEntry *table) { load_chip(table, trace_chip_QP7310); }
void PMBusTraceLoadChip_QP7320(PMBusTraceCommandEntry *table) { load_chip(table, trace_chip_QP7320); }
// Replaces 0xD0 to 0xF4, as the QP7420 loader does.
void PMBusTraceLoadChip_QP7410(PMBusTraceCommandEntry *table) { load_chip(table, trace_chip_QP7410); }
void PMBusTraceLoadChip_QP7420(PMBusTraceCommandEntry *table) { load_chip(table, trace_chip_QP7420); }
// Replaces 0xD0 to 0xFC. The codes 0xFD to 0xFF keep their standard names with each of the chips.
void PMBusTraceLoadChip_QP7630(PMBusTraceCommandEntry *table) { load_chip(table, trace_chip_QP7630); }

// Returns 0 when the name was found and its commands are loaded, and -1 for a null argument or an
// unknown name. In both failure cases the table is unchanged.
int PMBusTraceSelectChip(PMBusTraceCommandEntry *table, const char *device_name)
{
    if (!table || !device_name)
        return -1;
    for (const ChipTable &chip : chip_tables) {
        // An exact match is needed: "qp7140" or a name with a trailing space counts as unknown.
        if (strcmp(device_name, chip.name) == 0) {
            chip.load(table);
            return 0;
        }
    }
    return -1;
}

// Gives each decoder a private, writable copy of the default table, because a chip's rows are
// written over part of it. The caller owns the result and releases it with free; the names inside
// are string literals and are not freed.
PMBusTraceCommandEntry *PMBusTraceNewCommandTable(const char *device_name)
{
    PMBusTraceCommandEntry *table = static_cast<PMBusTraceCommandEntry *>(malloc(sizeof default_table));
    if (!table)
        return nullptr;
    // The whole table is copied before the chip is applied; in the other order the default rows
    // would wipe out the chip's.
    memcpy(table, default_table, sizeof default_table);
    // The result is ignored: with an unknown device the table keeps the plain MFR_SPECIFIC names
    // and tracing still works.
    if (device_name)
        PMBusTraceSelectChip(table, device_name);
    return table;
}

// Builds a decoder with its own name copy and command table. The descriptor is stored, not
// duplicated. When null is returned it has not been closed and still belongs to the caller.
PMBusTrafficDecoder *PMBusTraceCreate(int flag, const char *device_name, int fd)
{
    // Zeroed memory makes the pointers null from the start, and free accepts null.
    PMBusTrafficDecoder *decoder = static_cast<PMBusTrafficDecoder *>(calloc(1, sizeof(PMBusTrafficDecoder)));
    if (!decoder)
        return nullptr;
    decoder->flag = flag;
    decoder->device_name = copy_text(device_name);
    // The first transaction is number 0.
    decoder->counter = 0;
    decoder->fd = fd;
    // The chip's commands are applied right here when a name is given, so PMBusTraceSetDevice is
    // meant for decoders created without one.
    decoder->table = PMBusTraceNewCommandTable(device_name);
    // A decoder without a table would be useless, as the prefix and both dispatchers index it
    // without a test. What was built so far is released and creation fails as a whole.
    if (!decoder->table) {
        free(decoder->device_name);
        free(decoder);
        return nullptr;
    }
    return decoder;
}

// Names the device of a decoder that was created without one. Returns 0 when the chip is known, -1
// for a null argument or an unknown chip, and -2 when a name is already set.
int PMBusTraceSetDevice(PMBusTrafficDecoder *decoder, const char *device_name)
{
    if (!decoder || !device_name)
        return -1;
    // A second chip is refused because its rows would be laid over the first chip's, and a shorter
    // set would leave some of the old names behind.
    if (decoder->device_name)
        return -2;
    // The name is kept even when the chip turns out to be unknown below, so a further call then
    // returns -2.
    decoder->device_name = copy_text(device_name);
    return PMBusTraceSelectChip(decoder->table, device_name);
}

// Ends the decoder and releases everything PMBusTraceCreate allocated. The pointer must not be
// used afterwards; null is accepted and does nothing.
void PMBusTraceClose(PMBusTrafficDecoder *decoder, int keep_fd)
{
    if (!decoder)
        return;
    // With keep_fd at 0 the descriptor is closed along with the decoder. A caller that goes on
    // using it, for example standard error, has to pass a nonzero value.
    if (!keep_fd)
        close(decoder->fd);
    // Name and table are reached through the decoder, so they are released before it.
    free(decoder->device_name);
    free(decoder->table);
    free(decoder);
}

// Entry point for a traced write: the first byte picks the table entry, whose printer writes the
// line. Returns 0 when a printer was found or the packet was empty, and -1 for a null decoder or a
// command without a write printer.
int PMBusTraceWrite(PMBusTrafficDecoder *decoder, uint8_t address, int length, const uint8_t *bytes,
                    const char *label, const char *suffix, int acknowledged, int stop, int pec)
{
    if (!decoder)
        return -1;
    int result = 0;
    // An empty packet has no command code to look up: it is counted but prints nothing.
    if (length > 0 && bytes) {
        // The command byte is the index itself; its range of 0 to 255 covers the table exactly.
        const PMBusTraceCommandEntry &entry = decoder->table[bytes[0]];
        // For 0x03 the default table leads to PMBusTraceSendByte. 0xD0 has no printer there and
        // takes the generic branch until a chip that defines one, such as QP7630, is loaded.
        if (entry.write_printer) {
            entry.write_printer(decoder, address, length, bytes, label, suffix, acknowledged, stop, pec);
        } else {
            PMBusTraceGeneric(decoder, address, 'W', length, bytes, label, suffix, acknowledged, stop, pec);
            // The line has been printed all the same; -1 tells the caller that the command was
            // shown without its data.
            result = -1;
        }
    }
    // Advanced after printing, so the line carries the number the transaction started with.
    decoder->counter++;
    return result;
}

// Entry point for a traced read, which is shown as two lines: the write part with the command,
// then the answer. Both carry the same number, because the counter moves on just once at the end.
int PMBusTraceRead(PMBusTrafficDecoder *decoder, uint8_t address, int write_length, const uint8_t *write_bytes,
                   int read_length, const uint8_t *read_bytes, const char *label, const char *suffix,
                   int acknowledged, int stop, int pec)
{
    if (!decoder)
        return -1;
    if (write_length > 0 && write_bytes) {
        // A one-byte write part is shown as acknowledged and without a stop, since the transaction
        // goes on with the answer. The caller's acknowledged and stop values then appear on the
        // answer line.
        if (write_length == 1)
            PMBusTraceSendByte(decoder, address, write_length, write_bytes, label, suffix, 1, 0, 0);
        else
            PMBusTraceBlockWrite(decoder, address, write_length, write_bytes, label, suffix, acknowledged, 0, pec);
        // The answer is formatted by the command that was sent, since the bytes read do not say
        // whether they are a byte, a word or a block.
        const PMBusTraceCommandEntry &entry = decoder->table[write_bytes[0]];
        // The printer gets the write part too but does not print it again. For a command without a
        // read printer the trace shows the command line alone.
        if (entry.read_printer)
            entry.read_printer(decoder, address, write_length, write_bytes, read_length, read_bytes, label, suffix,
                               acknowledged, stop, pec);
    }
    // A read without a write part prints nothing but is counted, just as an empty write is, so the
    // numbers keep step with the bus transactions.
    decoder->counter++;
    return 0;
}
