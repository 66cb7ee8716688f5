// The processor clock, measured against the library timer.
#include <cmath>

#include "lib/cmn/msg.h"
#include "lib/cmn/cpu.h"
#include "lib/sys/timer.h"

// Round to the nearest integer, ties to the even one.
static double roundtoeven(double x)
{
    return std::nearbyint(x);
}

// How far a rating guess is from the measurement; a guess below it counts
// eight times, as a processor is seldom slower than its rating.
static double deviation(double guess, double measured, double weight)
{
    double d = (guess - measured) * weight;
    return d >= 0 ? d : d * -8.0;
}

uint64_t roundcpuspeed(uint64_t hz)
{
    double m = (double)(hz / 1000000);
    // Ratings came in steps of 30, of 33 1/3 and of 37 1/2 MHz.
    double a = 30.0 * roundtoeven(m / 30.0);
    double b = roundtoeven(roundtoeven(m * 0.03) * 33.333332);
    double c = roundtoeven(roundtoeven(m * 0.026666667) * 37.5);
    double best = b;
    if (deviation(b, m, 1.0) > deviation(a, m, 1.1))
        best = a;
    if (deviation(best, m, 1.0) > deviation(c, m, 1.2))
        best = c;
    return (uint64_t)best * 1000000;
}

// The second smallest of four counts (the smallest when only one is kept):
// the smallest may have lost a tick to a slow wake-up.
static uint64_t secondsmallest(const uint64_t *counts, int n)
{
    uint64_t first = UINT64_MAX, second = UINT64_MAX;
    for (int i = 0; i < n; i++) {
        if (counts[i] < first) {
            second = first;
            first = counts[i];
        } else if (counts[i] < second) {
            second = counts[i];
        }
    }
    return second != UINT64_MAX ? second : first;
}

uint64_t measurecpuclock(void)
{
    int rate = timerrate.load();
    if (rate == 0) {
        FATAL("win\\cpuspeed", "getcpuspeed - INITTIMER REQUIRED TO DETERMINE CLOCK RATE\n");
        return 0;
    }
    uint64_t counts[4];
    for (int round = 0; round < 5; round++) {
        waitticks(1);
        uint64_t start = readtsc();
        waitticks(rate / 5);
        uint64_t cycles = readtsc() - start;
        if (round > 0) // the first round only warms up
            counts[round - 1] = cycles;
    }
    return secondsmallest(counts, 4) * 5;
}

uint64_t measurecpuloop(void)
{
    int rate = timerrate.load();
    uint64_t counts[4];
    for (int round = 0; round < 5; round++) {
        waitticks(1);
        uint32_t target = timerticks.load() + (uint32_t)(rate / 4);
        uint64_t passes = 0;
        volatile int32_t dividend = 0x5555AAAA;
        volatile int32_t quotient;
        while ((int32_t)(timerticks.load() - target) < 0 && timerrate.load() != 0) {
            quotient = dividend / 33;
            passes++;
        }
        (void)quotient;
        if (round > 0)
            counts[round - 1] = passes;
    }
    double perSecond = (double)(secondsmallest(counts, 4) * 4);
    // The reference processor of each class: its clock in MHz, and the
    // passes per second it makes.
    double reference, passes;
    if (cpufamily6) {
        reference = 233;
        passes = 5635911;
    } else if (cpupentium) {
        reference = 90;
        passes = 1566759;
    } else if (cpucyrix) {
        reference = 166;
        passes = 2897084;
    } else {
        reference = 33;
        passes = 565068;
    }
    return (uint64_t)std::llround(perSecond * reference * (1.0 / passes) * 1000000.0);
}

uint64_t getcpuspeed(void)
{
    if (!cputsc)
        detectcpu();
    if (timerrate.load() == 0) {
        FATAL("win\\cpuspeed", "getcpuspeed - INITTIMER MUST BE INITIALIZED TO MEASURE CPU PERFORMANCE\n");
        return 0;
    }
    uint64_t raw = cputsc ? measurecpuclock() : measurecpuloop();
    uint64_t hz = roundcpuspeed(raw);
    cpuspeedhz.store(hz);
    return hz;
}
