// Processor detection: CPUID fills library-wide flags that choose copy and
// span routines and the clock measurement; ISMMX overrides the MMX choice.
#ifndef LIB_CMN_CPU_H
#define LIB_CMN_CPU_H

#include <cstdint>

// Written by detectcpu (every call repeats the detection), read everywhere.
// Flags are 0 or 1; cputsc reads 1 before the first detection, so the clock
// measurement assumes a time-stamp counter until told otherwise.
extern int cpupentium; // family 5 or above
extern int cpufamily6; // family 6 or above
extern int cpummx;     // feature bit 23, or the value of ISMMX
extern int cputsc;     // feature bit 4
extern int cpucmov;    // feature bit 15
extern int cpuintel, cpuamd, cpucyrix;
extern int cpufamily, cpumodel, cpustepping;
extern char cpuvendor[13]; // the 12 vendor characters, empty without CPUID

void detectcpu(void);
int hascpuid(void);
// EAX, EBX, EDX, ECX of CPUID with the function in EAX, in that order.
void cpuid(uint32_t regs[4], int function);
int iscyrixbydivision(void);

// The time-stamp counter, or a steady clock in nanoseconds when the
// processor has none (or is not an x86).
uint64_t readtsc(void);

// The instructions behind hascpuid, cpuid and iscyrixbydivision. Tests put
// their own in to play other processors; resetcpuprobe puts the real ones back.
struct CPUPROBESTRUCT {
    int (*hascpuid)(void);
    void (*cpuid)(uint32_t regs[4], int function);
    int (*iscyrixbydivision)(void);
};
extern CPUPROBESTRUCT cpuprobe;
void resetcpuprobe(void);

#endif
