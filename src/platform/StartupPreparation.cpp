#include "platform/StartupPreparation.h"

#include <dlfcn.h>

#include <future>

namespace {

// The font configuration library's loading of its configuration and font
// lists, the first thing the first text asks of it. It is looked up among the
// libraries already loaded (the GUI library brings it), so nothing new is
// linked; where it is not there, the work is left to the first text as
// before. Loading it twice at once is safe: the library keeps one result.
void loadFontConfiguration()
{
    using FontConfigInit = int (*)();
    if (auto init = reinterpret_cast<FontConfigInit>(dlsym(RTLD_DEFAULT, "FcInit")))
        init();
}

struct Preparation
{
    bool begun = false;
    std::future<void> fonts;
};

Preparation& preparation()
{
    static Preparation work;
    return work;
}

} // namespace

void BeginStartupPreparation()
{
    Preparation& work = preparation();
    if (work.begun)
        return;
    work.begun = true;
    work.fonts = std::async(std::launch::async, loadFontConfiguration);
}

void FinishStartupPreparation()
{
    Preparation& work = preparation();
    if (work.fonts.valid())
        work.fonts.get();
}
