// One frame of the player preview's motion: the swing advanced by a
// frame's ticks, its pose evaluated and the camera eased.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/screens/femodel.h"
#include "tools/datakit/motion.h"

static void BM_FemodelTick(benchmark::State &state)
{
    std::vector<uint8_t> bank = KIT_PreviewMotionBank();
    auto model = std::make_unique<FEMODELSTRUCT>();
    if (!FEMODEL_AttachMotion(model.get(), bank.data(), bank.size(), nullptr)) {
        state.SkipWithError("the kit's preview bank is refused");
        return;
    }
    FEMODEL_Reset(model.get());
    model->bats = 2;
    FEMODEL_SetView(model.get(), FEMODEL_VIEWBAT);
    for (auto _ : state) {
        FEMODEL_Tick(model.get(), 2);
        benchmark::DoNotOptimize(model->angles);
    }
}
BENCHMARK(BM_FemodelTick);
