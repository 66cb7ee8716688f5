/*
 * Checks processor detection mostly against a played processor. A test calls playfake, sets the
 * register values it wants in fake and runs detectcpu, which reaches them through the function
 * pointers in cpuprobe; the library-wide flags are then compared. Those flags, the probe, fake and
 * the ISMMX variable outlive each test. The test of the initial values therefore has to run before
 * any detection in the process, and the one for the real processor first puts the real probe back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "lib/cmn/cpu.h"

// A processor played through the probe: the registers of CPUID 0 and 1.
struct FAKECPU {
    int hascpuid = 1;
    // Asked for only when hascpuid is 0.
    int cyrixdivision = 0;
    // Must be at least 1, read as signed, for detectcpu to go on to function 1.
    uint32_t highest = 1;
    // Needs at least 12 characters, since fakecpuid reads offsets 0 to 11.
    const char *vendor = "GenuineIntel";
    uint32_t eax1 = 0; // family, model, stepping
    uint32_t edx1 = 0; // features
};
static FAKECPU fake;

// Packs four characters lowest byte first, the reverse of vendorpart: "Genu" gives 0x756E6547. The
// uint8_t cast keeps a negative char from spreading into the higher bytes.
static uint32_t vendorword(const char *v, int at)
{
    uint32_t w = 0;
    for (int i = 0; i < 4; i++)
        w |= (uint32_t)(uint8_t)v[at + i] << (8 * i);
    return w;
}

// Registers go out as EAX, EBX, EDX, ECX, so the features of function 1 land in regs[2]. Whatever
// is not set reads 0.
static void fakecpuid(uint32_t regs[4], int function)
{
    regs[0] = regs[1] = regs[2] = regs[3] = 0;
    if (function == 0) {
        regs[0] = fake.highest;
        regs[1] = vendorword(fake.vendor, 0); // EBX
        regs[2] = vendorword(fake.vendor, 4); // EDX
        regs[3] = vendorword(fake.vendor, 8); // ECX
    } else if (function == 1) {
        regs[0] = fake.eax1;
        regs[2] = fake.edx1;
    }
}

static int fakehascpuid(void)
{
    return fake.hascpuid;
}

static int fakecyrix(void)
{
    return fake.cyrixdivision;
}

// Call it before setting fields, as it overwrites them all. Clearing ISMMX keeps an earlier test
// or the caller's environment from overriding cpummx.
static void playfake(void)
{
    fake = FAKECPU{};
    cpuprobe = {fakehascpuid, fakecpuid, fakecyrix};
    unsetenv("ISMMX");
}

// Each part must fit in four bits: 6, 5, 2 gives 0x652.
static uint32_t signature(int family, int model, int stepping)
{
    return (uint32_t)(family << 8 | model << 4 | stepping);
}

enum : uint32_t { FEAT_TSC = 1u << 4, FEAT_CMOV = 1u << 15, FEAT_MMX = 1u << 23 };

TEST(Cpu, BeforeDetectionOnlyTheTscFlagIsSet)
{
    EXPECT_EQ(cputsc, 1);
    for (int flag : {cpupentium, cpufamily6, cpummx, cpucmov, cpuintel, cpuamd, cpucyrix,
                     cpufamily, cpumodel, cpustepping})
        EXPECT_EQ(flag, 0);
    EXPECT_STREQ(cpuvendor, "");
}

TEST(Cpu, VendorsFamiliesAndFeaturesFromCpuid)
{
    struct Case {
        const char *vendor;
        uint32_t eax1, edx1;
        int intel, amd, cyrix, pentium, family6, mmx, tsc, cmov;
    };
    // The Cyrix row is known by its vendor string alone, as cyrixdivision stays 0. Family 15 sets
    // both family flags because they test for "at least".
    const Case cases[] = {
        {"GenuineIntel", signature(6, 5, 2), FEAT_TSC | FEAT_CMOV | FEAT_MMX, 1, 0, 0, 1, 1, 1, 1, 1},
        {"AuthenticAMD", signature(5, 8, 0), FEAT_TSC | FEAT_MMX, 0, 1, 0, 1, 0, 1, 1, 0},
        {"CyrixInstead", signature(4, 9, 1), 0, 0, 0, 1, 0, 0, 0, 0, 0},
        {"GenuineTMx86", signature(15, 2, 3), FEAT_CMOV, 0, 0, 0, 1, 1, 0, 0, 1},
        {"genuineintel", signature(6, 0, 0), FEAT_TSC, 0, 0, 0, 1, 1, 0, 1, 0}, // exact match only
    };
    for (const Case &k : cases) {
        playfake();
        fake.vendor = k.vendor;
        // For 0x652 the register becomes 0xFFFFF652, and the masks must still give 6, 5 and 2.
        fake.eax1 = k.eax1 | 0xFFFFF000u; // extended fields are not read
        fake.edx1 = k.edx1;
        detectcpu();
        SCOPED_TRACE(k.vendor);
        EXPECT_STREQ(cpuvendor, k.vendor);
        EXPECT_EQ(cpuintel, k.intel);
        EXPECT_EQ(cpuamd, k.amd);
        EXPECT_EQ(cpucyrix, k.cyrix);
        EXPECT_EQ(cpupentium, k.pentium);
        EXPECT_EQ(cpufamily6, k.family6);
        EXPECT_EQ(cpummx, k.mmx);
        EXPECT_EQ(cputsc, k.tsc);
        EXPECT_EQ(cpucmov, k.cmov);
        EXPECT_EQ(cpufamily, (int)((k.eax1 >> 8) & 15));
        EXPECT_EQ(cpumodel, (int)((k.eax1 >> 4) & 15));
        EXPECT_EQ(cpustepping, (int)(k.eax1 & 15));
    }
}

TEST(Cpu, IsmmxOverridesTheMmxFlag)
{
    struct Case {
        const char *env; // null: unset
        uint32_t edx1;
        int mmx;
    };
    // An empty or non-numeric value reads as 0, so it turns MMX off even where the feature bit is
    // set; only an unset variable leaves the bit to decide.
    const Case cases[] = {
        {"0", FEAT_MMX, 0}, {"1", 0, 1}, {nullptr, FEAT_MMX, 1}, {"", FEAT_MMX, 0},
        {"junk", FEAT_MMX, 0}, {"12", 0, 12}, // read as a number, as given
    };
    for (const Case &k : cases) {
        playfake();
        fake.eax1 = signature(6, 1, 1);
        fake.edx1 = k.edx1 | FEAT_TSC;
        if (k.env != nullptr)
            setenv("ISMMX", k.env, 1);
        detectcpu();
        EXPECT_EQ(cpummx, k.mmx) << (k.env ? k.env : "(unset)");
        EXPECT_EQ(cputsc, 1); // only the MMX flag is overridden
    }
}

// The first detection fills the flags so that anything the later ones fail to clear shows up.
TEST(Cpu, EveryDetectionStartsClean)
{
    playfake();
    fake.eax1 = signature(6, 3, 4);
    fake.edx1 = FEAT_TSC | FEAT_CMOV | FEAT_MMX;
    detectcpu();
    ASSERT_EQ(cpuintel, 1);

    // No CPUID: only the division test speaks, and the vendor is empty.
    fake.hascpuid = 0;
    fake.cyrixdivision = 1;
    detectcpu();
    EXPECT_STREQ(cpuvendor, "");
    EXPECT_EQ(cpucyrix, 1);
    for (int flag : {cpupentium, cpufamily6, cpummx, cputsc, cpucmov, cpuintel, cpuamd,
                     cpufamily, cpumodel, cpustepping})
        EXPECT_EQ(flag, 0);

    // CPUID without function 1: the vendor is read, nothing else.
    fake.hascpuid = 1;
    // cyrixdivision is still 1 and ISMMX is now set, yet both must go unused: the division test is
    // for processors without CPUID, and detectcpu returns before reading ISMMX.
    fake.highest = 0;
    setenv("ISMMX", "1", 1);
    detectcpu();
    EXPECT_STREQ(cpuvendor, "GenuineIntel");
    for (int flag : {cpupentium, cpufamily6, cpummx, cputsc, cpucmov, cpuintel, cpuamd, cpucyrix,
                     cpufamily})
        EXPECT_EQ(flag, 0);
    // eax1 still holds family 6, so a family of 0 shows that function 1 was not read.
    fake.highest = 0x80000000u; // read as a signed count: none
    detectcpu();
    EXPECT_EQ(cpufamily, 0);
}

TEST(Cpu, TscFallsBackToASteadyClockWithoutTheCounter)
{
    playfake();
    fake.eax1 = signature(5, 2, 0);
    fake.edx1 = 0;
    detectcpu();
    ASSERT_EQ(cputsc, 0);
    uint64_t a = readtsc(), b = readtsc();
    EXPECT_GT(a, 0u);
    // Equality is allowed, since two readings may fall on the same clock tick.
    EXPECT_GE(b, a);
}

#if defined(__x86_64__)
TEST(Cpu, RealProcessorIsAtLeastAPentiumWithMmxAndTsc)
{
    // Earlier tests leave their fakes in the probe.
    resetcpuprobe();
    unsetenv("ISMMX");
    EXPECT_EQ(hascpuid(), 1);
    detectcpu();
    EXPECT_EQ(strlen(cpuvendor), 12u);
    EXPECT_EQ(cpupentium, 1); // every 64-bit x86 is family 6 or 15
    EXPECT_EQ(cpufamily6, 1);
    EXPECT_EQ(cpummx, 1);
    EXPECT_EQ(cputsc, 1);
    EXPECT_EQ(cpucmov, 1);
    uint32_t r[4];
    cpuid(r, 0);
    EXPECT_GE(r[0], 1u);
    int cyrix = iscyrixbydivision(); // the flags dance must come back intact
    EXPECT_TRUE(cyrix == 0 || cyrix == 1);
    uint64_t a = readtsc(), b = readtsc();
    EXPECT_GE(b, a);
}
#endif
