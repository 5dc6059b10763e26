#pragma once

// TALLIX_ADDRESS_SANITIZER is defined in a build with AddressSanitizer, as
// GCC tells it by a macro and clang by a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define TALLIX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TALLIX_ADDRESS_SANITIZER 1
#endif
#endif
