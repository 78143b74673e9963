#pragma once

// <immintrin.h> for the files built for AVX-512. GCC 12's AVX-512 header
// leaves the lanes of its "undefined" vectors uninitialised on purpose, which
// its own -Wmaybe-uninitialized reports.
#if defined(__GNUC__) && !defined(__clang__)
#    pragma GCC diagnostic push
#    pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if defined(__GNUC__) && !defined(__clang__)
#    pragma GCC diagnostic pop
#endif
