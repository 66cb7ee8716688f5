#include "platform/serial.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "platform/ptytest.h"

namespace {

// The tty class folder of a made-up machine.
struct TTYCLASSFOLDER {
    std::string path;
    TTYCLASSFOLDER()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "serialscanXXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back(0);
        if (mkdtemp(name.data()) != nullptr)
            path = name.data();
    }
    ~TTYCLASSFOLDER()
    {
        if (!path.empty())
            std::filesystem::remove_all(path);
    }
    // A device entry; a UART type of -1 writes no type file.
    void add(const char *name, int uarttype = -1) const
    {
        std::filesystem::create_directory(path + "/" + name);
        if (uarttype >= 0)
            std::ofstream(path + "/" + name + "/type") << uarttype << "\n";
    }
};

// Waits for the device's notify call; the long bound only keeps a broken
// watcher from hanging the run.
struct NOTIFIEDSTRUCT {
    std::mutex lock;
    std::condition_variable cv;
    int calls = 0;
    static void called(void *argument)
    {
        auto *n = (NOTIFIEDSTRUCT *)argument;
        std::lock_guard<std::mutex> hold(n->lock);
        n->calls++;
        n->cv.notify_all();
    }
    bool waitfor(int calls)
    {
        std::unique_lock<std::mutex> hold(lock);
        return cv.wait_for(hold, std::chrono::seconds(20), [&] { return this->calls >= calls; });
    }
};

// Takes n bytes from the device, waiting on its notify call for each
// pending read.
std::vector<uint8_t> devicereceive(PLATSERIAL *device, NOTIFIEDSTRUCT *notified, size_t n)
{
    std::vector<uint8_t> bytes(n);
    size_t got = 0;
    while (got < n) {
        uint32_t done = 0;
        int calls = notified->calls;
        if (!platserialread(device, bytes.data() + got, (uint32_t)(n - got), &done)) {
            while (platserialresult(device, SERIALIO_READ, &done) == 0)
                if (!notified->waitfor(++calls))
                    return {};
        }
        if (done == 0)
            return {};
        got += done;
    }
    return bytes;
}

class SerialDevices : public ::testing::Test {
protected:
    PTYPAIRSTRUCT pty;
    void SetUp() override
    {
        ASSERT_GE(pty.far, 0);
        const char *paths[] = {pty.near.c_str()};
        platserialdevices(paths, 1);
    }
    void TearDown() override
    {
        platserialdevices(nullptr, -1);
        platnullserialreset();
    }
};

} // namespace

TEST(SerialScan, FittedUartsFirstThenUsbAdaptersThenUsbModemsEachInNumberOrder)
{
    TTYCLASSFOLDER machine;
    ASSERT_FALSE(machine.path.empty());
    machine.add("ttyS10", 4);
    machine.add("ttyS2", 4);
    machine.add("ttyS1", 0); // a UART the kernel allows for but nothing is fitted
    machine.add("ttyS0", 4);
    machine.add("ttyACM0");
    machine.add("ttyUSB1");
    machine.add("ttyUSB0");
    for (const char *other : {"tty0", "tty12", "console", "ptmx", "ttyS", "ttySX1", "ttyUSB0x", "ttyUSB-1"})
        machine.add(other);
    char paths[PLATSERIAL_PORTS][PLATSERIAL_PATH];
    int n = platserialscan(machine.path.c_str(), paths, PLATSERIAL_PORTS);
    std::vector<std::string> found(paths, paths + n);
    EXPECT_EQ(found, (std::vector<std::string>{"/dev/ttyS0", "/dev/ttyS2", "/dev/ttyS10", "/dev/ttyUSB0",
                                               "/dev/ttyUSB1", "/dev/ttyACM0"}));
    EXPECT_EQ(platserialscan(machine.path.c_str(), paths, 2), 2);
    EXPECT_STREQ(paths[1], "/dev/ttyS2");
    EXPECT_EQ(platserialscan((machine.path + "/none").c_str(), paths, PLATSERIAL_PORTS), 0);
}

TEST_F(SerialDevices, BytesCrossToTheFarEndAndBack)
{
    PLATSERIAL *device = platserialopen("\\\\.\\COM1");
    ASSERT_NE(device, nullptr);
    NOTIFIEDSTRUCT notified;
    platserialnotify(device, NOTIFIEDSTRUCT::called, &notified);

    // Every byte value, line ends and flow-control bytes included, goes as
    // it is: the line is raw.
    std::vector<uint8_t> out(512);
    for (size_t i = 0; i < out.size(); i++)
        out[i] = (uint8_t)(i * 7 + 13);
    uint32_t done = 0;
    ASSERT_EQ(platserialwrite(device, out.data(), (uint32_t)out.size(), &done), 1);
    EXPECT_EQ(done, out.size());
    EXPECT_EQ(pty.take(out.size()), out);

    // Nothing there: the read waits, and the device says when it may end.
    uint8_t buffer[8];
    EXPECT_EQ(platserialread(device, buffer, sizeof buffer, &done), 0);
    EXPECT_EQ(platserialresult(device, SERIALIO_READ, &done), 0);
    std::vector<uint8_t> back(300);
    for (size_t i = 0; i < back.size(); i++)
        back[i] = (uint8_t)(255 - i);
    ASSERT_TRUE(pty.give(back));
    ASSERT_TRUE(notified.waitfor(1));
    ASSERT_EQ(platserialresult(device, SERIALIO_READ, &done), 1);
    ASSERT_GT(done, 0u);
    std::vector<uint8_t> got(buffer, buffer + done);
    std::vector<uint8_t> rest = devicereceive(device, &notified, back.size() - done);
    got.insert(got.end(), rest.begin(), rest.end());
    EXPECT_EQ(got, back);
    EXPECT_EQ(platserialresult(device, SERIALIO_READ, &done), -1); // none pending

    // The far end hangs up: a pending read ends with nothing, and is told.
    int calls = notified.calls;
    EXPECT_EQ(platserialread(device, buffer, sizeof buffer, &done), 0);
    pty.hangup();
    ASSERT_TRUE(notified.waitfor(calls + 1));
    EXPECT_EQ(platserialresult(device, SERIALIO_READ, &done), 1);
    EXPECT_EQ(done, 0u);
    // Nor does a new transfer wait on the dead line: it would be told of
    // the hang-up again and again.
    EXPECT_EQ(platserialread(device, buffer, sizeof buffer, &done), 1);
    EXPECT_EQ(platserialwrite(device, buffer, sizeof buffer, &done), 1);
    EXPECT_EQ(done, 0u);
    platserialclose(device);
}

TEST_F(SerialDevices, OpensRawAt9600AndTakesTheSettingsGiven)
{
    PLATSERIAL *device = platserialopen("COM1");
    ASSERT_NE(device, nullptr);
    struct termios line;
    ASSERT_EQ(tcgetattr(pty.far, &line), 0); // the far end sees the near end's settings
    EXPECT_EQ(cfgetospeed(&line), (speed_t)B9600);
    EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(line.c_iflag & (ICRNL | IXON), 0u);
    EXPECT_EQ(line.c_oflag & OPOST, 0u);
    EXPECT_EQ(line.c_cflag & (CSIZE | PARENB | CSTOPB), (tcflag_t)CS8);

    PLATSERIALSTATESTRUCT state;
    ASSERT_TRUE(platserialgetstate(device, &state));
    EXPECT_EQ(state.baud, 9600u);
    EXPECT_EQ(state.bytesize, 8);
    state.baud = 19200;
    state.bytesize = 7;
    state.parity = SERIALPARITY_EVEN;
    state.stopbits = SERIALSTOP_TWO;
    ASSERT_TRUE(platserialsetstate(device, &state));
    // A pseudo-terminal keeps the rate and the stop bits; it always runs 8
    // bits without parity, whatever it is told.
    ASSERT_EQ(tcgetattr(pty.far, &line), 0);
    EXPECT_EQ(cfgetospeed(&line), (speed_t)B19200);
    EXPECT_TRUE(line.c_cflag & CSTOPB);
    PLATSERIALSTATESTRUCT back;
    ASSERT_TRUE(platserialgetstate(device, &back));
    EXPECT_EQ(back.baud, 19200u);
    EXPECT_EQ(back.stopbits, SERIALSTOP_TWO);

    // A rate the line cannot run at is refused and changes nothing.
    state.baud = 2000;
    EXPECT_FALSE(platserialsetstate(device, &state));
    ASSERT_EQ(tcgetattr(pty.far, &line), 0);
    EXPECT_EQ(cfgetospeed(&line), (speed_t)B19200);
    platserialclose(device);
}

TEST_F(SerialDevices, WhatIsNoUsableTerminalIsNoPort)
{
    std::string plainfile = (std::filesystem::temp_directory_path() / "serialplainXXXXXX").string();
    int fd = mkstemp(plainfile.data());
    ASSERT_GE(fd, 0);
    close(fd);
    const char *paths[] = {pty.near.c_str(), "/nonexistent/ttyS0", plainfile.c_str(), "/dev/null"};
    platserialdevices(paths, 4);
    for (const char *name : {"COM2", "COM3", "COM4", "COM5", "COM16", "COM17", "COM0", "COM1x", "LPT1"})
        EXPECT_EQ(platserialopen(name), nullptr) << name;
    std::filesystem::remove(plainfile);

    // A device is open once: the second open is refused until it closes.
    PLATSERIAL *device = platserialopen("COM1");
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(platserialopen("COM1"), nullptr);
    platserialclose(device);
    device = platserialopen("COM1");
    EXPECT_NE(device, nullptr);
    platserialclose(device);

    platserialdevices(nullptr, 0); // a machine with no serial ports
    EXPECT_EQ(platserialopen("COM1"), nullptr);
}

TEST_F(SerialDevices, APortWiredToTheInMemoryCableIsTheCable)
{
    ASSERT_TRUE(platnullserialpair(0, 1));
    PLATSERIAL *one = platserialopen("COM1");
    PLATSERIAL *two = platserialopen("COM2");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    uint32_t done = 0;
    ASSERT_EQ(platserialwrite(one, "cable", 5, &done), 1);
    char got[8] = {};
    ASSERT_EQ(platserialread(two, got, sizeof got, &done), 1);
    EXPECT_EQ(std::string(got, done), "cable");
    platserialclose(one);
    platserialclose(two);
    // Nothing reached the device that stands for COM1.
    struct pollfd line = {pty.far, POLLIN, 0};
    EXPECT_EQ(poll(&line, 1, 0), 0);
}
