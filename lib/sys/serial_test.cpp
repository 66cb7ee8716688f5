#include "lib/sys/serial.h"

#include <gtest/gtest.h>

#include <string>
#include <termios.h>
#include <vector>

#include "lib/cmn/fataltest.h"
#include "lib/cmn/mem.h"
#include "lib/gfx/window.h"
#include "lib/sys/systask.h"
#include "lib/sys/wintest.h"
#include "platform/ptytest.h"

namespace {

// Ports 0 and 1 wired to each other; both open.
class SerialThreaded : public ::testing::Test {
protected:
    void SetUp() override
    {
        initmem();
        initmainthread(0);
        ASSERT_TRUE(platnullserialpair(0, 1));
        ASSERT_EQ(serialopen(0), 0);
        ASSERT_EQ(serialopen(1), 1);
    }
    void TearDown() override
    {
        serialcloseall();
        exitmem(); // the pool and its lock go back before leaks are counted
    }
};

std::vector<uint8_t> pattern(int n, int seed)
{
    std::vector<uint8_t> bytes(n);
    for (int i = 0; i < n; i++)
        bytes[i] = (uint8_t)(i * 7 + seed);
    return bytes;
}

// Takes n bytes from a port, waiting for the serial thread to bring them.
std::vector<uint8_t> receive(int port, int n)
{
    std::vector<uint8_t> bytes(n);
    int got = 0;
    while (got < n) {
        got += serialget(port, n - got, bytes.data() + got);
        if (got < n)
            sleepms(1);
    }
    return bytes;
}

} // namespace

TEST(Serial, NoDevicesAndBadPorts)
{
    initmem();
    platserialdevices(nullptr, 0); // a machine without serial ports
    EXPECT_EQ(serialopen(3), -1); // nothing there
    EXPECT_EQ(isportopen(3), 0);
    EXPECT_EQ(isportopen(16), 0);
    EXPECT_EQ(isportopen(-1), 0);
    uint8_t byte = 1;
    EXPECT_EQ(serialwrite(3, 1, &byte), 0);
    EXPECT_EQ(serialget(3, 1, &byte), 0);
    EXPECT_EQ(serialincount(3), 0);
    EXPECT_EQ(serialgetwait(3, 1, &byte), 0); // never waits for a closed port
    int32_t status[6] = {9, 9, 9, 9, 9, 9};
    serialstatus(3, &status[0], &status[1], &status[2], &status[3], &status[4], &status[5]);
    for (int32_t s : status)
        EXPECT_EQ(s, 0);
    FatalHookScope scope;
    EXPECT_THROW(serialopen(16), FatalError);
    EXPECT_THROW(serialset(3, 9, 0, 0, 3), FatalError);
    platserialdevices(nullptr, -1);
    exitmem();
}

// A pseudo-terminal stands for the machine's first serial port.
TEST(Serial, TheThreadCarriesAPortsBytesBothWaysAndItsSettingsReachTheLine)
{
    initmem();
    initmainthread(0);
    PTYPAIRSTRUCT pty;
    ASSERT_GE(pty.far, 0);
    const char *paths[] = {pty.near.c_str()};
    platserialdevices(paths, 1);
    ASSERT_EQ(serialopen(0), 0);
    EXPECT_EQ(isportopen(0), 1);

    std::vector<uint8_t> out = pattern(SERIAL_RING, 3);
    EXPECT_EQ(serialsend(0, (int)out.size(), out.data()), (int)out.size());
    EXPECT_EQ(pty.take(out.size()), out);
    // More than one ring's worth comes in while the program takes it.
    std::vector<uint8_t> in = pattern(3 * SERIAL_RING, 9);
    ASSERT_TRUE(pty.give(in));
    EXPECT_EQ(receive(0, (int)in.size()), in);

    serialset(0, 13, 0, 1, 3); // 57600 baud, two stop bits
    struct termios line;
    ASSERT_EQ(tcgetattr(pty.far, &line), 0);
    EXPECT_EQ(cfgetospeed(&line), (speed_t)B57600);
    EXPECT_TRUE(line.c_cflag & CSTOPB);
    EXPECT_EQ(serialcarrier(0), 0); // a pseudo-terminal has no modem lines

    // The far end hangs up: the port stays open, quiet, and closes.
    pty.hangup();
    uint8_t byte;
    EXPECT_EQ(serialget(0, 1, &byte), 0);
    serialclose(0);
    EXPECT_EQ(isportopen(0), 0);
    EXPECT_EQ(serialthreadrunning(), 0);
    platserialdevices(nullptr, -1);
    exitmem();
}

TEST_F(SerialThreaded, BytesCrossTheCableInOrder)
{
    std::vector<uint8_t> out = pattern(300, 1);
    EXPECT_EQ(serialwrite(0, 300, out.data()), 300);
    EXPECT_EQ(receive(1, 300), out);
    // Past the end of both rings and back, the other way too.
    for (int round = 0; round < 3; round++) {
        std::vector<uint8_t> more = pattern(300, round + 2);
        EXPECT_EQ(serialsend(1, 300, more.data()), 300);
        EXPECT_EQ(receive(0, 300), more);
    }
    // Peek leaves, get takes, getall takes all or nothing.
    uint8_t text[5] = {'h', 'e', 'l', 'l', 'o'};
    serialwrite(0, 5, text);
    awaitcondition([] { return serialincount(1) == 5; });
    uint8_t in[8] = {};
    EXPECT_EQ(serialpeek(1, 8, in), 5);
    EXPECT_EQ(serialincount(1), 5);
    EXPECT_EQ(serialgetall(1, 6, in), 0);
    EXPECT_EQ(serialgetall(1, 5, in), 5);
    EXPECT_EQ(std::string((char *)in, 5), "hello");
    EXPECT_EQ(serialincount(1), 0);
}

// The reader holds back until the line is full from end to end (its own
// ring, the cable, the writer's ring, the writer's transfer waiting), then
// reads while the writer goes on: everything arrives, in order.
TEST_F(SerialThreaded, ABackedUpLineLosesNothing)
{
    const int total = 10000;
    std::vector<uint8_t> out = pattern(total, 3);
    auto backedup = [] {
        int32_t incount = 0, outcount = 0, writepending = 0;
        serialstatus(1, nullptr, &incount, nullptr, nullptr, nullptr, nullptr);
        serialstatus(0, nullptr, nullptr, nullptr, nullptr, &outcount, &writepending);
        return incount == SERIAL_RING && outcount == SERIAL_RING && writepending == 1;
    };
    int sent = 0;
    while (!backedup()) {
        ASSERT_LT(sent, total) << "the line never filled";
        sent += serialwrite(0, total - sent, out.data() + sent);
        sleepms(0);
    }
    EXPECT_GT(sent, 2 * SERIAL_RING); // the cable holds bytes too
    EXPECT_EQ(serialwrite(0, 1, out.data()), 0);
    std::vector<uint8_t> in;
    while ((int)in.size() < total) {
        if (sent < total)
            sent += serialwrite(0, total - sent, out.data() + sent);
        uint8_t chunk[256];
        int n = serialget(1, sizeof chunk, chunk);
        in.insert(in.end(), chunk, chunk + n);
        if (n == 0)
            sleepms(0);
    }
    EXPECT_EQ(in, out);
    EXPECT_EQ(serialincount(1), 0);
}

TEST_F(SerialThreaded, WriteQueuesWhatFitsAndSendAllOrNothing)
{
    serialclose(1); // nobody listens: the line takes everything at once
    std::vector<uint8_t> out = pattern(600, 5);
    EXPECT_EQ(serialoutfree(0) + serialoutcount(0), SERIAL_RING);
    int queued = serialwrite(0, 600, out.data());
    EXPECT_EQ(queued, 512);
    awaitcondition([] { return serialoutcount(0) == 0; });
    EXPECT_EQ(serialsend(0, 600, out.data()), 0);
    EXPECT_EQ(serialoutcount(0), 0); // nothing was queued
    EXPECT_EQ(serialsend(0, 512, out.data()), 512);
}

TEST_F(SerialThreaded, SettingsDtrAndCarrier)
{
    struct Case {
        uint32_t rate, baud;
        int parity, stopbits, databits;
        uint8_t wantparity, wantstop, wantsize;
    } cases[] = {
        {9, 9600, 0, 0, 3, SERIALPARITY_NONE, SERIALSTOP_ONE, 8},
        {38400, 38400, 1, 1, 2, SERIALPARITY_ODD, SERIALSTOP_TWO, 7}, // stop-bit code 1: two
        {0, 300, 3, 2, 0, SERIALPARITY_EVEN, SERIALSTOP_ONE, 5},
        {15, 230400, 2, 0, 3, SERIALPARITY_NONE, SERIALSTOP_ONE, 8},
    };
    for (const Case &c : cases) {
        serialset(0, c.rate, c.parity, c.stopbits, c.databits);
        PLATSERIALSTATESTRUCT state;
        uint32_t timeout = 0;
        ASSERT_TRUE(platnullserialstate(0, &state, &timeout));
        EXPECT_EQ(state.baud, c.baud) << c.rate;
        EXPECT_EQ(state.parity, c.wantparity) << c.rate;
        EXPECT_EQ(state.stopbits, c.wantstop) << c.rate;
        EXPECT_EQ(state.bytesize, c.wantsize) << c.rate;
        EXPECT_EQ(state.binary, 1);
        EXPECT_EQ(timeout, 25u);
    }
    EXPECT_EQ(serialcarrier(1), 0);
    serialsetdtr(0);
    EXPECT_EQ(serialcarrier(1), 1);
    serialcleardtr(0);
    EXPECT_EQ(serialcarrier(1), 0);
}

TEST_F(SerialThreaded, PurgesAndTheTestPattern)
{
    uint8_t bytes[20] = {};
    serialwrite(0, 20, bytes);
    awaitcondition([] { return serialincount(1) == 20; });
    serialpurgein(1);
    awaitcondition([] { return serialincount(1) == 0; });
    serialtestfill(1, 5);
    uint8_t in[5];
    EXPECT_EQ(serialpeek(1, 5, in), 5);
    // Countdown k at ring position p holds k ^ p.
    const uint8_t expected[5] = {0x4 ^ 0, 0x3 ^ 1, 0x2 ^ 2, 0x1 ^ 3, 0x0 ^ 4};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(in[i], expected[i]) << i;
    FatalHookScope scope;
    EXPECT_THROW(waitserialin(1, 513, in, 1), FatalError);
}

TEST_F(SerialThreaded, TheLastCloseEndsTheThreadAndReopeningStartsOne)
{
    awaitcondition([] { return serialthreadrunning() == 1; });
    serialclose(0);
    EXPECT_EQ(serialthreadrunning(), 1);
    serialclose(1);
    EXPECT_EQ(serialthreadrunning(), 0); // joined before its lock went
    EXPECT_EQ(isportopen(0), 0);
    // Open and close forty times: the exit list gets serialcloseall once
    // (the first opening did that), so the free entries stay as they were.
    auto freeexitentries = [] {
        int n = 0;
        while (addexitfunc(donothing) == 0)
            n++;
        for (int i = 0; i < n; i++)
            removeexitfunc(donothing);
        return n;
    };
    int before = freeexitentries();
    for (int i = 0; i < 40; i++) {
        ASSERT_EQ(serialopen(0), 0);
        serialclose(0);
    }
    EXPECT_EQ(freeexitentries(), before);
    // Attaching with -1 takes the highest free port, whatever the device.
    ASSERT_TRUE(platnullserialpair(13, 14));
    PLATSERIAL *device = platserialopen("\\\\.\\COM14"); // port 13's device
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(serialattach(-1, device), 15);
    EXPECT_EQ(serialattach(15, device), -1); // taken
    EXPECT_EQ(serialopen(14), 14);
    EXPECT_EQ(serialopen(13), -1); // its device is in use as port 15
}
