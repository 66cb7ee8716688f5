// Processor detection through CPUID, and the time-stamp counter.
#include "lib/cmn/cpu.h"

#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#define CPU_X86 1
#else
#define CPU_X86 0
#endif

int cpupentium = 0;
int cpufamily6 = 0;
int cpummx = 0;
int cputsc = 1; // until a detection says otherwise
int cpucmov = 0;
int cpuintel = 0;
int cpuamd = 0;
int cpucyrix = 0;
int cpufamily = 0;
int cpumodel = 0;
int cpustepping = 0;
char cpuvendor[13] = "";

// Bit 21 of the flags register (ID) can be toggled only where CPUID exists.
static int realhascpuid(void)
{
#if defined(__x86_64__)
    return 1; // every 64-bit x86 has it
#elif defined(__i386__)
    uint32_t before, after;
    __asm__ volatile("pushfl\n\t"
                     "popl %0\n\t"
                     "movl %0, %1\n\t"
                     "xorl $0x200000, %1\n\t"
                     "pushl %1\n\t"
                     "popfl\n\t"
                     "pushfl\n\t"
                     "popl %1\n\t"
                     "pushl %0\n\t"
                     "popfl\n\t"
                     : "=&r"(before), "=&r"(after)
                     :
                     : "cc", "memory");
    return ((before ^ after) & 0x200000) != 0;
#else
    return 0;
#endif
}

static void realcpuid(uint32_t regs[4], int function)
{
#if CPU_X86
    unsigned a, b, c, d;
    __cpuid((unsigned)function, a, b, c, d);
    regs[0] = a;
    regs[1] = b;
    regs[2] = d;
    regs[3] = c;
#else
    (void)function;
    regs[0] = regs[1] = regs[2] = regs[3] = 0;
#endif
}

// Divide 5 by 2 with the arithmetic flags cleared and look at them again.
// A Cyrix leaves them as they were; others set some of SF, ZF, AF, PF, CF.
// Flags are moved through the stack rather than SAHF and LAHF, which some
// 64-bit processors lack; the 64-bit form first steps over the red zone.
static int realiscyrixbydivision(void)
{
    const unsigned arithmetic = 0xD5; // SF ZF AF PF CF, as LAHF would see them
#if defined(__x86_64__)
    uint64_t flags;
    __asm__ volatile("lea -128(%%rsp), %%rsp\n\t"
                     "pushfq\n\t"
                     "andq $-214, (%%rsp)\n\t" // ~0xD5
                     "popfq\n\t"
                     "movl $5, %%eax\n\t"
                     "movb $2, %%cl\n\t"
                     "divb %%cl\n\t"
                     "pushfq\n\t"
                     "popq %0\n\t"
                     "lea 128(%%rsp), %%rsp\n\t"
                     : "=r"(flags)
                     :
                     : "rax", "rcx", "cc", "memory");
    return (flags & arithmetic) == 0;
#elif defined(__i386__)
    uint32_t flags;
    __asm__ volatile("pushfl\n\t"
                     "andl $-214, (%%esp)\n\t"
                     "popfl\n\t"
                     "movl $5, %%eax\n\t"
                     "movb $2, %%cl\n\t"
                     "divb %%cl\n\t"
                     "pushfl\n\t"
                     "popl %0\n\t"
                     : "=r"(flags)
                     :
                     : "eax", "ecx", "cc", "memory");
    return (flags & arithmetic) == 0;
#else
    (void)arithmetic;
    return 0;
#endif
}

CPUPROBESTRUCT cpuprobe = {realhascpuid, realcpuid, realiscyrixbydivision};

void resetcpuprobe(void)
{
    cpuprobe = {realhascpuid, realcpuid, realiscyrixbydivision};
}

int hascpuid(void)
{
    return cpuprobe.hascpuid();
}

void cpuid(uint32_t regs[4], int function)
{
    cpuprobe.cpuid(regs, function);
}

int iscyrixbydivision(void)
{
    return cpuprobe.iscyrixbydivision();
}

// Four characters of the vendor string, lowest byte first.
static void vendorpart(char *to, uint32_t reg)
{
    for (int i = 0; i < 4; i++)
        to[i] = (char)(reg >> (8 * i));
}

// ISMMX as a decimal number, as atoi would read it, held to an int.
static int envnumber(const char *text)
{
    long v = strtol(text, nullptr, 10);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return (int)v;
}

void detectcpu(void)
{
    cpupentium = cpufamily6 = cpummx = cputsc = cpucmov = 0;
    cpuintel = cpuamd = cpucyrix = 0;
    cpufamily = cpumodel = cpustepping = 0;
    memset(cpuvendor, 0, sizeof cpuvendor);

    if (!hascpuid()) {
        cpucyrix = iscyrixbydivision();
        return;
    }
    uint32_t r[4];
    cpuid(r, 0);
    vendorpart(cpuvendor, r[1]); // EBX, EDX, ECX spell the name
    vendorpart(cpuvendor + 4, r[2]);
    vendorpart(cpuvendor + 8, r[3]);
    cpuvendor[12] = 0;
    if ((int32_t)r[0] <= 0)
        return;

    cpuid(r, 1);
    cpufamily = (int)((r[0] >> 8) & 15);
    cpumodel = (int)((r[0] >> 4) & 15);
    cpustepping = (int)(r[0] & 15);
    cpupentium = cpufamily >= 5;
    cpufamily6 = cpufamily >= 6;

    cpuintel = memcmp(cpuvendor, "GenuineIntel", 13) == 0;
    cpuamd = memcmp(cpuvendor, "AuthenticAMD", 13) == 0;
    cpucyrix = memcmp(cpuvendor, "CyrixInstead", 13) == 0;

    uint32_t features = r[2];
    cpummx = (int)((features >> 23) & 1);
    cputsc = (int)((features >> 4) & 1);
    cpucmov = (int)((features >> 15) & 1);

    const char *mmx = getenv("ISMMX");
    if (mmx != nullptr)
        cpummx = envnumber(mmx);
}

uint64_t readtsc(void)
{
#if CPU_X86
    if (cputsc)
        return __rdtsc();
#endif
    return (uint64_t)std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
