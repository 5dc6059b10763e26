#include "jetreading/JetFile.h"

// Read only in a build with AddressSanitizer, which cannot limit its address
// space: there the sanitizer refuses an allocation larger than the reading
// process may take (the library sees a failed allocation, as under the limit)
// and ends the process before it holds more than the limit
// (kJetReaderMemoryBytes, 512 MB), with room for the time between its checks.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1:max_allocation_size_mb=256:hard_rss_limit_mb=448";
}

int main(int argc, char** argv)
{
    return RunJetReader(argc, argv);
}
