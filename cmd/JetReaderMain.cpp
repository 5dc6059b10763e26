#include "jetreading/JetFile.h"

// Read only in a build with AddressSanitizer, which cannot limit its address
// space: there the sanitizer refuses an allocation larger than the reading
// process may take (the library sees a failed allocation, as under the limit)
// and ends the process when it holds more than that.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1:max_allocation_size_mb=512:hard_rss_limit_mb=1024";
}

int main(int argc, char** argv)
{
    return RunJetReader(argc, argv);
}
