#pragma once

// Whether this program is built with AddressSanitizer, which slows the application several times
// over: the bounds a test sets on how long something takes depend on it.
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
inline constexpr bool kUnderAddressSanitizer = true;
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif
