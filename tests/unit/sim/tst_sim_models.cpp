// The chip models on their own: identification, registers, telemetry codes that convert back to
// the operating point with the program's coefficients, status bits, alert and power-good lines,
// output control, peak power and input energy.
#include "sim_board.h"
#include "sim_control.h"

#include <QtTest>

#include <cmath>

using hvnsim::Board;

namespace {

// The status starts as all ones, a value no check here expects, so a reply that was never filled
// in cannot pass for success, which is 0. For block reads, data keeps the leading count byte as
// the chip sent it.
struct Reply {
    uint32_t status = 0xFFFFFFFF;
    std::vector<uint8_t> data;
};

// Runs one request on the board: the bytes of w are written first and, with read set, a read phase
// follows. The status packs both phases: the low byte tells how the write went and the next byte
// how the read went. A refusal in both is therefore I2C_DATA_NACK | I2C_DATA_NACK << 8.
Reply xfer(Board &b, int addr, std::vector<uint8_t> w, bool read)
{
    Reply r;
    r.status = b.transfer(0, uint8_t(addr), w.data(), w.size(), read, r.data);
    return r;
}

// Decodes a two-byte reply, low byte first: 0x22, 0x03 gives 0x0322. With isSigned, 0xFF38 becomes
// -200 instead of 65336.
int word(const Reply &r, bool isSigned = false)
{
    // INT32_MIN lies outside everything 16 bits can hold, signed or not, so a reply of the wrong
    // length fails a comparison with a register value instead of looking like a reading.
    if (r.data.size() != 2)
        return INT32_MIN;
    const int v = r.data[0] | (r.data[1] << 8);
    return isSigned ? int(int16_t(uint16_t(v))) : v;
}

// Unpacks a block reply whose first byte counts the bytes after it: 3, 'K', 'R', 'B' gives "KRB".
QString text(const Reply &r)
{
    // The empty check has to come first, because data[0] is read right after it. The marker text
    // matches no expected string, so a wrong count shows up in the failure message.
    if (r.data.empty() || r.data[0] != r.data.size() - 1)
        return QStringLiteral("<bad block>");
    return QString::fromLatin1(reinterpret_cast<const char *>(r.data.data() + 1), int(r.data.size() - 1));
}

// The DIRECT fit the program runs over a real range and a code range (largest power of ten
// that keeps m and b in 16 bits, rounded half away from zero).
struct Coeff {
    // A code stands for (code * 10^-R - b) / m. An m of 0 means that no fit was found, and it must
    // be ruled out before dividing.
    int m = 0, b = 0, R = 0;
};

// Draws the line through (rmin, cmin) and (rmax, cmax) and scales it by a power of ten. For the
// QP7140 input voltage the slope is 1 / 0.004531 = 220.7 codes per volt; 10^3 gives 220700, too
// large for 16 bits, so 10^2 is taken: m = 22070, b = -100 * 0.081558 * 220.7 = -1800, R = -2.
Coeff fit(double rmin, double rmax, int cmin, int cmax)
{
    const double slope = (cmax - cmin) / (rmax - rmin);
    // The offset is worked out from single-precision values of the slope and of rmin, while m uses
    // the double slope. Using doubles throughout could move the rounded b by one.
    const float slopeF = float(slope);
    // Going from the largest power down makes the first hit the most precise one. Both m and b
    // must fit: a large offset can rule out a power that the slope alone would allow.
    for (int k = 3; k >= -4; --k) {
        const double m = std::pow(10.0, k) * slope;
        if (m > 32767 || m < -32768)
            continue;
        const double b = std::pow(10.0, k) * (cmin - double(float(rmin)) * slopeF);
        if (b > 32767 || b < -32768)
            continue;
        // R is the negated power of ten, since it belongs to the direction from real value to
        // code.
        return {int(std::round(m)), int(std::round(b)), -k};
    }
    // All members are zero here; the caller recognises the failure by m == 0.
    return {};
}

// Inverse of the fit. With {22070, -1800, -2}, code 2630 gives (263000 + 1800) / 22070 = 11.998.
// The code must already carry its sign, and c.m must not be 0.
double toReal(const Coeff &c, int code)
{
    return (code * std::pow(10.0, -c.R) - c.b) / c.m;
}

// Sets the operating point of the chip at 0x40 through the control line, as a test of a running
// simulator would.
std::vector<std::string> runOp(Board &b, const QString &assignments)
{
    // Returns the lines of the answer, the last of which is the verdict; callers compare back()
    // with "OK". The address is fixed, so the board needs a chip at 0x40.
    return hvnsim::runControl(b, ("OP 0x40 " + assignments).toStdString());
}

// Eight chips, one of each model, at consecutive addresses. boardLayoutRefusals counts on exactly
// eight.
const char *const kAll = "QP7140@0x40,QP7140I@0x41,QP7240@0x42,QP7250@0x43,"
                         "QP7310@0x44,QP7320@0x45,QP7410@0x46,QP7420@0x47";

} // namespace

// Qt Test calls the private slots by name and feeds each test the rows of the slot with the same
// name plus _data, so the two names must be changed together. Each test builds its own Board,
// which keeps registers, faults and operating points from carrying over from one test or row to
// the next.
class TestSimModels : public QObject {
    Q_OBJECT
private slots:
    void identification_data();
    void identification();
    void registerKeepsWrite_data();
    void registerKeepsWrite();
    void firstGenTelemetry_data();
    void firstGenTelemetry();
    void firstGenMatchesWorkedCoefficients();
    void upperCurrentSettingFromDeviceSetup();
    void currentSettingBitsPerChip_data();
    void currentSettingBitsPerChip();
    void secondGenTelemetry_data();
    void secondGenTelemetry();
    void coefficientsForEveryCommandThePageAsks();
    void coefficientsRefusals();
    void commandsOutsideTheChipAreNacked_data();
    void commandsOutsideTheChipAreNacked();
    void telemetryBlockMatchesSingleReads();
    void unsupportedStatusBitsReadZero_data();
    void unsupportedStatusBitsReadZero();
    void faultsLatchAlertAndMask();
    void resetInjectedBeforeARequest();
    void outputOffDropsOutput();
    void peakPowerHoldsUntilCleared();
    void energyAccumulatesWithRollover();
    void userStoreRestores();
    void boardLayoutRefusals_data();
    void boardLayoutRefusals();
};

void TestSimModels::identification_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("rev");
    const char *const models[] = {"QP7140", "QP7140I", "QP7240", "QP7250", "QP7310", "QP7320", "QP7410", "QP7420"};
    // An unflagged layout must give the texts in reading order, while the row with ":rev" below
    // expects the same three texts back to front: "QP7140" as "0417PQ", "KRB" as "BRK" and "A0" as
    // "0A".
    for (const char *m : models)
        QTest::newRow(m) << QString("%1@0x40").arg(m) << QString(m) << "KRB" << "A0";
    // Byte-reversed texts, as the library must correct them.
    QTest::newRow("QP7140 reversed") << "QP7140@0x40:rev" << "0417PQ" << "BRK" << "0A";
}

void TestSimModels::identification()
{
    QFETCH(QString, layout);
    QFETCH(QString, model);
    QFETCH(QString, id);
    QFETCH(QString, rev);
    Board b;
    std::string err;
    QVERIFY(b.configure(layout.toStdString(), &err));
    // All three reads are done before any check, and the statuses are compared before the texts,
    // so a refused command is reported as such and not as a bad block.
    const Reply m = xfer(b, 0x40, {0x9A}, true), i = xfer(b, 0x40, {0x99}, true), r = xfer(b, 0x40, {0x9B}, true);
    QCOMPARE(m.status, 0u);
    QCOMPARE(i.status, 0u);
    QCOMPARE(r.status, 0u);
    QCOMPARE(text(m), model);
    QCOMPARE(text(i), id);
    QCOMPARE(text(r), rev);
}

// The two bytes of each word value differ, so a register that swapped them would be noticed.
// 0xFF38 also checks that a limit with its top bit set comes back unchanged.
void TestSimModels::registerKeepsWrite_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("value");
    QTest::newRow("QP7140 VIN_OV_WARN_LIMIT") << "QP7140" << 0x57 << 2 << 0x0ABC;
    QTest::newRow("QP7140 OT_WARN_LIMIT negative") << "QP7140" << 0x51 << 2 << 0xFF38;
    QTest::newRow("QP7140 GATE_MASK") << "QP7140" << 0xD7 << 1 << 0xA5;
    QTest::newRow("QP7140I IIN_OC_WARN_LIMIT") << "QP7140I" << 0x5D << 2 << 0x0123;
    QTest::newRow("QP7240 DEVICE_SETUP") << "QP7240" << 0xD9 << 1 << 0x58;
    QTest::newRow("QP7250 ALERT_MASK") << "QP7250" << 0xD8 << 2 << 0x8001;
    QTest::newRow("QP7310 aux OV warning") << "QP7310" << 0xE3 << 2 << 0x0777;
    QTest::newRow("QP7320 VOUT_UV_WARN_LIMIT") << "QP7320" << 0x43 << 2 << 0x0321;
    QTest::newRow("QP7410 POWER_GOOD_ON") << "QP7410" << 0x5E << 2 << 0x0456;
    QTest::newRow("QP7410 GPIO_CONFIG") << "QP7410" << 0xE8 << 1 << 0x3C;
    QTest::newRow("QP7420 SAMPLES_FOR_AVG word") << "QP7420" << 0xDB << 2 << 0x0102;
    QTest::newRow("QP7420 OC_OL") << "QP7420" << 0xEC << 2 << 0x1234;
}

void TestSimModels::registerKeepsWrite()
{
    QFETCH(QString, model);
    QFETCH(int, code);
    QFETCH(int, size);
    QFETCH(int, value);
    Board b;
    std::string err;
    QVERIFY(b.configure(model.toStdString() + "@0x50", &err));
    std::vector<uint8_t> w = {uint8_t(code), uint8_t(value & 0xFF)};
    // Words travel low byte first: 0x0ABC for command 0x57 is sent as 57 BC 0A. A one-byte
    // register gets only the command and the low byte.
    if (size == 2)
        w.push_back(uint8_t(value >> 8));
    QCOMPARE(xfer(b, 0x50, w, false).status, 0u);
    const Reply r = xfer(b, 0x50, {uint8_t(code)}, true);
    QCOMPARE(r.status, 0u);
    QCOMPARE(int(r.data.size()), size);
    // One-byte registers are compared directly, because word() accepts nothing but two bytes. The
    // size check above is what makes data[0] valid here.
    QCOMPARE(size == 2 ? word(r) : int(r.data[0]), value);
    // A write of the wrong length is refused and leaves the register alone.
    std::vector<uint8_t> wrong = w;
    // One byte too many: three data bytes for a word register, two for a byte register. The
    // leading bytes are still the valid value, so only the length can be the reason for the
    // refusal.
    wrong.push_back(0x77);
    QCOMPARE(xfer(b, 0x50, wrong, false).status, uint32_t(hvnsim::I2C_DATA_NACK));
    const Reply again = xfer(b, 0x50, {uint8_t(code)}, true);
    QCOMPARE(size == 2 ? word(again) : int(again.data[0]), value);
}

// Each row gives the straight line of one reading (real value at code 0 and step per code), the
// operating point to set and the value that must come back. firstGenTelemetry turns the line into
// coefficients with fit().
void TestSimModels::firstGenTelemetry_data()
{
    // Real value at code 0 and per code of each quantity, at Rs = 1 milliohm and the lower
    // current setting, as the pages derive them from the chips' scale constants.
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("real0");
    QTest::addColumn<double>("lsb");
    QTest::addColumn<bool>("isSigned");
    QTest::addColumn<QString>("op");
    QTest::addColumn<double>("expected");
    const QString op = "vin=12 iload=5 rsense=1 temp=35 vaux=0.8";
    // 12 V times 5 A. The power rows expect this product of the operating point; power is not an
    // input of its own.
    const double p = 60.0;
    // QP7140 (and QP7140I): VIN, IIN, PIN, TEMP, AUX, VOUT.
    const double pl7140 = 4096 * 0.004531 * 0.00732;
    QTest::newRow("QP7140 VIN") << "QP7140" << 0x88 << 0.081558 << 0.004531 << false << op << 12.0;
    QTest::newRow("QP7140 IIN") << "QP7140" << 0xD1 << 0.38064 << 0.00732 << false << op << 5.0;
    // One power step is 4096 voltage steps times one current step, about 0.1359 W, and code 0
    // stands for 33 such steps. This gives the m of 736 and b of -3300 that
    // firstGenMatchesWorkedCoefficients uses.
    QTest::newRow("QP7140 PIN") << "QP7140" << 0xD2 << 33 * pl7140 << pl7140 << false << op << p;
    QTest::newRow("QP7140 TEMP") << "QP7140" << 0x8D << 0.0 << 0.0625 << true << op << 35.0;
    // Only the temperature is given here. At 0.0625 degrees per code, -20 is code -320, which
    // reads right only if the word is taken as signed.
    QTest::newRow("QP7140 TEMP below 0") << "QP7140" << 0x8D << 0.0 << 0.0625 << true << "temp=-20" << -20.0;
    QTest::newRow("QP7140 AUX") << "QP7140" << 0xD0 << 0.000846 << 0.000282 << false << op << 0.8;
    QTest::newRow("QP7140 VOUT") << "QP7140" << 0x8B << 0.081558 << 0.004531 << false << op << 12.0;
    QTest::newRow("QP7140I READ_IIN") << "QP7140I" << 0x89 << 0.38064 << 0.00732 << false << op << 5.0;
    QTest::newRow("QP7140I READ_PIN") << "QP7140I" << 0x97 << 33 * pl7140 << pl7140 << false << op << p;
    QTest::newRow("QP7140I avg IIN") << "QP7140I" << 0xDE << 0.38064 << 0.00732 << false << op << 5.0;
    // QP7240 and QP7250: current and power scale with 3 mV over Rs, so x3 at 1 milliohm.
    const double pl7240 = 4096 * 0.0218 * 0.0031;
    QTest::newRow("QP7240 VIN") << "QP7240" << 0x88 << 0.3924 << 0.0218 << false << op << 12.0;
    QTest::newRow("QP7240 IIN") << "QP7240" << 0xD1 << 3 * 0.0372 << 3 * 0.0031 << false << op << 5.0;
    QTest::newRow("QP7240 PIN") << "QP7240" << 0xD2 << 3 * 6 * pl7240 << 3 * pl7240 << false << op << p;
    QTest::newRow("QP7240 AUX") << "QP7240" << 0xD0 << 0.0 << 0.000725 << false << op << 0.8;
    // The offset is negative: code 0 stands for -0.186 A, so no current at all reads as code 20
    // (20 * 0.0093 = 0.186).
    QTest::newRow("QP7250 IIN") << "QP7250" << 0xD1 << 3 * -0.062 << 3 * 0.0031 << false << op << 5.0;
    QTest::newRow("QP7250 PIN") << "QP7250" << 0xD2 << 3 * -10 * pl7240 << 3 * pl7240 << false << op << p;
    QTest::newRow("QP7250 VIN") << "QP7250" << 0x88 << 0.109 << 0.0218 << false << op << 12.0;
    // With 2 milliohm the factor is 3 / 2 = 1.5 for both offset and step. The expected current
    // stays 5 A, since the resistor changes only the code and not the real value.
    QTest::newRow("QP7250 IIN at Rs 2") << "QP7250" << 0xD1 << 1.5 * -0.062 << 1.5 * 0.0031 << false
                                        << "iload=5 rsense=2" << 5.0;
    // Monitors.
    QTest::newRow("QP7310 VIN") << "QP7310" << 0x88 << -0.08241286205203731 << 0.006136475208640157 << false << op
                                << 12.0;
    QTest::newRow("QP7310 IIN") << "QP7310" << 0xD1 << 0.13285584 << 0.007248 << false << op << 5.0;
    QTest::newRow("QP7310 PIN") << "QP7310" << 0xD2 << 0.5286311579712779 << 0.18178512997636792 << false << op
                                << p;
    QTest::newRow("QP7310 TEMP") << "QP7310" << 0x8D << 9.177215189873419 << 0.06329113924050633 << true << op
                                 << 35.0;
    // The code range ends near 0.075 V (4095 * 1.83e-5), so the 0.8 V of the shared operating
    // point would not fit; the auxiliary rows of this chip use 0.05 V.
    QTest::newRow("QP7310 AUX") << "QP7310" << 0xD0 << 7.318501170960187e-05 << 1.829625292740047e-05 << false
                                << "vaux=0.05" << 0.05;
    QTest::newRow("QP7310 averaged AUX") << "QP7310" << 0xDD << 7.318501170960187e-05 << 1.829625292740047e-05
                                         << false << "vaux=0.05" << 0.05;
    QTest::newRow("QP7320 IIN") << "QP7320" << 0xD1 << -0.2850183516850184 << 0.0066733400066733405 << false << op
                                << 5.0;
    QTest::newRow("QP7320 VOUT") << "QP7320" << 0x8B << -0.038853917950944214 << 0.021706099413935316 << false
                                 << op << 12.0;
    QTest::newRow("QP7320 PIN") << "QP7320" << 0xD2 << -13.242647678033627 << 0.5926713067505204 << false << op
                                << p;
}

// Sets the operating point through the control line, computes the coefficients from the row's line
// and checks that the chip's codes convert back to the expected value. Noise stays on, unlike in
// the tests that compare exact codes.
void TestSimModels::firstGenTelemetry()
{
    QFETCH(QString, model);
    QFETCH(int, code);
    QFETCH(double, real0);
    QFETCH(double, lsb);
    QFETCH(bool, isSigned);
    QFETCH(QString, op);
    QFETCH(double, expected);
    Board b;
    std::string err;
    QVERIFY(b.configure(model.toStdString() + "@0x40", &err));
    QVERIFY(b.chip(0x40));
    QCOMPARE(QString::fromStdString(runOp(b, op).back()), QStringLiteral("OK"));

    // Signed readings span -4096 to 4095 and unsigned ones 0 to 4095. The fit needs the ends of
    // this range, because its coefficients come from the two end points.
    const int cmin = isSigned ? -4096 : 0, cmax = 4095;
    // The min and max keep the real range ascending even for a negative step, and the codes then
    // swap along with it so that each real end keeps its own code. For the QP7140 input voltage
    // the range is 0.0816 V to 18.636 V against 0 to 4095.
    const Coeff c = fit(std::min(real0 + lsb * cmin, real0 + lsb * cmax),
                        std::max(real0 + lsb * cmin, real0 + lsb * cmax), lsb > 0 ? cmin : cmax,
                        lsb > 0 ? cmax : cmin);
    QVERIFY(c.m != 0);
    // Several readings: each within the noise (1 code) plus rounding of the fit.
    for (int i = 0; i < 5; ++i) {
        const Reply r = xfer(b, 0x40, {uint8_t(code)}, true);
        QCOMPARE(r.status, 0u);
        const double got = toReal(c, word(r, isSigned));
        // Two steps cover noise and rounding of the code; the 0.2 percent covers the rounding of m
        // and b. For 12 V at 4.531 mV per code this allows about 0.033 V.
        QVERIFY2(std::fabs(got - expected) <= 2.0 * std::fabs(lsb) + 0.002 * std::fabs(expected),
                 qPrintable(QString("read %1, expected %2").arg(got).arg(expected)));
    }
}

void TestSimModels::firstGenMatchesWorkedCoefficients()
{
    // The coefficients the QP7140 page ends up with at Rs = 1 milliohm (lower and upper setting).
    Board b;
    std::string err;
    QVERIFY(b.configure("QP7140@0x40", &err));
    // Noise is switched off so that one reading per quantity is enough. The readings follow op()
    // directly, without going through the control line.
    b.chip(0x40)->op().noise = 0;
    b.chip(0x40)->op().rsense = 1.0;
    b.chip(0x40)->op().vin = 12.0;
    b.chip(0x40)->op().iload = 10.0;
    b.chip(0x40)->op().temp = 42.5;
    // The expected power is 12 V times 10 A. The temperature row is the only signed one, which the
    // loop recognises by its command code 0x8D.
    struct {
        int code;
        Coeff c;
        double expected;
    } rows[] = {
        {0x88, {22070, -1800, -2}, 12.0},
        {0xD1, {13661, -5200, -2}, 10.0},
        {0xD2, {736, -3300, -2}, 120.0},
        {0x8D, {16000, 0, -3}, 42.5},
    };
    for (const auto &row : rows) {
        const double got = toReal(row.c, word(xfer(b, 0x40, {uint8_t(row.code)}, true), row.code == 0x8D));
        QVERIFY2(std::fabs(got - row.expected) < 0.01 * row.expected + 0.01,
                 qPrintable(QString("code %1: %2").arg(row.code, 0, 16).arg(got)));
    }
}

// The same 20 A is read under both scales. It is about code 2680 in the lower setting and 1339 in
// the upper one; 1339 decoded with the lower coefficients would give about 10.2 A, far outside the
// 0.05 A allowed.
void TestSimModels::upperCurrentSettingFromDeviceSetup()
{
    // DEVICE_SETUP with "current limit by register" and the upper choice switches the current
    // scale; the upper QP7140 setting converts with m 6852, b -3100, R -2.
    Board b;
    std::string err;
    QVERIFY(b.configure("QP7140@0x40", &err));
    b.chip(0x40)->op().noise = 0;
    b.chip(0x40)->op().rsense = 1.0;
    b.chip(0x40)->op().iload = 20.0;
    const Coeff upper{6852, -3100, -2}, lower{13661, -5200, -2};
    // Nothing has been written to DEVICE_SETUP yet, so this pins down that the chip starts in the
    // lower setting.
    QVERIFY(std::fabs(toReal(lower, word(xfer(b, 0x40, {0xD1}, true))) - 20.0) < 0.05);
    // 0x14 sets both bits: bit 2 hands the choice to the register and bit 4 makes it. The write
    // further down keeps only bit 4, and the scale must fall back.
    QCOMPARE(xfer(b, 0x40, {0xD9, 0x14}, false).status, 0u);
    QVERIFY(std::fabs(toReal(upper, word(xfer(b, 0x40, {0xD1}, true))) - 20.0) < 0.05);
    // Choice bit without "by register": the pin strap (lower setting) decides.
    QCOMPARE(xfer(b, 0x40, {0xD9, 0x10}, false).status, 0u);
    QVERIFY(std::fabs(toReal(lower, word(xfer(b, 0x40, {0xD1}, true))) - 20.0) < 0.05);
}

void TestSimModels::currentSettingBitsPerChip_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("setup");  // DEVICE_SETUP
    QTest::addColumn<bool>("upper");
    // The bits each chip's page writes for its settings: QP7140 and QP7320 list the lower
    // register setting first (bit 4 clear), QP7240 and QP7250 the upper one; the QP7310 has
    // no pin strap and its page leaves bit 2 as the chip holds it.
    QTest::newRow("QP7140 by register, upper") << "QP7140" << 0x14 << true;
    QTest::newRow("QP7140 by register, lower") << "QP7140" << 0x04 << false;
    QTest::newRow("QP7140 pin strap") << "QP7140" << 0x10 << false;
    // Bit 4 works the other way round from the QP7140: with bit 2 set, a clear bit 4 selects the
    // upper setting and a set one the lower.
    QTest::newRow("QP7240 by register, upper") << "QP7240" << 0x04 << true;
    QTest::newRow("QP7240 by register, lower") << "QP7240" << 0x14 << false;
    QTest::newRow("QP7240 pin strap") << "QP7240" << 0x00 << false;
    QTest::newRow("QP7250 by register, upper") << "QP7250" << 0x04 << true;
    QTest::newRow("QP7250 pin strap") << "QP7250" << 0x10 << false;
    // Bit 4 alone decides here: 0x10 is the upper setting although bit 2 is clear, and 0x04 stays
    // in the lower one.
    QTest::newRow("QP7310 upper") << "QP7310" << 0x10 << true;
    QTest::newRow("QP7310 lower") << "QP7310" << 0x04 << false;
    QTest::newRow("QP7320 by register, upper") << "QP7320" << 0x14 << true;
    QTest::newRow("QP7320 pin strap") << "QP7320" << 0x10 << false;
}

// The upper setting's current step is about twice the lower one's: the same load gives about
// half the code.
void TestSimModels::currentSettingBitsPerChip()
{
    QFETCH(QString, model);
    QFETCH(int, setup);
    QFETCH(bool, upper);
    Board b;
    std::string err;
    QVERIFY(b.configure(model.toStdString() + "@0x40", &err));
    b.chip(0x40)->op().noise = 0;
    b.chip(0x40)->op().iload = 4.0;
    // The reading before any write serves as the reference, which relies on each model starting in
    // its lower setting. Without noise an unchanged setting must repeat this code exactly.
    const int lower = word(xfer(b, 0x40, {0xD1}, true));
    // A small code would make the ratio below a matter of offset and rounding.
    QVERIFY(lower > 100);
    QCOMPARE(xfer(b, 0x40, {0xD9, uint8_t(setup)}, false).status, 0u);
    const int code = word(xfer(b, 0x40, {0xD1}, true));
    // Three quarters lies well between the two outcomes: for a reference of 500 the limit is 375,
    // while half the code would be 250. The margin leaves room for offsets that differ between the
    // settings.
    if (upper)
        QVERIFY2(code < lower * 3 / 4, qPrintable(QString("%1 against %2").arg(code).arg(lower)));
    else
        QCOMPARE(code, lower);
}

void TestSimModels::secondGenTelemetry_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("isSigned");
    QTest::addColumn<QString>("op");
    QTest::addColumn<double>("expected");
    // The expected power is 48 V times 4 A = 192 W, for the momentary reading as well as the
    // averaged one.
    const QString op = "vin=48 iload=4 rsense=1 temp=35 vaux=0.8";
    for (const char *m : {"QP7410", "QP7420"}) {
        const QString s(m);
        QTest::newRow(qPrintable(s + " VIN")) << s << 0x88 << false << op << 48.0;
        QTest::newRow(qPrintable(s + " IIN")) << s << 0x89 << false << op << 4.0;
        QTest::newRow(qPrintable(s + " MFR_READ_IIN")) << s << 0xD1 << false << op << 4.0;
        QTest::newRow(qPrintable(s + " IOUT")) << s << 0x8C << false << op << 4.0;
        QTest::newRow(qPrintable(s + " PIN")) << s << 0x97 << false << op << 192.0;
        QTest::newRow(qPrintable(s + " VOUT")) << s << 0x8B << false << op << 48.0;
        QTest::newRow(qPrintable(s + " TEMP")) << s << 0x8D << true << op << 35.0;
        QTest::newRow(qPrintable(s + " TEMP below 0")) << s << 0x8D << true << "temp=-40" << -40.0;
        QTest::newRow(qPrintable(s + " AUX")) << s << 0xD0 << false << op << 0.8;
        // MFR_READ_SHUNT is the drop across the sense resistor in volts: 4 A through 2 mOhm.
        QTest::newRow(qPrintable(s + " shunt V")) << s << 0xEA << false << "iload=4 rsense=2" << 0.008;
        QTest::newRow(qPrintable(s + " VOUT_MAX")) << s << 0xE5 << false << op << 48.0;
        QTest::newRow(qPrintable(s + " avg PIN")) << s << 0xDF << false << op << 192.0;
    }
}

// Unlike firstGenTelemetry, this test takes the coefficients from the chip itself, so it checks
// that the answer to COEFFICIENTS and the telemetry codes agree with each other and with the
// operating point.
void TestSimModels::secondGenTelemetry()
{
    QFETCH(QString, model);
    QFETCH(int, code);
    QFETCH(bool, isSigned);
    QFETCH(QString, op);
    QFETCH(double, expected);
    Board b;
    std::string err;
    QVERIFY(b.configure(model.toStdString() + "@0x40", &err));
    QCOMPARE(QString::fromStdString(runOp(b, op).back()), QStringLiteral("OK"));
    // The chip's own coefficients, through COEFFICIENTS as a block process call.
    const Reply cr = xfer(b, 0x40, {0x30, 2, uint8_t(code), 1}, true);
    QCOMPARE(cr.status, 0u);
    // Six bytes: the count 5, then m and b as two bytes each, low byte first, and R as one byte.
    // The size must be right before the bytes are indexed.
    QCOMPARE(int(cr.data.size()), 6);
    QCOMPARE(int(cr.data[0]), 5);
    // The narrow casts restore the signs: an R byte of 0xFE becomes -2, where a plain conversion
    // would give 254.
    const Coeff c{int16_t(cr.data[1] | cr.data[2] << 8), int16_t(cr.data[3] | cr.data[4] << 8), int8_t(cr.data[5])};
    QVERIFY(c.m != 0);
    // The real value of one code; for m = 22070 and R = -2 it would be 100 / 22070 = 0.0045. A
    // negative m would make the tolerance below negative and so fail the row.
    const double lsb = std::pow(10.0, -c.R) / c.m;
    const Reply r = xfer(b, 0x40, {uint8_t(code)}, true);
    QCOMPARE(r.status, 0u);
    const double got = toReal(c, word(r, isSigned));
    QVERIFY2(std::fabs(got - expected) <= 2.0 * lsb, qPrintable(QString("read %1, expected %2").arg(got).arg(expected)));
}

void TestSimModels::coefficientsForEveryCommandThePageAsks()
{
    // The second-generation page asks for these once when it is placed; each must come back as a
    // 5-byte block with m != 0, and commands of one quantity share their coefficients.
    const int codes[] = {0x35, 0x38, 0x39, 0x43, 0x46, 0x4F, 0x51, 0x55, 0x57, 0x58, 0x59, 0x5B, 0x5D, 0x5E,
                         0x5F, 0x68, 0x6A, 0x6B, 0x88, 0x89, 0x8B, 0x8C, 0x8D, 0x96, 0x97, 0xD0, 0xD1, 0xD2,
                         0xD3, 0xD4, 0xD5, 0xDC, 0xDD, 0xDE, 0xDF, 0xE5, 0xE6, 0xEA, 0xEB, 0xEC, 0xF0, 0xF1};
    Board b;
    std::string err;
    QVERIFY(b.configure("QP7410@0x40,QP7420@0x41", &err));
    for (int addr : {0x40, 0x41}) {
        // A fresh map for each chip, so that only codes of the same chip are compared with one
        // another.
        QMap<int, QByteArray> byCode;
        for (int code : codes) {
            const Reply r = xfer(b, addr, {0x30, 2, uint8_t(code), 1}, true);
            // The order matters: the size is tested before data[0] is read.
            QVERIFY2(r.status == 0 && r.data.size() == 6 && r.data[0] == 5,
                     qPrintable(QString("code %1").arg(code, 2, 16)));
            // Looks at the two bytes of m only; either being non-zero makes m non-zero.
            QVERIFY(r.data[1] != 0 || r.data[2] != 0);
            // The whole block is copied, since the reply ends with this pass of the loop while the
            // comparisons come after it.
            byCode[code] = QByteArray(reinterpret_cast<const char *>(r.data.data()), 6);
        }
        QCOMPARE(byCode[0x57], byCode[0x88]);   // input-voltage limits convert like READ_VIN
        QCOMPARE(byCode[0x5D], byCode[0x89]);
        QCOMPARE(byCode[0xD4], byCode[0x97]);
        QCOMPARE(byCode[0x4F], byCode[0x8D]);
        // The equalities alone would also hold for a chip that gave one and the same block to
        // every command; voltage and current must differ.
        QVERIFY(byCode[0x88] != byCode[0x89]);
    }
}

void TestSimModels::coefficientsRefusals()
{
    Board b;
    std::string err;
    QVERIFY(b.configure("QP7410@0x40,QP7140@0x41", &err));
    const uint32_t nackBoth = hvnsim::I2C_DATA_NACK | (hvnsim::I2C_DATA_NACK << 8);
    // A command without DIRECT data, a wrong byte count, and a first-generation chip.
    QCOMPARE(xfer(b, 0x40, {0x30, 2, 0x01, 1}, true).status, nackBoth);
    // A count of 3 with two bytes behind it, then a count of 2 with only one: the count has to
    // match what was really sent.
    QCOMPARE(xfer(b, 0x40, {0x30, 3, 0x88, 1}, true).status, nackBoth);
    QCOMPARE(xfer(b, 0x40, {0x30, 2, 0x88}, true).status, nackBoth);
    // The same request that the second-generation chip at 0x40 would accept for READ_VIN.
    QCOMPARE(xfer(b, 0x41, {0x30, 2, 0x88, 1}, true).status, nackBoth);
}

// Several of these codes are served by a sibling: 0x89 by the QP7140I, 0x8B by the QP7320 and 0xD7
// by the QP7140. The rows therefore check that each model keeps to its own command set.
void TestSimModels::commandsOutsideTheChipAreNacked_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("code");
    QTest::newRow("QP7140 READ_EIN") << "QP7140" << 0x86;
    QTest::newRow("QP7140 READ_IIN") << "QP7140" << 0x89;
    QTest::newRow("QP7310 READ_VOUT") << "QP7310" << 0x8B;
    QTest::newRow("QP7240 CONVERSION_MODE") << "QP7240" << 0x30;
    QTest::newRow("QP7410 GATE_MASK") << "QP7410" << 0xD7;
    QTest::newRow("QP7420 PAGE") << "QP7420" << 0x00;
}

void TestSimModels::commandsOutsideTheChipAreNacked()
{
    QFETCH(QString, model);
    QFETCH(int, code);
    Board b;
    std::string err;
    QVERIFY(b.configure(model.toStdString() + "@0x40", &err));
    const Reply r = xfer(b, 0x40, {uint8_t(code)}, true);
    QCOMPARE(r.status, uint32_t(hvnsim::I2C_DATA_NACK | (hvnsim::I2C_DATA_NACK << 8)));
    QVERIFY(r.data.empty());
    // Without a read phase only the low byte of the status carries the refusal, unlike in the read
    // above.
    QCOMPARE(xfer(b, 0x40, {uint8_t(code), 0x12, 0x34}, false).status, uint32_t(hvnsim::I2C_DATA_NACK));
    // Read-only commands refuse data, send-byte commands refuse a read.
    QCOMPARE(xfer(b, 0x40, {0x88, 0x00, 0x00}, false).status, uint32_t(hvnsim::I2C_DATA_NACK));
    // The command byte itself is accepted, so the low byte is 0; the chip then declines its
    // address in the read phase, which lands in the second byte.
    QCOMPARE(xfer(b, 0x40, {0x03}, true).status, uint32_t(hvnsim::I2C_SLA_NACK << 8));
}

void TestSimModels::telemetryBlockMatchesSingleReads()
{
    // The 12-byte blocks carry diagnostic word, IIN, second voltage, VIN, PIN, TEMP.
    Board b;
    std::string err;
    QVERIFY(b.configure("QP7140@0x40,QP7310@0x41", &err));
    for (int addr : {0x40, 0x41}) {
        auto *c = b.chip(uint8_t(addr));
        // Each word of the block is compared with a separate later read, so noise would make equal
        // values differ by a code.
        c->op().noise = 0;
        c->op().temp = -10;
        // Low enough for the QP7310, whose auxiliary range ends near 0.075 V.
        c->op().vaux = 0.05;
        // Mode 1 holds the condition on, mode 2 is a single event that stays latched until
        // cleared, and mode 0 takes the condition away; faultsLatchAlertAndMask goes through all
        // three. Here the warning gives the first word of the block something to report.
        c->setFault(hvnsim::Fault::OtWarn, 1, 0);
        for (int blockCode : {0xDA, 0xE2, 0xE0}) {
            const Reply r = xfer(b, addr, {uint8_t(blockCode)}, true);
            QCOMPARE(r.status, 0u);
            // One count byte and six words of two bytes.
            QCOMPARE(int(r.data.size()), 13);
            QCOMPARE(int(r.data[0]), 12);
            // Word i sits behind the count byte at 1 + 2 * i and 2 + 2 * i, so the temperature,
            // word 5, is bytes 11 and 12.
            auto at = [&r](int i) { return int(r.data[size_t(1 + 2 * i)] | r.data[size_t(2 + 2 * i)] << 8); };
            QCOMPARE(at(0), word(xfer(b, addr, {0xE1}, true)));
            QCOMPARE(at(1), word(xfer(b, addr, {0xD1}, true)));
            // The second voltage depends on the chip: the output voltage for the QP7140, the
            // auxiliary input for the QP7310, which has no READ_VOUT.
            QCOMPARE(at(2), word(xfer(b, addr, {uint8_t(addr == 0x40 ? 0x8B : 0xD0)}, true)));
            QCOMPARE(at(3), word(xfer(b, addr, {0x88}, true)));
            QCOMPARE(at(4), word(xfer(b, addr, {0xD2}, true)));
            QCOMPARE(int16_t(at(5)), int16_t(word(xfer(b, addr, {0x8D}, true))));
            // Makes sure the sign survives in the block: -10 degrees on the QP7140 is code -160,
            // sent as 0xFF60.
            QVERIFY(int16_t(at(5)) < 0);
        }
        // The diagnostic word shows the warning (bit 10).
        QVERIFY(word(xfer(b, addr, {0xE1}, true)) & (1 << 10));
    }
}

void TestSimModels::unsupportedStatusBitsReadZero_data()
{
    // Bits the register page marks "Not supported -- always 0." for each chip.
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("unsupported");
    QTest::addColumn<int>("size");
    for (const char *m : {"QP7140", "QP7140I", "QP7240", "QP7250"}) {
        QTest::newRow(qPrintable(QString(m) + " STATUS_WORD")) << QString(m) << 0x79 << 0x47B8 << 2;
        QTest::newRow(qPrintable(QString(m) + " STATUS_INPUT")) << QString(m) << 0x7C << 0x08 << 1;
        QTest::newRow(qPrintable(QString(m) + " STATUS_CML")) << QString(m) << 0x7E << 0x1D << 1;
    }
    QTest::newRow("QP7310 STATUS_WORD") << "QP7310" << 0x79 << 0xCFFC << 2;
    QTest::newRow("QP7310 STATUS_INPUT") << "QP7310" << 0x7C << 0x9C << 1;
    QTest::newRow("QP7310 STATUS_CML") << "QP7310" << 0x7E << 0x1D << 1;
    QTest::newRow("QP7310 diagnostic word") << "QP7310" << 0xE1 << 0x8879 << 2;
    // A block of 13 bytes; the mask applies to its first word, behind the count byte.
    QTest::newRow("QP7310 black box") << "QP7310" << 0xE0 << 0x8879 << 13;
    QTest::newRow("QP7320 STATUS_WORD") << "QP7320" << 0x79 << 0x4FF0 << 2;
    QTest::newRow("QP7320 STATUS_INPUT") << "QP7320" << 0x7C << 0x9C << 1;
    QTest::newRow("QP7320 diagnostic word") << "QP7320" << 0xE1 << 0x0B79 << 2;
    for (const char *m : {"QP7410", "QP7420"}) {
        QTest::newRow(qPrintable(QString(m) + " STATUS_WORD")) << QString(m) << 0x79 << 0x0620 << 2;
        QTest::newRow(qPrintable(QString(m) + " STATUS_INPUT")) << QString(m) << 0x7C << 0x08 << 1;
        QTest::newRow(qPrintable(QString(m) + " STATUS_CML")) << QString(m) << 0x7E << 0x0C << 1;
        // The mask leaves only bit 5. As the test also demands a non-zero value, the register must
        // read exactly 0x20.
        QTest::newRow(qPrintable(QString(m) + " STATUS_VOUT")) << QString(m) << 0x7A << 0xDF << 1;
        QTest::newRow(qPrintable(QString(m) + " STATUS_IOUT")) << QString(m) << 0x7B << 0x53 << 1;
        QTest::newRow(qPrintable(QString(m) + " STATUS_TEMPERATURE")) << QString(m) << 0x7D << 0x3F << 1;
    }
}

// Raises each condition up to Fault::Count, so a newly added one is covered without touching this
// test.
void TestSimModels::unsupportedStatusBitsReadZero()
{
    QFETCH(QString, model);
    QFETCH(int, code);
    QFETCH(int, unsupported);
    QFETCH(int, size);
    Board b;
    std::string err;
    QVERIFY(b.configure(model.toStdString() + "@0x40", &err));
    // Every condition raised and the output off: the register still shows only its own bits.
    for (int f = 0; f < int(hvnsim::Fault::Count); ++f)
        b.chip(0x40)->setFault(hvnsim::Fault(f), 1, 0);
    QCOMPARE(xfer(b, 0x40, {0x01, 0x00}, false).status, 0u);
    const Reply r = xfer(b, 0x40, {uint8_t(code)}, true);
    QCOMPARE(r.status, 0u);
    QCOMPARE(int(r.data.size()), size);
    // Three shapes of reply: a single byte, a word, or a block whose first word starts after the
    // count byte.
    const int v = size == 1 ? r.data[0] : size == 2 ? word(r) : (r.data[1] | r.data[2] << 8);
    QVERIFY2((v & unsupported) == 0, qPrintable(QString::number(v, 16)));
    // With everything raised, a register that simply read 0 would satisfy the mask check, so at
    // least one supported bit must show.
    QVERIFY(v != 0);
}

void TestSimModels::faultsLatchAlertAndMask()
{
    Board b;
    std::string err;
    QVERIFY(b.configure("QP7140@0x40,QP7410@0x41", &err));
    auto *c = b.chip(0x40);
    // The idle state comes first: alert released, power-good high and no diagnostic bits. Without
    // it the later changes would prove nothing.
    QVERIFY(!b.alertLow());
    QVERIFY(b.powerGoodHigh());
    QCOMPARE(word(xfer(b, 0x40, {0xE1}, true)), 0);

    // A latched event stays until CLEAR_FAULTS.
    c->setFault(hvnsim::Fault::VinOvWarn, 2, 0);
    QVERIFY(b.alertLow());
    // at() throws on an empty reply, where an index would read outside the vector.
    QCOMPARE(int(xfer(b, 0x40, {0x7C}, true).data.at(0)), 0x40);
    QCOMPARE(word(xfer(b, 0x40, {0xE1}, true)), 1 << 12);
    QCOMPARE(xfer(b, 0x40, {0x03}, false).status, 0u);
    QVERIFY(!b.alertLow());
    QCOMPARE(int(xfer(b, 0x40, {0x7C}, true).data.at(0)), 0);

    // A condition that persists comes back after CLEAR_FAULTS; ALERT_MASK keeps it off the line.
    c->setFault(hvnsim::Fault::OtFault, 1, 0);
    QCOMPARE(xfer(b, 0x40, {0x03}, false).status, 0u);
    QVERIFY(b.alertLow());
    QCOMPARE(int(xfer(b, 0x40, {0x7D}, true).data.at(0)), 0x80);
    // The mask is the word 0x0004, low byte first. Its bit 2 is the same position the
    // over-temperature fault has in the diagnostic word read below.
    QCOMPARE(xfer(b, 0x40, {0xD8, 0x04, 0x00}, false).status, 0u);
    QVERIFY(!b.alertLow());
    QCOMPARE(word(xfer(b, 0x40, {0xE1}, true)), 1 << 2);   // still reported, only not alerted
    c->setFault(hvnsim::Fault::OtFault, 0, 0);
    // No CLEAR_FAULTS is sent in between: once the held condition is taken away, the word must be
    // empty again.
    QCOMPARE(word(xfer(b, 0x40, {0xE1}, true)), 0);

    // Power-good follows the output and its faults, on any chip of the bus.
    b.chip(0x41)->setFault(hvnsim::Fault::PgoodBar, 1, 0);
    // The line is shared by the bus, so one chip is enough to pull it low, although the chip at
    // 0x40 still has its output on.
    QVERIFY(!b.powerGoodHigh());
    QVERIFY(word(xfer(b, 0x41, {0x79}, true)) & 0x0800);
    b.chip(0x41)->setFault(hvnsim::Fault::PgoodBar, 0, 0);
    QVERIFY(b.powerGoodHigh());
    QCOMPARE(xfer(b, 0x41, {0x01, 0x00}, false).status, 0u);
    QVERIFY(!b.powerGoodHigh());
    QVERIFY(!b.alertLow());   // off is a state, not an alert
}

// A power cycle a test places before one request: the chip answers that request, and only it on,
// from its power-up state, with the configuration preset latched in the block's word too.
void TestSimModels::resetInjectedBeforeARequest()
{
    Board b;
    std::string err;
    QVERIFY(b.configure("QP7140@0x40", &err));
    // "46" held in DEVICE_SETUP, which the power-up state does not keep.
    QCOMPARE(xfer(b, 0x40, {0xD9, 0x14}, false).status, 0u);
    // The injection is tied to both address and command. It stays armed until a 0xDA request
    // arrives, which the two reads after it confirm by still seeing the old state.
    QCOMPARE(hvnsim::runControl(b, "INJECT reset addr=0x40 cmd=0xDA").back(), std::string("OK"));
    QCOMPARE(int(xfer(b, 0x40, {0xD9}, true).data.at(0)), 0x14);
    QCOMPARE(word(xfer(b, 0x40, {0xE1}, true)) & 0x80, 0);
    const Reply block = xfer(b, 0x40, {0xDA}, true);
    QCOMPARE(block.status, 0u);
    // Byte 0 is the count, so the low byte of the first word, with the preset bit 0x80, is byte 1.
    // The size is checked first to keep that index valid.
    QVERIFY2(block.data.size() > 2 && (block.data[1] & 0x80) != 0, "the block's word shows the preset");
    // The register has lost the value written before, which shows that the chip really restarted
    // and did not merely raise the bit.
    QVERIFY(xfer(b, 0x40, {0xD9}, true).data.at(0) != 0x14);
    QVERIFY(word(xfer(b, 0x40, {0xE1}, true)) & 0x80);
    // Taken once: the next block is no new power cycle.
    QCOMPARE(xfer(b, 0x40, {0x03}, false).status, 0u);
    // The preset bit was cleared just before, so it could only be set again by a second restart.
    QCOMPARE(int(xfer(b, 0x40, {0xDA}, true).data.at(1)) & 0x80, 0);
}

void TestSimModels::outputOffDropsOutput()
{
    Board b;
    std::string err;
    QVERIFY(b.configure("QP7410@0x40", &err));
    b.chip(0x40)->op().noise = 0;
    // Kept to show later that switching the output off leaves the input reading untouched; the
    // exact comparison needs the noise off.
    const int vinOn = word(xfer(b, 0x40, {0x88}, true));
    QVERIFY(word(xfer(b, 0x40, {0x8B}, true)) > 100);
    QVERIFY(word(xfer(b, 0x40, {0x89}, true)) > 100);
    // OPERATION with 0x00 turns the output off. Output voltage, current and power must then read
    // code 0, and both the diagnostic word (bit 6) and the status byte (0x40) report the state.
    QCOMPARE(xfer(b, 0x40, {0x01, 0x00}, false).status, 0u);
    QCOMPARE(int(xfer(b, 0x40, {0x01}, true).data.at(0)), 0x00);
    QCOMPARE(word(xfer(b, 0x40, {0x8B}, true)), 0);
    QCOMPARE(word(xfer(b, 0x40, {0x89}, true)), 0);
    QCOMPARE(word(xfer(b, 0x40, {0x97}, true)), 0);
    QCOMPARE(word(xfer(b, 0x40, {0x88}, true)), vinOn);   // the input stays
    QVERIFY(word(xfer(b, 0x40, {0xE1}, true)) & (1 << 6));
    QVERIFY(xfer(b, 0x40, {0x78}, true).data.at(0) & 0x40);
    QCOMPARE(xfer(b, 0x40, {0x01, 0x80}, false).status, 0u);
    QVERIFY(word(xfer(b, 0x40, {0x8B}, true)) > 100);
    // The off bit goes away with the output coming back, without a CLEAR_FAULTS.
    QCOMPARE(word(xfer(b, 0x40, {0xE1}, true)) & (1 << 6), 0);

    // A monitor only watches its rail: OPERATION keeps its value and switches nothing.
    QVERIFY(b.configure("QP7320@0x41", &err));
    // The second layout has replaced the first on the same board, so the operating point is that
    // of a new chip and noise must be switched off again.
    b.chip(0x41)->op().noise = 0;
    const int vout = word(xfer(b, 0x41, {0x8B}, true));
    QVERIFY(vout > 100);
    QCOMPARE(xfer(b, 0x41, {0x01, 0x00}, false).status, 0u);
    QCOMPARE(int(xfer(b, 0x41, {0x01}, true).data.at(0)), 0x00);
    QCOMPARE(word(xfer(b, 0x41, {0x8B}, true)), vout);
    QCOMPARE(word(xfer(b, 0x41, {0xE1}, true)), 0);
}

void TestSimModels::peakPowerHoldsUntilCleared()
{
    Board b;
    std::string err;
    QVERIFY(b.configure("QP7240@0x40", &err));
    auto *c = b.chip(0x40);
    c->op().noise = 0;
    c->op().iload = 8;
    // op() was edited directly and not through the control line, so the test itself tells the chip
    // about the new point. The same is done after the load drops.
    c->opChanged(0);
    const int high = word(xfer(b, 0x40, {0xD2}, true));
    c->op().iload = 2;
    c->opChanged(0);
    const int low = word(xfer(b, 0x40, {0xD2}, true));
    // The two codes must differ, or the peak check below could not tell a held maximum from the
    // present reading.
    QVERIFY(low < high);
    QCOMPARE(word(xfer(b, 0x40, {0xD5}, true)), high);
    QCOMPARE(xfer(b, 0x40, {0xD6}, false).status, 0u);
    // After the clear the peak starts again from the present power and not from 0.
    QCOMPARE(word(xfer(b, 0x40, {0xD5}, true)), low);
}

void TestSimModels::energyAccumulatesWithRollover()
{
    // The chips' clock held still: only ADVANCE moves it, so every count is exact.
    Board b;
    // Set before configure(), so the chips see the halted clock from the start.
    b.setClock([] { return 1000.0; });
    std::string err;
    QVERIFY(b.configure("QP7140I@0x40,QP7410@0x41", &err));
    for (int addr : {0x40, 0x41}) {
        auto *c = b.chip(uint8_t(addr));
        c->op().noise = 0;
        // The power code is the reference: the accumulator adds up codes, so its average per
        // sample must come back to this value.
        const int pin = word(xfer(b, addr, {0x97}, true));
        QVERIFY(pin > 0);
        // Reads the energy block of seven bytes: the count 6, a two-byte accumulator, a one-byte
        // rollover counter and a three-byte sample count, low bytes first.
        auto readEin = [&](uint64_t *energy, uint32_t *samples, int *roll) {
            const Reply r = xfer(b, addr, {0x86}, true);
            QCOMPARE(r.status, 0u);
            QCOMPARE(int(r.data.size()), 7);
            QCOMPARE(int(r.data[0]), 6);
            *energy = r.data[1] | r.data[2] << 8;
            *roll = r.data[3];
            *samples = r.data[4] | r.data[5] << 8 | uint32_t(r.data[6]) << 16;
        };
        uint64_t e0, e1;
        uint32_t s0, s1;
        int r0, r1;
        readEin(&e0, &s0, &r0);
        // Two seconds keep the one-byte rollover counter unambiguous for power codes up to 4095:
        // 2000 * 4095 = 8190000, which is just under 250 rollovers of 32768.
        b.advance(2.0);
        readEin(&e1, &s1, &r1);
        const uint32_t ds = s1 - s0;
        QCOMPARE(ds, 2000u);   // 1 kHz sampling
        // Total over the interval: whole rollovers of the accumulator (after 0x7FFF) plus the rest.
        QVERIFY(e0 <= 0x7FFF && e1 <= 0x7FFF);
        // The mask handles a counter that wrapped past 255: from 250 to 4 is 10 rollovers. A power
        // code of 3000 over 2000 samples adds 6000000, which is 183 rollovers and a rest of 3456.
        const int64_t total = int64_t((r1 - r0) & 0xFF) * 32768 + int64_t(e1) - int64_t(e0);
        QVERIFY(r1 != r0);   // 2000 samples of a power code in the thousands roll over
        const double perSample = double(total) / ds;
        QVERIFY2(std::fabs(perSample - pin) <= 1.0, qPrintable(QString("%1 vs %2").arg(perSample).arg(pin)));
        // The sample count is 24 bits wide: 2^24 samples later it reads the same again.
        uint64_t e2;
        uint32_t s2;
        int r2;
        // At 1000 samples per second this is 16777216 samples, exactly 2^24, so the three-byte
        // count comes round to the same value. Energy and rollovers are read along but not
        // compared.
        b.advance(16777.216);
        readEin(&e2, &s2, &r2);
        QCOMPARE(s2, s1);
    }
}

// Stores 0x0211 with command 0x15, overwrites the limit with 0x0322 and restores with 0x16. The
// read in the middle proves that the overwrite took effect, so the final 0x0211 can only come from
// the store.
void TestSimModels::userStoreRestores()
{
    Board b;
    std::string err;
    QVERIFY(b.configure("QP7420@0x40", &err));
    QCOMPARE(xfer(b, 0x40, {0x57, 0x11, 0x02}, false).status, 0u);
    QCOMPARE(xfer(b, 0x40, {0x15}, false).status, 0u);
    QCOMPARE(xfer(b, 0x40, {0x57, 0x22, 0x03}, false).status, 0u);
    QCOMPARE(word(xfer(b, 0x40, {0x57}, true)), 0x0322);
    QCOMPARE(xfer(b, 0x40, {0x16}, false).status, 0u);
    QCOMPARE(word(xfer(b, 0x40, {0x57}, true)), 0x0211);
}

void TestSimModels::boardLayoutRefusals_data()
{
    QTest::addColumn<QString>("layout");
    QTest::newRow("unknown model") << "QP9999@0x40";
    QTest::newRow("missing address") << "QP7140";
    // 0x78 is the first address above the usable 7-bit range, which ends at 0x77.
    QTest::newRow("address too high") << "QP7140@0x78";
    QTest::newRow("address not a number") << "QP7140@x";
    // 64 is 0x40 in decimal, so the clash has to be found by value and not by comparing the texts.
    QTest::newRow("same address twice") << "QP7140@0x40,QP7410@64";
    QTest::newRow("unknown flag") << "QP7140@0x40:upside";
}

void TestSimModels::boardLayoutRefusals()
{
    QFETCH(QString, layout);
    Board b;
    std::string err;
    // The board is filled first, because a refusal on an empty board could not show that the
    // existing chips survive.
    QVERIFY(b.configure(kAll, &err));
    QVERIFY(!b.configure(layout.toStdString(), &err));
    QVERIFY(!err.empty());
    QCOMPARE(b.chips().size(), size_t(8));   // a refused description leaves the board as it was
}

// Provides a main() with a core application only, so the test runs without a display. The moc file
// has to be included after it because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestSimModels)
#include "tst_sim_models.moc"
